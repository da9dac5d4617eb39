// The make command against the stand-in assembler: command line, working folder, object
// files and the captured output in the pane.
#include "builds_and_tools_fixture.h"

#include <richedit.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pane_lines.h"
#include "platform/background_process_win.h"
#include "platform/encoding.h"
#include "platform/paths.h"

namespace {

BOOL CALLBACK CountRichEdit(HWND window, LPARAM count) {
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    if (lstrcmpiW(cls, MSFTEDIT_CLASS) == 0) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int RichEditWindows(HWND parent) {
    int count = 0;
    EnumChildWindows(parent, CountRichEdit, reinterpret_cast<LPARAM>(&count));
    return count;
}

// How the assembler is started: from a path with or without a blank, with or without the
// listing option, in the work folder or (without one) in the current folder.
struct StartCase {
    const char* name;
    bool blankInPath;   // the assembler is "<root>\\Program Files\\QUELMAR.exe"
    bool listing;
    bool workFolder;  // else none: the assembler starts in the current folder
};

class AssemblerStart : public BuildsAndToolsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AssemblerStart, CommandLineAndWorkingFolderAreThoseRecordedByTheAssembler) {
    const StartCase& c = GetParam();
    const std::string blankDir = root + "\\Program Files";
    CreateDirectoryW(Widen(blankDir).c_str(), nullptr);
    const std::string blanked = blankDir + "\\QUELMAR.exe";
    ASSERT_TRUE(CopyFileW(Widen(fake).c_str(), Widen(blanked).c_str(), FALSE));
    // Would run instead of the real one if the blank split the path.
    ASSERT_TRUE(CopyFileW(Widen(fake).c_str(), Widen(root + "\\Program.exe").c_str(), FALSE));
    const std::string elsewhere = root + "\\cwd";
    CreateDirectoryW(Widen(elsewhere).c_str(), nullptr);
    Script("out done\r\n");

    const std::string compiler = c.blankInPath ? blanked : fake;
    const std::string expectedCmd = (c.blankInPath ? "\"" + blanked + "\"" : fake) + " \"" + source + "\"" +
                                    (c.listing ? " obj_list" : "");
    SetCurrentDirectoryW(Widen(elsewhere).c_str());
    window->settings.assemblerPath = compiler;
    MoveWorkFolder(c.workFolder ? prj : "");
    window->settings.echoAssemblerCommand = true;
    (c.listing ? window->buildsAndTools.listingRadio : window->buildsAndTools.objectRadio).SetChecked(true);
    window->buildsAndTools.OnMake();
    WaitForBuild();

    std::vector<RecordedRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].cmdline, expectedCmd);
    EXPECT_EQ(runs[0].cwd, c.workFolder ? prj : elsewhere);
    // The echo is the command line actually used.
    std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Narrow(lines[0]), expectedCmd);
    EXPECT_EQ(Narrow(lines[1]), "done");
}

