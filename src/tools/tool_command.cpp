#include "tools/tool_command.h"

#include <vector>

#include "assembler/command_template.h"
#include "platform/command_line_limit.h"
#include "platform/paths.h"

ToolCommand PlanToolCommand(const Tool& tool, const std::string& program, const ToolPlaces& places) {
    std::optional<std::string> base;
    std::optional<std::string> hex;
    if (places.source) {
        base = ChangeFileExt(*places.source, "");
        hex = places.product.empty() ? ChangeFileExt(*places.source, ".hex") : places.product;
    }
    const std::vector<TemplatePlace> named = {
        {'H', hex}, {'F', places.source}, {'B', base}, {'D', places.folder}, {'P', places.projectFile},
    };
    ToolCommand out;
    std::string line = Quoted(program);
    if (!tool.args.empty()) line += ' ';
    const std::size_t room = line.size() < kMaxCommandLine ? kMaxCommandLine - line.size() : 0;
    const ExpandedTemplate expanded = ExpandCommandTemplate(tool.args, named, room);
    const std::string who = "ツール「" + ToolDisplayName(tool) + "」";
    if (expanded.missing == 'P') {
        out.refusal = who + "の %P には、プロジェクトの保存が必要です";
    } else if (expanded.missing != 0) {
        out.refusal = who + "の %" + std::string(1, expanded.missing) + " には、コンパイルするファイルの登録が必要です";
    } else if (expanded.tooLong || line.size() > kMaxCommandLine) {
        out.refusal = who + "のコマンドラインが長すぎます";
    } else {
        out.commandLine = line + expanded.text;
    }
    return out;
}

std::string ToolProgram(const Tool& tool, const std::string& folder) {
    return tool.command.empty() ? std::string() : PathInFolder(folder, tool.command);
}

std::string MissingProgramNotice(const Tool& tool, const std::string& program) {
    if (program.empty()) return "ツール「" + ToolDisplayName(tool) + "」のプログラムを設定してください";
    return "ツール「" + ToolDisplayName(tool) + "」のプログラム " + program + " が見つかりません";
}
