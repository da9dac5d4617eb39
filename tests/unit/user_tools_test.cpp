#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/run_summary.h"
#include "platform/command_line_limit.h"
#include "tools/tool_command.h"
#include "tools/tool_list.h"

namespace {

const ToolPlaces kProject{"C:\\my work\\表", std::string("C:\\my work\\表\\prj1.asm"),
                          std::string("C:\\my work\\表\\prj1.prj"), {}};
const ToolPlaces kNoSource{"C:\\w", std::nullopt, std::string("C:\\w\\a.prj"), {}};
const ToolPlaces kUnsaved{"C:\\w", std::string("C:\\w\\a.asm"), std::nullopt, {}};

TEST(ToolCommand, TheTemplateGivesEveryPathInQuotesOrARefusal) {
    const std::string program = "C:\\Program Files\\PICkit 2\\pk2cmd.exe";
    const std::string quoted = "\"" + program + "\"";
    const struct {
        const char* args;
        const ToolPlaces& places;
        std::string commandLine;  // empty when refused
        const char* refusal;
    } cases[] = {
        {"-PPIC16F84A -F%H -M", kProject, quoted + " -PPIC16F84A -F\"C:\\my work\\表\\prj1.hex\" -M", ""},
        {"%F %B %D %P", kProject,
         quoted + " \"C:\\my work\\表\\prj1.asm\" \"C:\\my work\\表\\prj1\" \"C:\\my work\\表\" \"C:\\my work\\表\\prj1.prj\"", ""},
        {"100%% %L %", kProject, quoted + " 100% %L %", ""},
        {"", kProject, quoted, ""},
        // 表 ends in the byte of '\': it is one character, never a '%' or a break.
        {"表%%%D", kNoSource, quoted + " 表%\"C:\\w\"", ""},
        {"%D", ToolPlaces{"", std::nullopt, std::nullopt, {}}, quoted + " \"\"", ""},
        {"-F%H", kNoSource, "", "ツール「書き込み」の %H には、コンパイルするファイルの登録が必要です"},
        {"%F", kNoSource, "", "ツール「書き込み」の %F には、コンパイルするファイルの登録が必要です"},
        {"%D %B", kNoSource, "", "ツール「書き込み」の %B には、コンパイルするファイルの登録が必要です"},
        {"%P", kUnsaved, "", "ツール「書き込み」の %P には、プロジェクトの保存が必要です"},
        // %H is what the build produces, where there is a name for it.
        {"-F%H", ToolPlaces{"C:\\w", std::string("C:\\w\\a.asm"), std::nullopt, "C:\\w\\a.obj"},
         quoted + " -F\"C:\\w\\a.obj\"", ""},
        {"%%P %%F", ToolPlaces{"", std::nullopt, std::nullopt, {}}, quoted + " %P %F", ""},
    };
    for (const auto& c : cases) {
        const ToolCommand command = PlanToolCommand({"書き込み", "pk2cmd.exe", c.args}, program, c.places);
        EXPECT_EQ(command.commandLine, c.commandLine) << c.args;
        EXPECT_EQ(command.refusal, c.refusal) << c.args;
    }
}

TEST(ToolCommand, ALineBeyondTheSystemsLimitIsRefused) {
    const std::string program = "C:\\t.exe";
    const std::size_t room = kMaxCommandLine - std::string("\"C:\\t.exe\" ").size();
    const ToolCommand fits = PlanToolCommand({"t", "", std::string(room, 'a')}, program, kProject);
    EXPECT_EQ(fits.commandLine.size(), kMaxCommandLine);
    EXPECT_EQ(fits.refusal, "");
    const ToolCommand over = PlanToolCommand({"t", "", std::string(room + 1, 'a')}, program, kProject);
    EXPECT_EQ(over.commandLine, "");
    EXPECT_EQ(over.refusal, "ツール「t」のコマンドラインが長すぎます");
    // A path put in can take it over the limit too.
    const ToolCommand expanded = PlanToolCommand({"t", "", std::string(room - 10, 'a') + "%F"}, program, kProject);
    EXPECT_EQ(expanded.refusal, "ツール「t」のコマンドラインが長すぎます");
}

TEST(ToolCommand, TheProgramIsTheWorkFoldersWhenRelativeAndANoticeNamesAMissingOne) {
    EXPECT_EQ(ToolProgram({"w", "tools\\burn.bat", ""}, "C:\\prj"), "C:\\prj\\tools\\burn.bat");
    EXPECT_EQ(ToolProgram({"w", "D:\\pk2\\pk2cmd.exe", ""}, "C:\\prj"), "D:\\pk2\\pk2cmd.exe");
    EXPECT_EQ(ToolProgram({"w", "", ""}, "C:\\prj"), "");
    EXPECT_EQ(MissingProgramNotice({"書き込み", "pk2cmd.exe", ""}, "C:\\prj\\pk2cmd.exe"),
              "ツール「書き込み」のプログラム C:\\prj\\pk2cmd.exe が見つかりません");
    EXPECT_EQ(MissingProgramNotice({"書き込み", "", ""}, ""), "ツール「書き込み」のプログラムを設定してください");
}

TEST(ToolList, EditingKeepsTheAfterMakeChoiceWithItsTool) {
    ToolList list;
    for (const char* name : {"a", "b", "c"}) list.tools[static_cast<std::size_t>(list.Add())].name = name;
    list.SetAfterMake(1, true);
    EXPECT_EQ(list.Move(1, -1), 0);
    EXPECT_EQ(list.afterMake, 0);
    EXPECT_EQ(list.tools[0].name, "b");
    EXPECT_EQ(list.Move(0, -1), 0) << "the first stays first";
    EXPECT_EQ(list.Move(2, 1), 2) << "the last stays last";
    EXPECT_EQ(list.Move(1, -1), 0);
    EXPECT_EQ(list.afterMake, 1) << "the tool moved past it";
    list.SetAfterMake(2, true);
    EXPECT_EQ(list.afterMake, 2) << "one tool at most";
    list.SetAfterMake(0, false);
    EXPECT_EQ(list.afterMake, 2) << "turning off another tool's leaves it";
    list.Remove(0);
    EXPECT_EQ(list.afterMake, 1);
    list.Remove(1);
    EXPECT_EQ(list.afterMake, -1);
    while (list.Add() >= 0) {
    }
    EXPECT_EQ(static_cast<int>(list.tools.size()), Settings::kMaxTools);
}

TEST(ToolList, SettingsSlotsBecomeAListWithoutGapsAndBack) {
    Settings s;
    s.tools[1] = {"書き込み", "C:\\pk2\\pk2cmd.exe", "-PPIC16F84A -F%H -M"};
    s.tools[4] = {"", "C:\\gpsim\\gpsim.exe", "%B.cod"};
    s.tools[6] = {"", "", "args alone are no tool"};
    s.afterMakeTool = 5;
    ToolList list = ToolsOfSettings(s);
    ASSERT_EQ(list.tools.size(), 2u);
    EXPECT_EQ(list.tools[0].name, "書き込み");
    EXPECT_EQ(list.tools[1].command, "C:\\gpsim\\gpsim.exe");
    EXPECT_EQ(list.afterMake, 1);
    EXPECT_EQ(ToolMenuCaption(2, list.tools[1]), "&2 gpsim.exe") << "named after its program";
    EXPECT_EQ(ToolMenuCaption(1, {"R&D 書き込み", "", ""}), "&1 R&&D 書き込み");
    EXPECT_EQ(ToolListLine(list, 1), "2 gpsim.exe（メイク後）");
    EXPECT_EQ(ToolListLine(list, 0), "1 書き込み");

    list.tools.insert(list.tools.begin(), Tool{});  // added and left empty
    list.afterMake = 2;
    StoreTools(list, s);
    EXPECT_EQ(s.tools[0].name, "書き込み");
    EXPECT_EQ(s.tools[1].args, "%B.cod");
    EXPECT_EQ(s.tools[2].command, "");
    EXPECT_EQ(s.tools[6].args, "");
    EXPECT_EQ(s.afterMakeTool, 2);
    list.afterMake = -1;
    StoreTools(list, s);
    EXPECT_EQ(s.afterMakeTool, 0);

    s.afterMakeTool = 3;  // a slot without a tool
    EXPECT_EQ(ToolsOfSettings(s).afterMake, -1);
}

TEST(RunSummary, AToolsOutputBeginsWithItsName) {
    EXPECT_EQ(ToolSeparatorLine("書き込み"), "---- 書き込み ----");
}

}  // namespace
