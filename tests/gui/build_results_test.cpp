// How a build shows while it runs and how it ends: output in batches while the assembler runs,
// the seconds in the work panel, the exit-code line, an end that waits for a modal window,
// and a close that stops the build only when the window really closes.
#include "stand_in_assembler.h"

#include <richedit.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "output/pane_lines.h"
#include "platform/application_win.h"
#include "platform/encoding.h"

namespace {

// Generous: only a hang is to fail these waits, never a busy machine.
constexpr DWORD kHangGuard = 60000;

class BuildResultsTest : public StandInAssemblerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandInAssemblerTest::SetUp());
        window->settings.echoAssemblerCommand = false;
    }
    bool PumpUntil(const std::function<bool()>& done) { return PumpMessagesUntil(window->Handle(), done, kHangGuard); }
    bool Marked(const std::string& mark) {
        return ReadFileBytes(record).find("mark=" + mark) != std::string::npos;
    }
    // A script line that holds the stand-in until Release(name): what the test looks at
    // happens while the assembler still runs, however slow the machine.
    std::string Await(const std::string& name) const {
        return "await " + std::to_string(kHangGuard) + " " + root + "\\" + name + "\r\n";
    }
    void Release(const std::string& name) { WriteFileBytes(root + "\\" + name, ""); }
    void TearDown() override {
        for (const char* name : {"shown", "first", "second"}) Release(name);
        StandInAssemblerTest::TearDown();
    }
};

