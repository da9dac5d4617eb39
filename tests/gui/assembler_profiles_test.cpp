// Builds with other assemblers than QUELMAR: gpasm, found by its file name, with its own
// command line, marks of three severities, listing file and exit line; and a custom assembler
// described by its arguments and masks.
#include "stand_in_assembler.h"

#include <richedit.h>

#include <string>
#include <vector>

#include "pane_lines.h"
#include "platform/encoding.h"

namespace {

// The stand-in's record of its runs (UTF-8) in code page 932, as the test's paths are.
std::string RecordText(const std::string& record) {
    const std::string utf8 = ReadFileBytes(record);
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()))));
    return Narrow(wide);
}

// The exit line without its seconds, which vary.
std::string WithoutSeconds(const std::string& line) {
    const std::size_t open = line.find("（");
    return open == std::string::npos ? line : line.substr(0, open);
}

class GpasmTest : public StandInAssemblerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandInAssemblerTest::SetUp());
        // The Windows distribution's layout: bin\gpasm.exe beside header\.
        const std::string gputils = root + "\\gputils";
        headers = gputils + "\\header";
        for (const std::string& folder : {gputils, gputils + "\\bin", headers})
            CreateDirectoryW(Widen(folder).c_str(), nullptr);
        gpasm = gputils + "\\bin\\gpasm.exe";
        ASSERT_TRUE(CopyFileW(Widen(fake).c_str(), Widen(gpasm).c_str(), FALSE));
        window->settings.assemblerPath = gpasm;
        window->settings.echoAssemblerCommand = false;
        window->settings.editorPath = fake;  // any program that exists: the shell call is faked
        window->settings.editorArgs = "%F %L";
        SetEnvironmentVariableW(L"GPUTILS_HEADER_PATH", nullptr);
    }

    long LineStart(int line) const { return window->outputPane.pane.LineIndex(line); }
    BYTE UnderlineOfLine(int line) {
        const long start = LineStart(line);
        window->outputPane.pane.SetSel(start, start + 3);
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        SendMessageW(window->outputPane.pane.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return (cf.dwEffects & CFE_UNDERLINE) ? cf.bUnderlineType : 0;
    }

    std::string gpasm;
    std::string headers;
};

// gpasm 1.4.0's lines, verbatim but for the file names.
const char kErrors[] =
    "file .lst listing of a failed build\r\n"
    "out a.asm:7:Error[113]   Symbol not previously defined: \"nowhere\"\r\n"
    "out a.asm:9:Warning[202] Argument out of range. Least significant bits used. 4660 (0x1234) => 52 (0x34)\r\n"
    "out a.asm:11:Message[302] Register in operand not in bank 0. Ensure that bank bits are correct.\r\n"
    "out my sub.inc:4:Error[181]   Unknown opcode: \"badop\"\r\n"
    "noobj\r\n"
    "exit 1\r\n";

TEST_F(GpasmTest, ErrorsAreMarkedByGravityTheFirstSelectedAndEachOpensItsFile) {
    for (const char* stale : {".hex", ".lst", ".cod", ".err"}) WriteFileBytes(ChangeFileExt(source, stale), "old\r\n");
    Script(kErrors);
    window->buildsAndTools.OnMake();
    WaitForBuild();

    const std::string run = RecordText(record);
    EXPECT_NE(run.find("\"" + gpasm + "\" -I \"" + headers + "\" \"" + source + "\""), std::string::npos) << run;
    EXPECT_EQ(run.find("obj_list"), std::string::npos);
    for (const char* stale : {".hex", ".cod", ".err"}) EXPECT_FALSE(PathExists(ChangeFileExt(source, stale))) << stale;
    EXPECT_EQ(ReadFileBytes(ChangeFileExt(source, ".lst")), "listing of a failed build\r\n") << "written anew";

    std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(WithoutSeconds(lines[4]), "終了コード 1") << "on by default with gpasm";
    EXPECT_EQ(UnderlineOfLine(0), CFU_UNDERLINE);
    EXPECT_EQ(UnderlineOfLine(1), CFU_UNDERLINEDOTTED) << "a warning is told from an error";
    EXPECT_EQ(UnderlineOfLine(2), CFU_UNDERLINEDOTTED);
    EXPECT_EQ(UnderlineOfLine(3), CFU_UNDERLINE);
    EXPECT_EQ(UnderlineOfLine(4), 0);

    // F4 visits every marked line; each opens its file, a relative name in the work folder.
    window->outputPane.pane.SetSel(0, 0);
    const std::vector<std::pair<int, std::string>> visits = {
        {1, "\"" + prj + "\\a.asm\" 9"}, {2, "\"" + prj + "\\a.asm\" 11"}, {3, "\"" + prj + "\\my sub.inc\" 4"}, {0, "\"" + prj + "\\a.asm\" 7"}};
    for (const auto& [line, args] : visits) {
        desktop.Clear();
        window->StepToError(true);
        EXPECT_EQ(window->outputPane.LineOfSelectionStart(), line);
        const std::vector<DesktopCall> shell = desktop.Of("shell");
        ASSERT_EQ(shell.size(), 1u) << line;
        EXPECT_EQ(shell[0].caption, args);
    }
}

