// Builds with the known toolchains, the stand-in copied under each one's program name: MPASM,
// whose diagnostics come only in its .ERR file, pic-as with its column-less and place-less
// lines, the device they need, the status bar's summary and the make group's caption.
#include "stand_in_assembler.h"

#include <richedit.h>

#include <string>
#include <string_view>
#include <vector>

#include "assembler/assembler_choices_win.h"
#include "pane_lines.h"
#include "platform/encoding.h"

namespace {

// The page's radio button of a known toolchain, found by its caption.
HWND ToolchainRadio(const AssemblerChoices& c, std::string_view name) {
    for (const auto& radio : c.toolchainRadios) {
        if (radio->Text() == name) return radio->Handle();
    }
    ADD_FAILURE() << "no radio button " << name;
    return nullptr;
}

class KnownToolchainTest : public StandInAssemblerTest {
protected:
    // The stand-in as the toolchain's program, in a folder of its own.
    void UseProgram(const std::string& name) {
        const std::string folder = root + "\\toolchain";
        CreateDirectoryW(Widen(folder).c_str(), nullptr);
        program = folder + "\\" + name;
        ASSERT_TRUE(CopyFileW(Widen(fake).c_str(), Widen(program).c_str(), FALSE));
        window->settings.assemblerPath = program;
        window->buildsAndTools.ShowAssemblerName();  // as when the settings dialog closes
        window->settings.editorPath = fake;  // any program that exists: the shell call is faked
        window->settings.editorArgs = "-g %F:%L:%C";
        window->buildsAndTools.onBuildEnded = [this, shown = window->buildsAndTools.onBuildEnded](const BuildOutcome& o) {
            outcomes.push_back(o);
            shown(o);
        };
        window->buildsAndTools.onBuildSucceeded = [this] { ++succeeded; };
    }

    bool Underlined(int line) {
        const long start = window->outputPane.pane.LineIndex(line);
        window->outputPane.pane.SetSel(start, start + 2);
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        SendMessageW(window->outputPane.pane.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return (cf.dwEffects & CFE_UNDERLINE) != 0;
    }

    // The editor's arguments of the last jump.
    std::string LastJump() {
        const std::vector<DesktopCall> shell = desktop.Of("shell");
        return shell.empty() ? std::string() : shell.back().caption;
    }

    std::string program;
    std::vector<BuildOutcome> outcomes;
    int succeeded = 0;
};

std::string AsciiUpper(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return text;  // double-byte text stays as it is
    }
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(KnownToolchainTest, MpasmsErrFileIsShownMarkedCountsAsFailedAndOpensTheFileByItsOwnName) {
    ASSERT_NO_FATAL_FAILURE(UseProgram("MPASMWIN.exe"));
    const std::string capitals = AsciiUpper(prj) + "\\A.ASM";
    WriteFileBytes(ChangeFileExt(source, ".ERR"), "Error[113]   old.asm 1 : from an earlier build\r\n");
    // Quiet, it prints nothing and ends with 0; its diagnostics are in the .ERR file.
    Script("file .ERR Warning[205] " + capitals + " 1 : Found directive in column 1. (list)\r\n"
           "file .ERR Error[113]   " + capitals + " 3 : Symbol not previously defined (w)\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();

    EXPECT_NE(ReadFileBytes(record).find("\"" + program + "\" /q /e+ /l+ \"" + source + "\""), std::string::npos)
        << ReadFileBytes(record);
    // The first error is selected.
    EXPECT_EQ(window->outputPane.LineOfSelectionStart(), 1);
    const std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Warning[205] " + capitals + " 1 : Found directive in column 1. (list)");
    EXPECT_EQ(lines[1], "Error[113]   " + capitals + " 3 : Symbol not previously defined (w)");
    EXPECT_EQ(lines[2].rfind("終了コード 0", 0), 0u);
    EXPECT_TRUE(Underlined(0));
    EXPECT_TRUE(Underlined(1));
    EXPECT_FALSE(Underlined(2));

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].failed) << "an error line fails an MPASM build whatever its exit code";
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(PanelText(window->statusBar, 0), "エラー 1 件、警告 1 件");
    EXPECT_EQ(window->buildsAndTools.optionsGroup.Text(), "MPASM オプション");

    // Its jump names the file as the disk has it.
    window->outputPane.SelectLine(window->outputPane.pane.LineIndex(1), 0);
    window->OpenErrorAtCaret();
    EXPECT_EQ(LastJump(), "-g \"" + prj + "\\a.asm\":3:1");
}

TEST_F(KnownToolchainTest, PicAsLinesWithAnEmptyColumnAndWithoutAPlace) {
    ASSERT_NO_FATAL_FAILURE(UseProgram("pic-as.exe"));
    window->settings.device = "PIC16F84A";
    // The second line is UTF-8, as newer tools may print.
    Script("out a.asm:12:: error: (876) syntax error\r\n"
           "out a.asm:3:7: warning: (2029) \xE6\x9C\xAA\xE4\xBD\xBF\xE7\x94\xA8\r\n"
           "out ::: warning: (528) no start record; entry point defaults to zero\r\n"
           "out (908) exit status = 1\r\n"
           "noobj\r\nexit 1\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();

    EXPECT_NE(ReadFileBytes(record).find("\" -mcpu=PIC16F84A -o \"" + prj + "\\a\".hex \"" + source + "\""),
              std::string::npos)
        << ReadFileBytes(record);
    const std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "a.asm:3:7: warning: (2029) 未使用");
    EXPECT_TRUE(Underlined(0));
    EXPECT_TRUE(Underlined(1));
    EXPECT_FALSE(Underlined(2)) << "a line without a place is shown as it is";
    EXPECT_FALSE(Underlined(3));
    EXPECT_EQ(PanelText(window->statusBar, 0), "エラー 1 件、警告 1 件");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].failed);

    // F4 passes over the lines without a place; each jump gives the column, or 1.
    window->outputPane.pane.SetSel(0, 0);
    const std::vector<std::pair<int, std::string>> visits = {
        {1, "-g \"" + prj + "\\a.asm\":3:7"}, {0, "-g \"" + prj + "\\a.asm\":12:1"}, {1, "-g \"" + prj + "\\a.asm\":3:7"}};
    for (const auto& [line, args] : visits) {
        window->StepToError(true);
        EXPECT_EQ(window->outputPane.LineOfSelectionStart(), line);
        EXPECT_EQ(LastJump(), args);
    }
    EXPECT_EQ(window->buildsAndTools.optionsGroup.Text(), "pic-as オプション");
}

