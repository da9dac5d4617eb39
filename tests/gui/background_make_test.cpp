// A build in the background: the window answers while the assembler runs, the make button
// and Esc stop it (with everything it started), closing asks first, the products of a
// source given by bare name are those in the work folder, and what must wait for the
// build's end (a project handed over, files dropped, the late end of a stopped run) does.
#include "stand_in_assembler.h"

#include <richedit.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/hand_over_win.h"
#include "platform/paths.h"

namespace {

// The texts of the menu bar's items that can be chosen.
std::vector<std::string> ChoosableMenuItems(const Menu& menuBar) {
    std::vector<std::string> texts;
    for (int id : MenuItemIds(menuBar)) {
        if (!MenuItemEnabled(menuBar, id)) continue;
        wchar_t text[256] = {};
        GetMenuStringW(menuBar.Handle(), static_cast<UINT>(id), text, 256, MF_BYCOMMAND);
        texts.push_back(Narrow(text));
    }
    return texts;
}

// Values of "<key>=" lines of the stand-in's record.
std::vector<DWORD> RecordedNumbers(const std::string& record, const std::string& key) {
    std::vector<DWORD> numbers;
    const std::string bytes = ReadFileBytes(record);
    for (size_t pos = bytes.find(key + "="); pos != std::string::npos; pos = bytes.find(key + "=", pos + 1)) {
        if (pos == 0 || bytes[pos - 1] == '\n') numbers.push_back(static_cast<DWORD>(std::stoul(bytes.substr(pos + key.size() + 1))));
    }
    return numbers;
}

struct SentMessage {
    HWND window;
    std::atomic<bool> answered{false};
    std::atomic<bool> done{false};
};

DWORD WINAPI SendFromOtherThread(void* param) {
    auto& sent = *static_cast<SentMessage*>(param);
    DWORD_PTR result = 0;
    sent.answered = SendMessageTimeoutW(sent.window, WM_NULL, 0, 0, SMTO_NORMAL, kHangGuardMs, &result) != 0;
    sent.done = true;
    return 0;
}

class BackgroundMakeTest : public StandInAssemblerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandInAssemblerTest::SetUp());
        window->settings.echoAssemblerCommand = false;
        window->settings.renameObjToHex = true;
        release = root + "\\release";
    }
    void TearDown() override {
        Release();  // a stand-in still waiting ends
        for (HANDLE h : processes) CloseHandle(h);
        StandInAssemblerTest::TearDown();
    }

    // Starts a build whose script writes "mark running" and waits for that mark; keeps handles
    // of the stand-in and of the child it started.
    void StartAndWaitForMark() {
        DeleteFileW(Widen(record).c_str());
        window->buildsAndTools.OnMake();
        ASSERT_TRUE(window->buildsAndTools.Running());
        ASSERT_TRUE(WaitForMark("running"));
        std::vector<DWORD> ids = RecordedNumbers(record, "pid");
        for (DWORD child : RecordedNumbers(record, "child")) ids.push_back(child);
        for (DWORD id : ids) {
            HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, id);
            ASSERT_TRUE(h) << "process " << id;
            processes.push_back(h);
        }
    }

    // A script line that waits until Release (or a hang guard's time).
    std::string AwaitRelease() const { return "await " + std::to_string(kHangGuardMs) + " " + release + "\r\n"; }
    // Lets a stand-in waiting with "await" go on.
    void Release() { WriteFileBytes(release, ""); }
    // Handles the window's messages for a while: what it queued or set a timer for gets its
    // chance to happen (too early). A slow machine only makes the check weaker, never false.
    void GiveTheWindowTime() { PumpMessagesUntil(window->Handle(), [] { return false; }, 1500); }

    // Every process of the build has ended. They would run for minutes on their own; the
    // wait only guards against a hang.
    void ExpectProcessesGone() {
        for (HANDLE h : processes)
            EXPECT_EQ(WaitForSingleObject(h, kHangGuardMs), WAIT_OBJECT_0) << "a process of the build still runs";
    }

    void ExpectIdleWithCommands() {
        EXPECT_FALSE(window->buildsAndTools.Running());
        EXPECT_EQ(window->buildsAndTools.makeButton.Text(), "メイク");
        EXPECT_EQ(PanelText(window->statusBar, 0), "");
        EXPECT_TRUE(IsEnabled(window->fileLists.sources.registerButton));
        EXPECT_TRUE(IsEnabled(window->fileLists.others.removeButton));
        EXPECT_TRUE(IsEnabled(window->buildsAndTools.listingRadio));
        EXPECT_EQ(ChoosableMenuItems(window->menuBar).size(), MenuItemIds(window->menuBar).size());
    }

    std::vector<HANDLE> processes;
    std::string release;  // the file whose existence lets the stand-in go on
};