TEST_F(GpasmTest, AFailedBuildSelectsItsFirstErrorAWarningOnlyBuildItsFirstWarning) {
    Script(kErrors);
    window->buildsAndTools.OnMake();
    WaitForBuild();
    long start = -1, end = -1;
    window->outputPane.pane.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, LineStart(1) - 1);
    EXPECT_TRUE(window->outputPane.pane.Focused());

    Script("out a.asm:11:Message[302] Register in operand not in bank 0.\r\n"
           "out a.asm:9:Warning[202] Argument out of range.\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    window->outputPane.pane.GetSel(start, end);
    EXPECT_EQ(window->outputPane.LineOfSelectionStart(), 1) << "the warning, not the message before it";
    EXPECT_EQ(end - start, 43);
}

TEST_F(GpasmTest, ACleanBuildLeavesItsHexAndSaysItEnded) {
    Script("file .hex :00000001FF\r\nnoobj\r\n");
    window->settings.renameObjToHex = true;
    window->buildsAndTools.OnMake();
    WaitForBuild();
    const std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(WithoutSeconds(lines[0]), "終了コード 0");
    EXPECT_EQ(lines[1], "デバイス不明、HEX のデータ 0 バイト") << "what the .hex holds follows";
    EXPECT_EQ(ReadFileBytes(ChangeFileExt(source, ".hex")), ":00000001FF\r\n");

    // Turned off in the settings, the exit line is gone.
    window->settings.showExitCode = 0;
    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_EQ(PaneTextLines(window->outputPane.pane), (std::vector<std::string>{"デバイス不明、HEX のデータ 0 バイト"}));
}

TEST_F(GpasmTest, AListingShowsTheOutputThenTheListingFileOrSaysItIsMissing) {
    window->buildsAndTools.listingRadio.SetChecked(true);
    Script("file .lst LOC  OBJECT CODE     LINE SOURCE TEXT\r\nfile .lst 0000  3000           00001   movlw 0\r\n"
           "out a.asm:9:Warning[202] Argument out of range.\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_EQ(ReadFileBytes(record).find("obj_list"), std::string::npos);
    std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a.asm:9:Warning[202] Argument out of range.");
    EXPECT_EQ(lines[1], "LOC  OBJECT CODE     LINE SOURCE TEXT");
    EXPECT_EQ(lines[2], "0000  3000           00001   movlw 0");
    EXPECT_EQ(WithoutSeconds(lines[3]), "終了コード 0");
    EXPECT_EQ(UnderlineOfLine(0), 0) << "a listing is shown as it is";

    Script("out a.asm:1:Error[105]   Cannot open file.\r\nexit 1\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], ChangeFileExt(source, ".lst") + " がありません");
}

TEST_F(GpasmTest, AnErrorLineOfAListingBuildOpensTheEditorThoughNothingIsUnderlined) {
    window->buildsAndTools.listingRadio.SetChecked(true);
    Script("out a.asm:7:Error[113]   Symbol not previously defined (nowhere)\r\nexit 1\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    const std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(UnderlineOfLine(0), 0) << "a listing is shown as it is";

    const struct {
        int line;
        std::size_t opened;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}};  // the error line; the missing listing; the exit code
    for (const auto& c : cases) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(c.line)]);
        const long start = window->outputPane.pane.LineIndex(c.line);
        window->outputPane.pane.SetSel(start + 3, start + 3);
        desktop.Clear();
        window->OpenErrorAtCaret();
        const std::vector<DesktopCall> shell = desktop.Of("shell");
        ASSERT_EQ(shell.size(), c.opened);
        if (c.opened) {
            EXPECT_EQ(shell[0].caption, "\"" + prj + "\\a.asm\" 7");
        }
    }
}