INSTANTIATE_TEST_SUITE_P(Cases, AssemblerStart,
                         ::testing::Values(StartCase{"Plain", false, false, true},
                                           StartCase{"PlainListing", false, true, true},
                                           StartCase{"BlankInPath", true, false, true},
                                           StartCase{"BlankInPathListing", true, true, true},
                                           StartCase{"NoWorkFolder", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProductCase {
    const char* name;
    const char* source;  // in the work folder
    bool objConv;
    bool writesObj;
    const char* obj;
    const char* hex;
};

class BuildProducts : public BuildsAndToolsTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(BuildProducts, StaleProductsAreDeletedAndTheObjectIsRenamedWhenAsked) {
    const ProductCase& c = GetParam();
    const std::string src = prj + "\\" + c.source;
    const std::string obj = prj + "\\" + c.obj;
    const std::string hex = prj + "\\" + c.hex;
    WriteFileBytes(src, "\tnop\r\n");
    Script(c.writesObj ? "out ok\r\n" : "noobj\r\nout failed\r\n", src);
    WriteFileBytes(obj, "OLD OBJ");
    WriteFileBytes(hex, "OLD HEX");
    window->projectDocument.ReplaceLists({}, {});
    window->fileLists.Add(window->fileLists.sources, src, false);
    window->settings.renameObjToHex = c.objConv;
    window->buildsAndTools.OnMake();
    WaitForBuild();

    if (!c.writesObj) {
        EXPECT_FALSE(PathExists(obj));
        EXPECT_FALSE(PathExists(hex));
    } else if (c.objConv) {
        EXPECT_FALSE(PathExists(obj));
        EXPECT_EQ(ReadFileBytes(hex).rfind(":10000000", 0), 0u);
    } else {
        EXPECT_EQ(ReadFileBytes(obj).rfind(":10000000", 0), 0u);
        EXPECT_FALSE(PathExists(hex));  // the previous build's .hex is gone all the same
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildProducts,
                         ::testing::Values(ProductCase{"Rename", "a.asm", true, true, "a.obj", "a.hex"},
                                           ProductCase{"KeepObj", "a.asm", false, true, "a.obj", "a.hex"},
                                           ProductCase{"NoObjWritten", "a.asm", true, false, "a.obj", "a.hex"},
                                           ProductCase{"NoExtension", "b", true, true, "b.obj", "b.hex"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildsAndToolsTest, OnlyTheFirstOfSeveralSourcesIsBuilt) {
    const std::string second = prj + "\\b.asm";
    WriteFileBytes(second, "\tnop\r\n");
    WriteFileBytes(prj + "\\b.obj", "OLD B OBJ");
    WriteFileBytes(prj + "\\b.hex", "OLD B HEX");
    window->fileLists.Add(window->fileLists.sources, second, false);
    window->settings.renameObjToHex = true;
    Script("out a built\r\n");
    Script("out b built\r\n", second);
    window->buildsAndTools.OnMake();
    WaitForBuild();

    std::vector<RecordedRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].cmdline, fake + " \"" + source + "\"");
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
    EXPECT_EQ(ReadFileBytes(prj + "\\b.obj"), "OLD B OBJ");
    EXPECT_EQ(ReadFileBytes(prj + "\\b.hex"), "OLD B HEX");
    EXPECT_EQ(Narrow(PaneLines(window->outputPane.pane)[0]), "a built");
}

TEST_F(BuildsAndToolsTest, OutputOfBothHandlesReplacesThePaneWithoutEchoOrSeparator) {
    // Standard output and standard error interleaved, and CP932 text.
    Script("out 最初の行\r\nerr エラー出力\r\nout last\r\n");
    window->outputPane.pane.SetPlainText("old text of the previous build");
    window->settings.echoAssemblerCommand = false;
    window->buildsAndTools.OnMake();
    WaitForBuild();
    std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Narrow(lines[0]), "最初の行");
    EXPECT_EQ(Narrow(lines[1]), "エラー出力");
    EXPECT_EQ(Narrow(lines[2]), "last");
    EXPECT_EQ(lines[3], L"");
    EXPECT_EQ(PanelText(window->statusBar, 0), "");
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    EXPECT_TRUE(desktop.Of("notice").empty());

    // A second build starts afresh, again without a separator.
    window->settings.echoAssemblerCommand = true;
    window->buildsAndTools.OnMake();
    WaitForBuild();
    lines = PaneLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Narrow(lines[0]), fake + " \"" + source + "\"");
    EXPECT_EQ(Narrow(lines[1]), "最初の行");
}

TEST_F(BuildsAndToolsTest, ThePreviousOutputIsFreedBeforeTheAssemblerStarts) {
    Script("out first\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_EQ(RichEditWindows(window->Handle()), 1);
    Script("out second\r\n");
    window->buildsAndTools.OnMake();
    // Still running (its end is a posted message), and the old pane is gone already.
    EXPECT_TRUE(window->buildsAndTools.Running());
    EXPECT_EQ(RichEditWindows(window->Handle()), 1);
    EXPECT_EQ(window->outputPane.pane.TextLength(), 0);
    WaitForBuild();
    EXPECT_EQ(PaneTextW(window->outputPane.pane), L"second\r");
    EXPECT_EQ(RichEditWindows(window->Handle()), 1);
}

TEST_F(BuildsAndToolsTest, TheEchoedCommandLineComesFirstAndAFailedStartSaysWhy) {
    window->settings.echoAssemblerCommand = true;
    // A file that exists but is no program.
    const std::string noProgram = root + "\\none.exe";
    WriteFileBytes(noProgram, "text, not a program\r\n");
    window->settings.assemblerPath = noProgram;
    window->buildsAndTools.OnMake();
    EXPECT_FALSE(window->buildsAndTools.Running());
    std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Narrow(lines[0]), noProgram + " \"" + source + "\"");
    const std::string failure = Narrow(lines[1]);
    EXPECT_EQ(failure.rfind(noProgram + " を起動できません（", 0), 0u) << failure;
    EXPECT_GT(failure.size(), noProgram.size() + std::string(" を起動できません（）").size()) << "the system's reason";
    EXPECT_EQ(failure.substr(failure.size() - 2), "）");
    EXPECT_EQ(PanelText(window->statusBar, 0), "");
    EXPECT_EQ(window->buildsAndTools.makeButton.Text(), "メイク");
    EXPECT_EQ(desktop.Of("beep").size(), 1u);

    // The window is ready for the next build.
    Script("out step\r\n");
    window->settings.assemblerPath = fake;
    window->buildsAndTools.OnMake();
    WaitForBuild();
    lines = PaneLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Narrow(lines[0]), fake + " \"" + source + "\"");
    EXPECT_EQ(lines[1], L"step");
}

TEST_F(BuildsAndToolsTest, ANulByteEndsTheText) {
    Script("out before\r\nnul\r\nout after\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_EQ(PaneTextW(window->outputPane.pane), L"before\r");
}

TEST_F(BuildsAndToolsTest, OutputBeyondTheLimitIsCutBetweenTheLastTwoChunkBoundariesAndTheLastLineSaysHowMuchWasLeft) {
    Script("bytes 3000000\r\n");
    window->buildsAndTools.listingRadio.SetChecked(true);  // nothing to mark: keeps the test short
    window->buildsAndTools.OnMake();
    WaitForBuild();
    // The pane ends with a line of the program's own on a line of its own.
    std::wstring text = PaneTextW(window->outputPane.pane);
    const size_t closingStart = text.rfind(L'\r') + 1;
    ASSERT_GT(closingStart, 0u);
    const std::string closing = Narrow(text.substr(closingStart));
    text.resize(closingStart);
    // The break before it is the program's, unless the output ended with one.
    const bool breakAdded = (text.size() - 1) % 63 != 62;
    if (breakAdded) text.pop_back();
    // The log keeps the bytes as they came (ASCII, CR LF as two), and its own break as CR LF.
    const size_t got = window->buildRunner.Log().Text().size() - Widen(closing).size() - (breakAdded ? 2 : 0);
    EXPECT_GE(got, 2080768u);
    EXPECT_LE(got, 2097150u);
    // Filler lines of 62 'f' and CR LF; the pane holds one break for each CR LF.
    size_t breaks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t expected = i % 63 == 62 ? L'\r' : L'f';
        ASSERT_EQ(text[i], expected) << i;
        if (text[i] == L'\r') ++breaks;
    }
    // A cut between CR and LF leaves a lone CR, which is one byte and no LF.
    const bool cutInBreak = !text.empty() && text.back() == L'\r';
    const size_t bytes = text.size() + breaks - (cutInBreak ? 1 : 0);
    EXPECT_GE(bytes + (cutInBreak ? 1 : 0), 2080768u);
    EXPECT_LE(bytes, 2097150u);
    // Every byte not shown was read and counted: the stand-in ran to its end, the filler's rest
    // and then its short listing of the source.
    const std::string before = "（出力が 2 MiB を超えたため、以降の ", after = " バイトは表示していません）";
    ASSERT_EQ(closing.substr(0, before.size()), before) << closing;
    ASSERT_GT(closing.size(), before.size() + after.size()) << closing;
    ASSERT_EQ(closing.substr(closing.size() - after.size()), after) << closing;
    const unsigned long long notShown = std::stoull(closing.substr(before.size()));
    EXPECT_GE(notShown, 3000000 - bytes);
    EXPECT_LT(notShown, 3000000 - bytes + 200);
}

struct FailedStartCase {
    const char* name;
    bool notAProgram;    // a text file named .exe; else the stand-in in a missing folder
};

class FailedAssemblerStart : public BuildsAndToolsTest, public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(FailedAssemblerStart, LeavesTheEchoAndSaysWhy) {
    const FailedStartCase& c = GetParam();
    const std::string notAProgram = root + "\\text.exe";
    WriteFileBytes(notAProgram, "This is a text file, renamed.\r\n");
    const std::string compiler = c.notAProgram ? notAProgram : fake;
    desktop.Clear();
    DeleteFileW(Widen(record).c_str());
    WriteFileBytes(prj + "\\a.obj", "OLD");
    window->settings.assemblerPath = compiler;
    MoveWorkFolder(c.notAProgram ? prj : root + "\\nowhere");
    window->settings.echoAssemblerCommand = true;
    window->settings.renameObjToHex = true;
    window->buildsAndTools.OnMake();
    WaitForBuild();
    const std::string cmd = compiler + " \"" + source + "\"";
    const std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Narrow(lines[0]), cmd);
    EXPECT_EQ(Narrow(lines[1]).rfind(compiler + " を起動できません（", 0), 0u) << Narrow(lines[1]);
    EXPECT_TRUE(Runs().empty());
    EXPECT_FALSE(PathExists(prj + "\\a.obj"));
    EXPECT_FALSE(PathExists(prj + "\\a.hex"));
    const CHARRANGE sel = Selection(window->outputPane.pane);
    EXPECT_EQ(sel.cpMin, window->outputPane.pane.TextLength());
    EXPECT_EQ(sel.cpMax, sel.cpMin);
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    EXPECT_TRUE(desktop.Of("error").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedAssemblerStart,
                         ::testing::Values(FailedStartCase{"NoProgram", true},
                                           FailedStartCase{"MissingWorkingFolder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildsAndToolsTest, AnAssemblerReadingItsInputSeesTheEndAtOnce) {
    Script("out waiting\r\nstdin\r\nout input ended\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"waiting");
    EXPECT_EQ(lines[1], L"input ended");
}

enum class AssemblerSetting { None, Missing, AFolder, TheStandIn };

struct MissingCase {
    const char* name;
    AssemblerSetting assembler;
    bool haveSource;
    const char* notice;
};

class MissingAssemblerOrSource : public BuildsAndToolsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingAssemblerOrSource, GivesANoticeAndChangesNothing) {
    const MissingCase& c = GetParam();
    CreateDirectoryW(Widen(root + "\\folder.exe").c_str(), nullptr);
    const std::string compilers[] = {"", root + "\\missing.exe", root + "\\folder.exe", fake};
    desktop.Clear();
    WriteFileBytes(prj + "\\a.obj", "OLD");
    window->outputPane.pane.SetPlainText("kept");
    window->settings.assemblerPath = compilers[static_cast<int>(c.assembler)];
    window->projectDocument.ReplaceLists({}, {});
    if (c.haveSource) window->fileLists.Add(window->fileLists.sources, source, false);
    window->buildsAndTools.OnMake();
    WaitForBuild();
    ASSERT_EQ(desktop.calls.size(), 1u);  // the notice beeps by itself
    EXPECT_EQ(desktop.calls[0].kind, "notice");
    EXPECT_EQ(desktop.calls[0].text, c.notice);
    EXPECT_EQ(PaneTextW(window->outputPane.pane), L"kept");
    EXPECT_EQ(ReadFileBytes(prj + "\\a.obj"), "OLD");
    EXPECT_TRUE(Runs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingAssemblerOrSource,
    ::testing::Values(MissingCase{"NoAssembler", AssemblerSetting::None, true, "コンパイラを設定してください"},
                      MissingCase{"MissingAssembler", AssemblerSetting::Missing, true, "コンパイラを設定してください"},
                      MissingCase{"AFolderForTheAssembler", AssemblerSetting::AFolder, true, "コンパイラを設定してください"},
                      MissingCase{"NoSource", AssemblerSetting::TheStandIn, false, "コンパイルするファイルを設定してください"},
                      MissingCase{"NeitherAssemblerNorSource", AssemblerSetting::None, false, "コンパイラを設定してください"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each scripted output line, and whether it is an error line.

}  // namespace
