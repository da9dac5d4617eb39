#include "assembler/build_plan.h"

#include <algorithm>
#include <optional>

#include "assembler/command_line.h"
#include "assembler/command_template.h"
#include "platform/command_line_limit.h"
#include "platform/paths.h"
#include "project/entry_compare.h"
#include "settings/device_name.h"

namespace {

std::vector<TemplatePlace> FileNames(const std::string& source) {
    return {{'F', source}, {'B', ChangeFileExt(source, "")}};
}

// The product where the assembler, working in folder, writes it.
std::string ProfileProduct(const AssemblerProfile& profile, const std::string& folder, const std::string& source) {
    if (profile.product.empty()) return {};
    return PathInFolder(folder, ExpandFileTemplate(profile.product, FileNames(source)));
}

BuildPlan QuelmarPlan(const Settings& settings, const std::string& folder, const std::string& source, bool listing) {
    BuildPlan plan;
    plan.commandLine = BuildAssemblerCommandLine(settings.assemblerPath, source, listing);
    const std::string sourceFile = PathInFolder(folder, source);
    plan.staleFiles = {ChangeFileExt(sourceFile, ".obj"), ChangeFileExt(sourceFile, ".hex")};
    plan.renameObjToHex = settings.renameObjToHex;
    plan.product = BuildProduct(settings, AssemblerKind::Quelmar, folder, source);
    return plan;
}

BuildPlan GpasmPlan(const Settings& settings, const std::string& folder, const std::string& source, bool listing,
                    const std::string& headerFolder) {
    BuildPlan plan;
    // gpasm writes its listing on every run; a listing build only shows it.
    plan.commandLine = Quoted(settings.assemblerPath);
    if (!headerFolder.empty()) plan.commandLine += " -I " + Quoted(headerFolder);
    // Without a device gpasm takes the one the source's "list p=" names.
    if (const std::optional<std::string> device = DeviceOf(settings)) plan.commandLine += " -p " + *device;
    plan.commandLine += ' ' + Quoted(source);
    const std::string sourceFile = PathInFolder(folder, source);
    for (const char* ext : {".hex", ".lst", ".cod", ".err"}) plan.staleFiles.push_back(ChangeFileExt(sourceFile, ext));
    plan.product = plan.staleFiles.front();
    if (listing) plan.listingFile = ChangeFileExt(sourceFile, ".lst");
    return plan;
}

BuildPlan ProfilePlan(const Settings& settings, const AssemblerProfile& profile, const std::string& folder,
                      const std::string& source, bool listing) {
    BuildPlan plan;
    const std::string base = ChangeFileExt(source, "");
    const std::optional<std::string> device = DeviceOf(settings);
    // A device name goes in as it is: options such as /p16F84A take it joined to their letter.
    const std::vector<TemplatePlace> places = {{'F', source}, {'B', base}, {'D', folder}, {'V', device, false}};
    const std::string& args = listing && !profile.listArgs.empty() ? profile.listArgs : profile.args;
    std::string program = Quoted(settings.assemblerPath) + ' ';
    if (device && !profile.deviceArgs.empty()) {
        program += ExpandCommandTemplate(profile.deviceArgs, places, kMaxCommandLine).text + ' ';
    }
    const ExpandedTemplate expanded = ExpandCommandTemplate(args, places, kMaxCommandLine - std::min(program.size(), kMaxCommandLine));
    if (expanded.missing == 'V') {
        plan.refusal = "デバイスを設定してください";
        return plan;
    }
    if (expanded.tooLong || program.size() > kMaxCommandLine) {
        plan.refusal = "コマンドラインが長すぎます";
        return plan;
    }
    plan.commandLine = program + expanded.text;
    const std::vector<TemplatePlace> names = FileNames(source);
    plan.product = ProfileProduct(profile, folder, source);
    // An old product would pass for the new one, and the tool after the make would use it.
    if (!plan.product.empty()) plan.staleFiles.push_back(plan.product);
    if (listing && !profile.listFile.empty()) {
        plan.listingFile = PathInFolder(folder, ExpandFileTemplate(profile.listFile, names));
        // An old listing would pass for the new one when the assembler writes none.
        plan.staleFiles.push_back(plan.listingFile);
    }
    if (!profile.errorFile.empty()) {
        plan.errorFile = PathInFolder(folder, ExpandFileTemplate(profile.errorFile, names));
        // Old diagnostics would pass for the new ones.
        plan.staleFiles.push_back(plan.errorFile);
    }
    plan.failure = profile.failure;
    return plan;
}

}  // namespace