TEST_F(BackgroundMakeTest, TheWindowAnswersWhileTheAssemblerRunsAndShowsThatItWorks) {
    // The stand-in waits until the test lets it go: whatever happens before, happens while
    // it runs. (A window that waited for the build would only be let go by the stand-in's
    // own limit, and then the build is over.)
    Script("out started\r\nmark running\r\n" + AwaitRelease() + "out done\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    EXPECT_EQ(PanelText(window->statusBar, 0), "コンパイル中．．．");
    EXPECT_EQ(window->buildsAndTools.makeButton.Text(), "中止");
    EXPECT_TRUE(IsEnabled(window->buildsAndTools.makeButton));
    // What the build uses or where its output goes cannot change meanwhile.
    for (FileLists::View* view : {&window->fileLists.sources, &window->fileLists.others}) {
        EXPECT_FALSE(IsEnabled(view->registerButton));
        EXPECT_FALSE(IsEnabled(view->removeButton));
    }
    // Nor may an entry be dragged onto another.
    const RECT entry = window->fileLists.sources.list.ItemRect(0);
    bool accepted = true;
    window->fileLists.OnDragOver(window->fileLists.sources, &window->fileLists.sources.list,
                                 {entry.left + 2, entry.top + 2}, accepted);
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(IsEnabled(window->buildsAndTools.objectRadio));
    EXPECT_FALSE(IsEnabled(window->buildsAndTools.listingRadio));
    EXPECT_EQ(ChoosableMenuItems(window->menuBar), std::vector<std::string>{"終了 (&E)"});

    // A message from another thread is answered while the assembler still runs.
    SentMessage sent{window->Handle()};
    HANDLE sender = CreateThread(nullptr, 0, SendFromOtherThread, &sent, 0, nullptr);
    ASSERT_TRUE(sender);
    PumpMessagesUntil(window->Handle(), [&sent] { return sent.done.load(); }, kHangGuardMs);
    EXPECT_EQ(WaitForSingleObject(sender, kHangGuardMs), WAIT_OBJECT_0);
    CloseHandle(sender);
    EXPECT_TRUE(sent.answered) << "the window did not answer during the build";
    EXPECT_TRUE(window->buildsAndTools.Running());
    ASSERT_FALSE(processes.empty());
    EXPECT_EQ(WaitForSingleObject(processes[0], 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the assembler had ended";

    Release();
    WaitForBuild();
    const std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"started", L"done", L""}));
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
    ExpectIdleWithCommands();
}

struct StopCase {
    const char* name;
    bool byEsc;
    bool child;  // the stand-in starts a process that keeps the output open, and ends itself
    std::vector<std::wstring> lines;  // the pane after the stop
};

const char kErrorLine[] = "a.asm 2 : error before the stop";