TEST_F(BuildResultsTest, OutputShowsWhileTheAssemblerRunsAndTheEndIsTheUsualOne) {
    Script("out first\r\nout a.asm 1 : early error\r\nmark shown\r\n" + Await("shown") + "out last\r\n");
    window->makeCommand.OnMake();
    ASSERT_TRUE(PumpUntil([this] { return Marked("shown"); }));
    ASSERT_TRUE(PumpUntil([this] { return PaneTextLines(window->outputPane.pane).size() >= 3; }));
    EXPECT_TRUE(window->makeCommand.Busy()) << "shown while it still runs";
    EXPECT_EQ(PaneTextLines(window->outputPane.pane), (std::vector<std::string>{"first", "a.asm 1 : early error", ""}));
    EXPECT_TRUE(desktop.Of("beep").empty());

    // The work panel counts the seconds from 1 (a machine too busy to tick in time may show a
    // later second first, never 0).
    ASSERT_TRUE(PumpUntil([this] { return window->statusBar.PanelText(0) != "コンパイル中．．．"; }));
    const std::string counting = window->statusBar.PanelText(0);
    const std::string head = "コンパイル中．．． ", tail = " 秒";
    ASSERT_EQ(counting.rfind(head, 0), 0u) << counting;
    ASSERT_GT(counting.size(), head.size() + tail.size()) << counting;
    EXPECT_EQ(counting.substr(counting.size() - tail.size()), tail) << counting;
    EXPECT_GE(std::atoi(counting.substr(head.size()).c_str()), 1) << counting;
    EXPECT_TRUE(window->makeCommand.Busy());

    Release("shown");
    WaitForBuild();
    EXPECT_EQ(PaneTextLines(window->outputPane.pane), (std::vector<std::string>{"first", "a.asm 1 : early error", "last", ""}));
    long start = -1, end = -1;
    window->outputPane.pane.GetSel(start, end);
    EXPECT_EQ(start, 6) << "the first error line is selected";
    EXPECT_EQ(end, 6 + 21);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(window->outputPane.pane.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(cf.dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(window->statusBar.PanelText(0), "");
    EXPECT_TRUE(window->outputPane.pane.Focused());
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
}

TEST_F(BuildResultsTest, APaneScrolledUpStaysWhereItIsWhileMoreOutputComes) {
    Script("lines 300 0\r\nmark first\r\n" + Await("first") + "lines 300 0\r\nmark second\r\n" + Await("second"));
    // Shown, as the user sees it.
    window->Show();
    window->makeCommand.OnMake();
    ASSERT_TRUE(PumpUntil([this] { return window->outputPane.pane.LineCount() > 300; }));
    HWND pane = window->outputPane.pane.Handle();
    EXPECT_GT(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the end was kept in view";
    SendMessageW(pane, WM_VSCROLL, SB_TOP, 0);
    Release("first");
    ASSERT_TRUE(PumpUntil([this] { return window->outputPane.pane.LineCount() > 600; }));
    EXPECT_EQ(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_TRUE(window->makeCommand.Busy());
    Release("second");
    WaitForBuild();
}

struct ExitLineCase {
    const char* name;
    bool option;
    bool listing;
    std::string script;
    std::vector<std::string> lines;  // before the exit-code line
    const char* exitLine;            // its start, or null for none
};

class ExitCodeLine : public BuildResultsTest, public ::testing::WithParamInterface<ExitLineCase> {};

TEST_P(ExitCodeLine, EndsTheOutputOnlyWhenChosen) {
    const ExitLineCase& c = GetParam();
    window->settings.showExitCode = c.option;
    (c.listing ? window->makeCommand.listingRadio : window->makeCommand.objectRadio).SetChecked(true);
    Script(c.script);
    window->makeCommand.OnMake();
    WaitForBuild();
    std::vector<std::string> lines = PaneTextLines(window->outputPane.pane);
    std::vector<std::string> expected = c.lines;
    if (c.exitLine) {
        ASSERT_FALSE(lines.empty());
        const std::string last = lines.back();
        EXPECT_EQ(last.rfind(c.exitLine, 0), 0u) << last;
        EXPECT_EQ(last.substr(last.size() - std::string(" 秒）").size()), " 秒）") << last;
        lines.pop_back();
    }
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitCodeLine,
    ::testing::Values(ExitLineCase{"Off", false, false, "out done\r\nexit 3\r\n", {"done", ""}, nullptr},
                      ExitLineCase{"OnAfterABreak", true, false, "out done\r\nexit 3\r\n", {"done"}, "終了コード 3（"},
                      ExitLineCase{"OnWithErrors", true, false, "out a.asm 1 : e\r\nexit 1\r\n", {"a.asm 1 : e"}, "終了コード 1（"},
                      ExitLineCase{"OnForAListing", true, true, "out listed\r\nexit 0\r\n", {"listed", "    1  \tnop"}, "終了コード 0（"},
                      ExitLineCase{"OnForNoOutput", true, false, "noobj\r\n", {}, "終了コード 0（"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildResultsTest, ABuildEndingUnderAModalWindowFinishesWhenItCloses) {
    Script("out a.asm 1 : e\r\nmark written\r\n");
    window->makeCommand.OnMake();
    // As a message box or dialog of the program does to its owner.
    EnableWindow(window->Handle(), FALSE);
    ASSERT_TRUE(PumpUntil([this] { return Marked("written"); }));
    // Long enough for the end to have come and been put off.
    PumpMessagesUntil(window->Handle(), [] { return false; }, 1500);
    EXPECT_TRUE(window->makeCommand.Busy());
    EXPECT_TRUE(desktop.Of("beep").empty());

    EnableWindow(window->Handle(), TRUE);
    WaitForBuild();
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    long start = -1, end = -1;
    window->outputPane.pane.GetSel(start, end);
    EXPECT_EQ(end - start, 11) << "the error line is selected";
}

TEST_F(BuildResultsTest, AClosingThatTheSettingsKeepOpenLeavesTheBuildRunning) {
    Script("out before\r\nmark running\r\nsleep 600000\r\n");
    window->makeCommand.OnMake();
    ASSERT_TRUE(PumpUntil([this] { return Marked("running"); }));
    // A folder where the settings file is to be: the write fails.
    const SystemPath writable = window->settingsPath;
    window->settingsPath = Widen(root);
    desktop.answers = {true, false};  // quit; then do not quit without the settings
    bool canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(desktop.Of("error").size(), 1u);
    EXPECT_TRUE(window->makeCommand.Busy()) << "the window stays, and so does the build";

    window->settingsPath = writable;
    desktop.answers = {true};
    canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_FALSE(window->makeCommand.Busy());
    EXPECT_EQ(PaneTextLines(window->outputPane.pane).back(), "中止しました");
}

}  // namespace