TEST_F(GpasmTest, HeadersNamedInTheEnvironmentAreLeftToGpasm) {
    SetEnvironmentVariableW(L"GPUTILS_HEADER_PATH", Widen(headers).c_str());
    Script("noobj\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    SetEnvironmentVariableW(L"GPUTILS_HEADER_PATH", nullptr);
    EXPECT_EQ(ReadFileBytes(record).find(" -I "), std::string::npos);
}

TEST_F(GpasmTest, ACustomAssemblerRunsItsTemplateAndMarksByItsMasks) {
    Settings& s = window->settings;
    s.assemblerChoice = 3;
    s.custom.args = "-q %F";
    s.custom.masks[0] = {"Error[*] %F %L : *", 0};
    s.custom.masks[1] = {"Warning[*] %F %L : *", 1};
    // The stand-in takes -q for its source; its lines come from the script of the source.
    WriteFileBytes(prj + "\\-q.fake", "out Warning[202] a.asm 9 : out of range\r\nout Error[113]   my sub.inc 4 : nowhere\r\nexit 1\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_NE(RecordText(record).find("\" -q \"" + source + "\""), std::string::npos);
    const std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(UnderlineOfLine(0), CFU_UNDERLINEDOTTED);
    EXPECT_EQ(UnderlineOfLine(1), CFU_UNDERLINE);
    EXPECT_EQ(window->outputPane.LineOfSelectionStart(), 1);
    window->OpenErrorAtCaret();
    ASSERT_EQ(desktop.Of("shell").size(), 1u);
    EXPECT_EQ(desktop.Of("shell")[0].caption, "\"" + prj + "\\my sub.inc\" 4");
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheAssemblerChoicesRoundTripAndAMaskWithoutAPlaceIsRefused) {
    StartWindow();
    window->settings.assemblerPath = "C:\\gputils\\bin\\gpasm.exe";
    std::vector<std::string> notices;
    desktop.modalScript = [this, &notices] {
        AssemblerChoices& c = window->assemblerChoices;
        EXPECT_TRUE(c.automaticRadio.Checked());
        EXPECT_TRUE(window->settingsDialog.exitCodeCheck.Checked()) << "on with gpasm until chosen";
        EXPECT_FALSE(IsWindowEnabled(c.masksMemo.Handle())) << "the custom fields wait for their choice";
        SendMessageW(c.customRadio.Handle(), BM_CLICK, 0, 0);
        EXPECT_TRUE(IsWindowEnabled(c.masksMemo.Handle()));
        c.argsEdit.SetText("-q %F");
        c.listFileEdit.SetText("%B.lst");
        c.masksMemo.SetText("%F:%L:*\r\n警告 %F:*");
        window->settingsDialog.OnOk();
        EXPECT_TRUE(IsWindowVisible(window->settingsDialog.form.Handle())) << "a mask without a line number is refused";
        for (const DesktopCall& n : desktop.Of("notice")) notices.push_back(n.text);
        c.errFilePresetButton.Click();
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::AssemblerPage);
    EXPECT_FALSE(IsWindowVisible(window->settingsDialog.form.Handle()));
    EXPECT_EQ(notices, std::vector<std::string>{"エラー行のパターンの 2 行目には %F と %L が必要です"});

    const Settings& s = window->settings;
    EXPECT_EQ(s.assemblerChoice, 3);
    EXPECT_EQ(s.custom.args, "-q %F");
    EXPECT_EQ(s.custom.listFile, "%B.lst");
    EXPECT_EQ(s.custom.masks[0].mask, "Error[*] %F %L : *");
    EXPECT_EQ(s.custom.masks[1].mask, "Warning[*] %F %L : *");
    EXPECT_EQ(s.custom.masks[1].severity, 1);
    EXPECT_EQ(s.custom.masks[2].severity, 2);
    EXPECT_EQ(s.custom.masks[3].mask, "");
    EXPECT_EQ(s.showExitCode, -1) << "the untouched box keeps following the assembler";

    // Opened again, the dialog shows what was kept.
    desktop.modalScript = [this] {
        AssemblerChoices& c = window->assemblerChoices;
        EXPECT_TRUE(c.customRadio.Checked());
        EXPECT_EQ(c.masksMemo.Text(), "Error[*] %F %L : *\r\n警告 Warning[*] %F %L : *\r\nメッセージ Message[*] %F %L : *");
        EXPECT_FALSE(window->settingsDialog.exitCodeCheck.Checked()) << "off for a custom assembler";
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::OtherPage);
    EXPECT_EQ(window->settings.showExitCode, -1);
}

}  // namespace
