// How a build shows while it runs and how it ends: output in batches while the assembler runs,
// the seconds in the work panel, the exit-code line, an end that waits for a modal window,
// and a close that stops the build only when the window really closes.
#include "stand_in_assembler.h"

#include <richedit.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "pane_lines.h"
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
    window->buildsAndTools.OnMake();
    ASSERT_TRUE(WaitForMark("shown"));
    ASSERT_TRUE(PumpUntil([this] { return PaneTextLines(window->outputPane.pane).size() >= 3; }));
    EXPECT_TRUE(window->buildsAndTools.Running()) << "shown while it still runs";
    EXPECT_EQ(PaneTextLines(window->outputPane.pane), (std::vector<std::string>{"first", "a.asm 1 : early error", ""}));
    EXPECT_TRUE(desktop.Of("beep").empty());

    // The work panel counts the seconds from 1 (a machine too busy to tick in time may show a
    // later second first, never 0).
    ASSERT_TRUE(PumpUntil([this] { return PanelText(window->statusBar, 0) != "コンパイル中．．．"; }));
    const std::string counting = PanelText(window->statusBar, 0);
    const std::string head = "コンパイル中．．． ", tail = " 秒";
    ASSERT_EQ(counting.rfind(head, 0), 0u) << counting;
    ASSERT_GT(counting.size(), head.size() + tail.size()) << counting;
    EXPECT_EQ(counting.substr(counting.size() - tail.size()), tail) << counting;
    EXPECT_GE(std::atoi(counting.substr(head.size()).c_str()), 1) << counting;
    EXPECT_TRUE(window->buildsAndTools.Running());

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
    EXPECT_EQ(PanelText(window->statusBar, 0), "");
    EXPECT_TRUE(window->outputPane.pane.Focused());
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
}

// What the pane shows at the end of a build: its text, each line's underline and the selection.
struct PaneLook {
    std::wstring text;
    std::vector<std::string> underlines;  // per line: "", "solid", "dotted" or "mixed"
    long selStart = -1, selEnd = -1;
    bool operator==(const PaneLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PaneLook& look) {
    out << Narrow(look.text).size() << " bytes, selection " << look.selStart << "-" << look.selEnd << ", underlines";
    for (std::size_t i = 0; i < look.underlines.size(); ++i)
        if (!look.underlines[i].empty()) out << " " << i << ":" << look.underlines[i];
    return out;
}

PaneLook LookOf(RichEdit& pane) {
    PaneLook look;
    const HWND h = pane.Handle();
    look.text = PaneTextW(pane);
    pane.GetSel(look.selStart, look.selEnd);
    const int lines = static_cast<int>(SendMessageW(h, EM_GETLINECOUNT, 0, 0));
    SendMessageW(h, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < lines; ++i) {
        const long start = static_cast<long>(SendMessageW(h, EM_LINEINDEX, static_cast<WPARAM>(i), 0));
        const long length = static_cast<long>(SendMessageW(h, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
        if (length <= 0) {
            look.underlines.emplace_back();
            continue;
        }
        pane.SetSel(start, start + length);
        CHARFORMAT2W cf{};
        cf.cbSize = sizeof cf;
        SendMessageW(h, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        if (!(cf.dwMask & CFM_UNDERLINE)) {
            look.underlines.emplace_back("mixed");
        } else if (!(cf.dwEffects & CFE_UNDERLINE)) {
            look.underlines.emplace_back();
        } else {
            look.underlines.emplace_back(cf.bUnderlineType == CFU_UNDERLINEDOTTED ? "dotted" : "solid");
        }
    }
    pane.SetSel(look.selStart, look.selEnd);
    SendMessageW(h, WM_SETREDRAW, TRUE, 0);
    return look;
}

TEST_F(BuildResultsTest, ALongBuildEndsWithThePaneAShortBuildLeaves) {
    // Error lines before and after the pause, among many others: a long build's pane gets
    // them in several batches while the assembler runs.
    const std::string before = "out first\r\nlines 400 0\r\nout a.asm 1 : early error\r\nlines 300 7\r\n";
    const std::string after = "lines 500 9\r\nout b.asm 2 : late error\r\nout last\r\n";
    window->Show();
    Script(before + after);
    window->buildsAndTools.OnMake();
    WaitForBuild();
    const PaneLook shortBuild = LookOf(window->outputPane.pane);
    ASSERT_GT(shortBuild.selEnd, shortBuild.selStart) << "an error line is selected";

    Script(before + "mark shown\r\n" + Await("shown") + after);
    window->buildsAndTools.OnMake();
    ASSERT_TRUE(WaitForMark("shown"));
    ASSERT_TRUE(PumpUntil([this] { return window->outputPane.pane.TextLength() > 0; }));
    EXPECT_TRUE(window->buildsAndTools.Running()) << "shown while it still runs";
    Release("shown");
    WaitForBuild();
    EXPECT_EQ(LookOf(window->outputPane.pane), shortBuild);
}

TEST_F(BuildResultsTest, APaneScrolledUpStaysWhereItIsWhileMoreOutputComes) {
    Script("lines 300 0\r\nmark first\r\n" + Await("first") + "lines 300 0\r\nmark second\r\n" + Await("second"));
    // Shown, as the user sees it.
    window->Show();
    window->buildsAndTools.OnMake();
    ASSERT_TRUE(PumpUntil([this] { return PaneLineCount(window->outputPane.pane) > 300; }));
    HWND pane = window->outputPane.pane.Handle();
    EXPECT_GT(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the end was kept in view";
    SendMessageW(pane, WM_VSCROLL, SB_TOP, 0);
    Release("first");
    ASSERT_TRUE(PumpUntil([this] { return PaneLineCount(window->outputPane.pane) > 600; }));
    EXPECT_EQ(SendMessageW(pane, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_TRUE(window->buildsAndTools.Running());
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
    (c.listing ? window->buildsAndTools.listingRadio : window->buildsAndTools.objectRadio).SetChecked(true);
    Script(c.script);
    window->buildsAndTools.OnMake();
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
    window->buildsAndTools.OnMake();
    // As a message box or dialog of the program does to its owner.
    EnableWindow(window->Handle(), FALSE);
    ASSERT_TRUE(WaitForMark("written"));
    // Long enough for the end to have come and been put off.
    PumpMessagesUntil(window->Handle(), [] { return false; }, 1500);
    EXPECT_TRUE(window->buildsAndTools.Running());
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
    window->buildsAndTools.OnMake();
    ASSERT_TRUE(WaitForMark("running"));
    // A folder where the settings file is to be: the write fails.
    const SystemPath writable = window->settingsPath;
    window->settingsPath = Widen(root);
    desktop.answers = {true, false};  // quit; then do not quit without the settings
    bool canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(desktop.Of("error").size(), 1u);
    EXPECT_TRUE(window->buildsAndTools.Running()) << "the window stays, and so does the build";

    window->settingsPath = writable;
    desktop.answers = {true};
    canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_FALSE(window->buildsAndTools.Running());
    EXPECT_EQ(PaneTextLines(window->outputPane.pane).back(), "中止しました");
}

}  // namespace