BuildPlan PlanBuild(const Settings& settings, AssemblerKind kind, const std::string& folder, const std::string& source,
                    bool listing, const std::string& headerFolder) {
    BuildPlan plan;
    if (kind == AssemblerKind::Quelmar) {
        plan = QuelmarPlan(settings, folder, source, listing);
    } else if (kind == AssemblerKind::Gpasm) {
        plan = GpasmPlan(settings, folder, source, listing, headerFolder);
    } else if (const AssemblerProfile* profile = ProfileInUse(settings, kind)) {
        plan = ProfilePlan(settings, *profile, folder, source, listing);
    }
    plan.kind = kind;
    plan.showExitCode = ShowsExitCode(settings, kind);
    return plan;
}

std::string BuildProduct(const Settings& settings, AssemblerKind kind, const std::string& folder,
                         const std::string& source) {
    const std::string sourceFile = PathInFolder(folder, source);
    // QUELMAR writes an object file; the option gives it the name a .hex has.
    if (kind == AssemblerKind::Quelmar) return ChangeFileExt(sourceFile, settings.renameObjToHex ? ".hex" : ".obj");
    if (kind == AssemblerKind::Gpasm) return ChangeFileExt(sourceFile, ".hex");
    const AssemblerProfile* profile = ProfileInUse(settings, kind);
    return profile ? ProfileProduct(*profile, folder, source) : std::string();
}

bool SameFileName(const std::string& a, const std::string& b) { return SameEntryIgnoringCase(a, b); }

bool IsBuildOutputName(std::string_view file) {
    const std::string name = ExtractFileName(file);
    const std::string ext = name.substr(ChangeFileExt(name, "").size());
    for (const char* output : {".hex", ".obj", ".o", ".lst", ".cod", ".err", ".map", ".elf", ".cof", ".sym"}) {
        if (SameEntryIgnoringCase(ext, output)) return true;
    }
    return false;
}

std::string RegisteredFileRefusal(const BuildPlan& plan, const std::vector<std::string>& registered,
                                  const SameFileRule& same) {
    std::vector<std::string> touched = plan.staleFiles;
    for (const std::string* file : {&plan.product, &plan.listingFile, &plan.errorFile}) {
        if (!file->empty()) touched.push_back(*file);
    }
    for (const std::string& file : touched) {
        for (const std::string& kept : registered) {
            // A product registered to be read (the .hex, the listing) is the build's to renew.
            if (IsBuildOutputName(kept)) continue;
            if (same(file, kept))
                return file + " は登録されているファイルなので、メイクで削除できません\r\n"
                              "登録を外すか、生成ファイル・リストファイル・エラーファイルの設定を見直してください";
        }
    }
    return {};
}

bool TemplateNamesTheSource(std::string_view fileTemplate) {
    for (const char* source : {"x.asm", "x.s", "x.as", "x.a51", "x.c", "x.h", "x.inc", "x"}) {
        std::string named = ExpandFileTemplate(fileTemplate, FileNames(source));
        // Windows drops blanks and dots at the end of a name.
        while (!named.empty() && (named.back() == ' ' || named.back() == '.')) named.pop_back();
        if (SameEntryIgnoringCase(named, source)) return true;
    }
    return false;
}