TEST_F(KnownToolchainTest, ATemplateThatNeedsTheDeviceRefusesWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(UseProgram("xc8-cc.exe"));
    window->buildsAndTools.OnMake();
    EXPECT_FALSE(window->buildsAndTools.Running());
    const std::vector<DesktopCall> notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "デバイスを設定してください");
    EXPECT_FALSE(PathExists(record)) << "nothing ran";
}

TEST_F(MainWindowTest, AChosenToolchainShowsItsOwnProfileAndTheCustomProfileIsKeptApart) {
    StartWindow();
    window->settings.custom.args = "-q %F";  // the user's own
    window->settings.custom.product = "%B.bin";
    desktop.modalScript = [this] {
        AssemblerChoices& c = window->assemblerChoices;
        EXPECT_EQ(c.kindLabel.Text(), "コンパイラの種類");
        EXPECT_TRUE(c.automaticRadio.Checked());
        EXPECT_EQ(c.argsEdit.Text(), "-q %F");
        // A table entry shows its own profile, greyed, in a group that names it; a second
        // click changes nothing.
        for (int click = 0; click < 2; ++click) {
            SendMessageW(ToolchainRadio(c, "MPASM"), BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(c.argsEdit.Handle()));
            EXPECT_EQ(c.argsEdit.Text(), "/q /e+ /l+ %F");
            EXPECT_EQ(c.errorFileEdit.Text(), "%B.ERR");
            EXPECT_EQ(c.productEdit.Text(), "%B.HEX");
            EXPECT_EQ(c.failureChoice.ItemIndex(), 2);
            EXPECT_EQ(c.customGroup.Text().rfind("MPASM（", 0), 0u) << c.customGroup.Text();
        }
        // Custom brings the user's own back, and what is typed there outlives other choices
        // and a second click on custom.
        SendMessageW(c.customRadio.Handle(), BM_CLICK, 0, 0);
        EXPECT_TRUE(IsWindowEnabled(c.argsEdit.Handle()));
        EXPECT_EQ(c.argsEdit.Text(), "-q %F");
        EXPECT_EQ(c.productEdit.Text(), "%B.bin");
        EXPECT_EQ(c.customGroup.Text().rfind("カスタム（", 0), 0u);
        c.argsEdit.SetText("-z %F");
        SendMessageW(c.customRadio.Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(c.argsEdit.Text(), "-z %F");
        SendMessageW(ToolchainRadio(c, "XC8"), BM_CLICK, 0, 0);
        EXPECT_EQ(c.argsEdit.Text(), "-mcpu=%V -o %B.elf %F");
        SendMessageW(c.customRadio.Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(c.argsEdit.Text(), "-z %F");
        SendMessageW(ToolchainRadio(c, "MPASM"), BM_CLICK, 0, 0);
        c.deviceEdit.SetText(" 16F84A\x81\x40");
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::AssemblerPage);
    const Settings& s = window->settings;
    EXPECT_EQ(s.assemblerChoice, 4);
    EXPECT_EQ(s.device, "16F84A") << "without the blanks around it";
    EXPECT_EQ(s.custom.args, "-z %F") << "the user's own, not the entry's";
    EXPECT_EQ(s.custom.product, "%B.bin");
    EXPECT_EQ(window->buildsAndTools.optionsGroup.Text(), "MPASM オプション");

    desktop.modalScript = [this] {
        AssemblerChoices& c = window->assemblerChoices;
        EXPECT_EQ(SendMessageW(ToolchainRadio(c, "MPASM"), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(c.argsEdit.Text(), "/q /e+ /l+ %F");
        SendMessageW(c.customRadio.Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(c.argsEdit.Text(), "-z %F");
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::AssemblerPage);
    EXPECT_EQ(window->settings.assemblerChoice, 3);
    EXPECT_EQ(window->buildsAndTools.optionsGroup.Text(), "カスタム オプション");
}

TEST_F(MainWindowTest, AFileTemplateThatNamesTheSourceIsRefusedOnThePage) {
    StartWindow();
    std::vector<std::string> notices;
    desktop.modalScript = [this, &notices] {
        AssemblerChoices& c = window->assemblerChoices;
        SendMessageW(c.customRadio.Handle(), BM_CLICK, 0, 0);
        c.productEdit.SetText("%B.asm");
        window->settingsDialog.OnOk();
        EXPECT_TRUE(IsWindowVisible(window->settingsDialog.form.Handle())) << "refused";
        for (const DesktopCall& n : desktop.Of("notice")) notices.push_back(n.text);
        c.productEdit.SetText("%B.hex");
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::AssemblerPage);
    EXPECT_FALSE(IsWindowVisible(window->settingsDialog.form.Handle()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("生成ファイル「%B.asm」はソースファイルそのものです", 0), 0u) << notices[0];
    EXPECT_EQ(window->settings.custom.product, "%B.hex");
}

}  // namespace