class StoppingABuild : public BackgroundMakeTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingABuild, EndsTheAssemblerAndWhatItStartedAndShowsTheOutputSoFar) {
    const StopCase& c = GetParam();
    const std::string errorLine = kErrorLine;
    WriteFileBytes(prj + "\\a.hex", "OLD HEX");
    if (!c.child) {
        Script("out before\r\nout " + errorLine + "\r\nmark running\r\nsleep 600000\r\n");
    } else if (!c.byEsc) {
        Script("out " + errorLine + "\r\nchild 600000\r\nerr on standard error\r\nmark running\r\n");
    } else {
        Script("out " + errorLine + "\r\nchild 600000\r\nmark running\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    ASSERT_EQ(processes.size(), c.child ? 2u : 1u);

    if (c.byEsc) {
        PostMessageW(window->fileLists.others.list.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
        SendMessageW(window->buildsAndTools.makeButton.Handle(), BM_CLICK, 0, 0);
    }
    WaitForBuild();
    ExpectProcessesGone();

    std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    EXPECT_EQ(lines, c.lines);
    // The error line is marked as in any build: the first one is selected.
    CHARRANGE sel{};
    SendMessageW(window->outputPane.pane.Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    const long errorStart = window->outputPane.pane.LineIndex(c.child ? 0 : 1);
    EXPECT_EQ(sel.cpMin, errorStart);
    EXPECT_EQ(sel.cpMax, errorStart + static_cast<long>(errorLine.size()));
    // The object the stand-in wrote is not renamed; the stale one was deleted at the start.
    EXPECT_TRUE(PathExists(prj + "\\a.obj"));
    EXPECT_FALSE(PathExists(prj + "\\a.hex"));
    EXPECT_TRUE(desktop.Of("beep").empty());
    ExpectIdleWithCommands();

    // The next build works as ever.
    desktop.Clear();
    Script("out again\r\n");
    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_EQ(PaneLines(window->outputPane.pane), (std::vector<std::wstring>{L"again", L""}));
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoppingABuild,
    ::testing::Values(
        StopCase{"ButtonWhileItRuns", false, false, {L"before", Widen(kErrorLine), Widen("中止しました")}},
        StopCase{"EscWhileItRuns", true, false, {L"before", Widen(kErrorLine), Widen("中止しました")}},
        StopCase{"ButtonWhileAChildHoldsTheOutput", false, true,
                 {Widen(kErrorLine), L"on standard error", Widen("中止しました")}},
        StopCase{"EscWhileAChildHoldsTheOutput", true, true, {Widen(kErrorLine), Widen("中止しました")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackgroundMakeTest, ALogOffAsksNothingAChangedProjectHoldsItUpAndOnlyItsEndStopsTheBuild) {
    Script("out before\r\nmark running\r\nsleep 600000\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    window->fileLists.Add(window->fileLists.others, "changed.h", false);
    desktop.Clear();

    EXPECT_EQ(SendMessageW(window->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    ASSERT_EQ(desktop.calls.size(), 1u) << "no box, no question";
    EXPECT_EQ(desktop.calls[0].kind, "block");
    EXPECT_EQ(desktop.calls[0].text, "プロジェクトが保存されていません");
    // The log-off is called off: the build goes on and the reason goes.
    SendMessageW(window->Handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_EQ(desktop.calls.back().kind, "block");
    EXPECT_EQ(desktop.calls.back().text, "");
    EXPECT_TRUE(window->buildsAndTools.Running());
    EXPECT_TRUE(window->project.changed);

    // The user ends the session anyway: the build stops and the settings are written.
    desktop.Clear();
    SendMessageW(window->Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_FALSE(window->buildsAndTools.Running());
    ExpectProcessesGone();
    EXPECT_TRUE(PathExists(binDir + "\\IDE_QUELMAR.ini"));
    EXPECT_TRUE(desktop.Of("question").empty());
    EXPECT_TRUE(desktop.Of("notice").empty());
}

TEST_F(BackgroundMakeTest, ClosingDuringABuildAsksAndOnlyYesStopsIt) {
    Script("out before\r\nmark running\r\nsleep 600000\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());

    bool canClose = true;
    window->OnCloseQuery(canClose);  // no answer given: No
    EXPECT_FALSE(canClose);
    EXPECT_TRUE(window->buildsAndTools.Running());
    EXPECT_EQ(WaitForSingleObject(processes[0], 0), static_cast<DWORD>(WAIT_TIMEOUT));

    desktop.Clear();
    ChangeProject();
    desktop.answers = {true, false};  // quit, then do not save the project
    canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(desktop.Of("error").empty());
    EXPECT_FALSE(window->buildsAndTools.Running());
    ExpectProcessesGone();
    const auto questions = desktop.Of("question");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "　終了しますか？");
    EXPECT_EQ(questions[1].text, "保存しますか？");
    EXPECT_TRUE(PathExists(binDir + "\\IDE_QUELMAR.ini"));
    EXPECT_EQ(PaneLines(window->outputPane.pane).back(), Widen("中止しました"));
}

TEST_F(BackgroundMakeTest, ABareSourceNameMeansTheFileInTheWorkFolderWhereverTheCurrentFolderIs) {
    const std::string elsewhere = root + "\\elsewhere";
    CreateDirectoryW(Widen(elsewhere).c_str(), nullptr);
    WriteFileBytes(elsewhere + "\\a.obj", "SAME NAME, OTHER FOLDER");
    WriteFileBytes(elsewhere + "\\a.hex", "SAME NAME, OTHER FOLDER");
    WriteFileBytes(elsewhere + "\\inc.h", "");
    WriteFileBytes(prj + "\\a.hex", "OLD HEX");
    window->projectDocument.ReplaceLists({}, {});
    window->fileLists.Add(window->fileLists.sources, "a.asm", false);
    // Registering a file from elsewhere moves the current folder, as the real dialog does.
    desktop.onOpenDialog = [&] { SetCurrentDirectoryW(Widen(elsewhere).c_str()); };
    desktop.files = {elsewhere + "\\inc.h"};
    window->fileLists.OnRegisterOther();
    ASSERT_EQ(CurrentDir(), elsewhere);
    Script("out built\r\n");

    window->buildsAndTools.OnMake();
    WaitForBuild();
    EXPECT_EQ(PaneLines(window->outputPane.pane)[0], L"built");
    EXPECT_EQ(ReadFileBytes(elsewhere + "\\a.obj"), "SAME NAME, OTHER FOLDER");
    EXPECT_EQ(ReadFileBytes(elsewhere + "\\a.hex"), "SAME NAME, OTHER FOLDER");
    EXPECT_FALSE(PathExists(prj + "\\a.obj"));
    EXPECT_EQ(ReadFileBytes(prj + "\\a.hex").rfind(":10000000", 0), 0u);
}

// ---- what waits for the build's end ----

TEST_F(BackgroundMakeTest, AProjectHandedOverDuringABuildOpensOnlyOnceTheBuildHasEnded) {
    const std::string handed = root + "\\handed.prj";
    WriteFileBytes(handed, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=h.asm\r\n[EditFiles]\r\nNo.01=h.h\r\n");
    Script("out building\r\nmark running\r\n" + AwaitRelease() + "out built\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    ChangeProject();  // the question about saving waits as well (answered No)
    desktop.Clear();

    // The second start is let go at once, and the project waits.
    EXPECT_TRUE(HandTextToForm(window->Handle(), handed, kHangGuardMs)) << "the hand-over was not taken";
    GiveTheWindowTime();
    EXPECT_TRUE(window->buildsAndTools.Running());
    EXPECT_EQ(window->project.file, "");
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{source});
    EXPECT_TRUE(desktop.calls.empty()) << "a question or notice during the build";

    Release();
    WaitForBuild();
    const bool opened = PumpMessagesUntil(window->Handle(), [&] { return window->project.file == handed; }, kHangGuardMs);
    ASSERT_TRUE(opened) << "the handed-over project did not open after the build";
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"h.asm"});
    // First the build's end (its beep), then the question and the project's notice.
    std::vector<std::string> kinds;
    for (const DesktopCall& c : desktop.calls) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"beep", "question", "notice"}));
    ASSERT_EQ(desktop.Of("notice").size(), 1u);
    EXPECT_EQ(desktop.Of("notice")[0].text, handed + " を読み込みました");
}

TEST_F(BackgroundMakeTest, TwoProjectsHandedOverDuringABuildBothOpenInTurnOnceTheBuildHasEnded) {
    const std::string first = root + "\\first.prj";
    const std::string second = root + "\\second.prj";
    WriteFileBytes(first, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=f.asm\r\n");
    WriteFileBytes(second, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=s.asm\r\n");
    Script("mark running\r\n" + AwaitRelease());
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    desktop.Clear();

    EXPECT_TRUE(HandTextToForm(window->Handle(), first, kHangGuardMs)) << "the first hand-over was not taken";
    EXPECT_TRUE(HandTextToForm(window->Handle(), second, kHangGuardMs)) << "the second hand-over was not taken";
    GiveTheWindowTime();
    EXPECT_EQ(window->project.file, "");

    Release();
    WaitForBuild();
    // Neither waits for a third project to be handed over.
    const bool opened = PumpMessagesUntil(window->Handle(), [&] { return window->project.file == second; }, kHangGuardMs);
    ASSERT_TRUE(opened) << "the second project did not open after the build";
    std::vector<std::string> notices;
    for (const DesktopCall& c : desktop.Of("notice")) notices.push_back(c.text);
    EXPECT_EQ(notices, (std::vector<std::string>{first + " を読み込みました", second + " を読み込みました"}));
}

TEST_F(BackgroundMakeTest, FilesDroppedDuringABuildOnlyBeep) {
    const std::string project = root + "\\dropped.prj";
    WriteFileBytes(project, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=d.asm\r\n");
    Script("mark running\r\n" + AwaitRelease());
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    window->projectDocument.MarkSaved();
    desktop.Clear();

    DropFiles(window->Handle(), window->fileLists.others.list.Handle(), {Widen(prj + "\\b.h")});
    DropFiles(window->Handle(), window->outputPane.pane.Handle(), {Widen(project)});
    GiveTheWindowTime();
    EXPECT_EQ(desktop.Of("beep").size(), 2u);
    EXPECT_EQ(desktop.calls.size(), 2u) << "no notice, no question";
    EXPECT_TRUE(window->project.others.Empty());
    EXPECT_EQ(window->project.file, "");
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{source});
    EXPECT_FALSE(window->project.changed);
    EXPECT_TRUE(window->buildsAndTools.Running());

    // After the build the same drop registers the file: the drop was refused for the build.
    Release();
    WaitForBuild();
    DropFiles(window->Handle(), window->fileLists.others.list.Handle(), {Widen(prj + "\\b.h")});
    EXPECT_EQ(window->project.others.Entries(), std::vector<std::string>{prj + "\\b.h"});
}

TEST_F(BackgroundMakeTest, TheLateEndOfAStoppedRunDoesNotEndTheNextOne) {
    Script("out first\r\nmark running\r\nsleep 600000\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    SendMessageW(window->buildsAndTools.makeButton.Handle(), BM_CLICK, 0, 0);
    // The stop is complete when it returns; the stopped run's own end message is still queued.
    ASSERT_FALSE(window->buildsAndTools.Running());
    ExpectProcessesGone();
    for (HANDLE h : processes) CloseHandle(h);
    processes.clear();

    // The next build starts before the window has handled that message.
    DeleteFileW(Widen(record).c_str());
    Script("out second\r\nmark running\r\n" + AwaitRelease() + "out after\r\n");
    desktop.Clear();
    window->buildsAndTools.OnMake();
    ASSERT_TRUE(window->buildsAndTools.Running());
    PumpMessages();
    ASSERT_TRUE(WaitForMark("running"));
    GiveTheWindowTime();
    EXPECT_TRUE(window->buildsAndTools.Running()) << "the stopped run's end ended the next run";
    EXPECT_EQ(window->buildsAndTools.makeButton.Text(), "中止");
    EXPECT_TRUE(desktop.Of("beep").empty());

    Release();
    WaitForBuild();
    EXPECT_EQ(PaneLines(window->outputPane.pane), (std::vector<std::wstring>{L"second", L"after", L""}));
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
}

}  // namespace
