// メイク on save: a write of a registered file builds once the writes have settled; nothing
// else builds; a save during a build gives exactly one more; a modal window holds it up; the
// watch follows the project. And the end of a build behind another window: the caption says
// how it ended and a failure flashes the taskbar button, until the window is activated.
#include "stand_in_assembler.h"

#include <string>

#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/product.h"

namespace {

class BuildOnSaveTest : public StandInAssemblerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandInAssemblerTest::SetUp());
        window->settings.echoAssemblerCommand = false;
        release = root + "\\release";
        WriteFileBytes(record, "");
    }
    void TearDown() override {
        WriteFileBytes(release, "");  // a stand-in still waiting ends
        if (window) WaitForBuild();
        StandInAssemblerTest::TearDown();
    }

    void TurnOn() {
        window->settings.buildOnSave = true;
        window->buildOnSave.Refresh();
    }
    // The stand-in's runs so far: each begins its record with the command line.
    int Runs() const {
        const std::string bytes = ReadFileBytes(record);
        int runs = 0;
        for (size_t pos = bytes.find("cmdline="); pos != std::string::npos; pos = bytes.find("cmdline=", pos + 1))
            if (pos == 0 || bytes[pos - 1] == '\n') ++runs;
        return runs;
    }
    // An editor saving a file.
    void Save(const std::string& path) { WriteFileBytes(path, "\tnop ; saved " + std::to_string(++saves_) + "\r\n"); }
    // Handles the window's messages until the stand-in has run n times and the build has ended.
    void WaitForRuns(int n) {
        const bool done = PumpMessagesUntil(
            window->Handle(), [&] { return Runs() >= n && !window->buildsAndTools.Running(); }, kHangGuardMs);
        ASSERT_TRUE(done) << "runs: " << Runs() << ", expected " << n;
    }
    // Handles the window's messages for a while: a build that was to start has its chance
    // (well beyond the settling time). A slow machine only makes the check weaker, never false.
    void GiveTheWindowTime() { PumpMessagesUntil(window->Handle(), [] { return false; }, 1500); }

    std::string release;  // the file whose existence lets the stand-in go on

private:
    int saves_ = 0;
};

TEST_F(BuildOnSaveTest, ASaveOfTheSourceBuildsOnceAndOnlyWithTheOptionOn) {
    Script("out built\r\n");
    Save(source);
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 0) << "the option is off";

    TurnOn();
    Save(source);
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(1));
    // Its products (.obj renamed to .hex) were written meanwhile: they start nothing.
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 1);
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
    EXPECT_EQ(PaneTextLines(window->outputPane.pane)[0], "built");
    EXPECT_EQ(desktop.Of("beep").size(), 1u);

    // Turned off again: the watch ends.
    window->settings.buildOnSave = false;
    window->buildOnSave.Refresh();
    Save(source);
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 1);
}

TEST_F(BuildOnSaveTest, AnOtherRegisteredFileBuildsAndNothingUnregisteredDoes) {
    const std::string include = prj + "\\defs.inc";
    WriteFileBytes(include, "");
    window->fileLists.Add(window->fileLists.others, include, false);
    Script("out built\r\n");
    TurnOn();

    // What the assembler and the editors write beside the registered files.
    for (const char* name : {"a.obj", "a.hex", "a.lst", "a.cod", "a.err", "a.asm.tmp", "a.bak", "other.inc", "a.fake2"})
        Save(prj + "\\" + name);
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 0);

    Save(include);
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(1));
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 1);
}

TEST_F(BuildOnSaveTest, SavesDuringABuildGiveExactlyOneMoreAfterIt) {
    Script("mark running\r\nawait " + std::to_string(kHangGuardMs) + " " + release + "\r\nout built\r\n");
    TurnOn();
    Save(source);
    ASSERT_TRUE(WaitForMark("running"));
    ASSERT_TRUE(window->buildsAndTools.Running());
    Save(source);
    GiveTheWindowTime();
    Save(source);
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 1);
    EXPECT_TRUE(window->buildsAndTools.Running()) << "a save stopped the build";

    WriteFileBytes(release, "");
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(2));
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 2);
    EXPECT_FALSE(window->buildsAndTools.Running());
}

TEST_F(BuildOnSaveTest, ASaveWhileAModalWindowIsOpenBuildsOnceItHasClosed) {
    Script("out built\r\n");
    TurnOn();
    EnableWindow(window->Handle(), FALSE);  // as a notice or the settings dialog does
    Save(source);
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 0);
    EXPECT_TRUE(desktop.calls.empty());
    EnableWindow(window->Handle(), TRUE);
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(1));
}

TEST_F(BuildOnSaveTest, TheWatchFollowsTheProjectAndSaysOnceWhereItCannotWatch) {
    const std::string other = root + "\\other";
    CreateDirectoryW(Widen(other).c_str(), nullptr);
    const std::string project = other + "\\two.prj";
    WriteFileBytes(other + "\\c.asm", "\tnop\r\n");
    WriteFileBytes(project, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=c.asm\r\n");
    Script("out other built\r\n", other + "\\c.asm");
    TurnOn();
    ASSERT_TRUE(window->projectCommands.Open(project));

    Save(source);  // the old project's source
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 0);
    Save(other + "\\c.asm");
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(1));
    EXPECT_NE(ReadFileBytes(record).find("c.asm"), std::string::npos);

    // A folder that is not there: build on save is said to be paused there, in the status bar,
    // never with a box, until the folder can be watched again.
    desktop.Clear();
    const std::string gone = root + "\\gone";
    window->fileLists.Add(window->fileLists.others, gone + "\\x.inc", false);
    const std::string paused = "保存したらメイク：" + gone + " を監視できません（再試行中）";
    ASSERT_TRUE(PumpMessagesUntil(
        window->Handle(), [&] { return PanelText(window->statusBar, 0) == paused; }, kHangGuardMs));
    CreateDirectoryW(Widen(gone).c_str(), nullptr);
    ASSERT_TRUE(PumpMessagesUntil(
        window->Handle(), [&] { return PanelText(window->statusBar, 0).empty(); }, kHangGuardMs));
    Save(gone + "\\x.inc");
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(2));
    EXPECT_TRUE(desktop.Of("notice").empty());
}

TEST_F(BuildOnSaveTest, TheBuildsOwnFilesRegisteredToBeReadStartNoBuild) {
    // The listing and the product, and a file no plan names that the build writes too.
    for (const char* name : {"a.lst", "a.hex", "a.map"}) {
        WriteFileBytes(prj + "\\" + name, "");
        window->fileLists.Add(window->fileLists.others, prj + "\\" + name, false);
    }
    Script("file .lst listing\r\nfile .map map\r\nout built\r\n");
    TurnOn();
    Save(source);
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(1));
    GiveTheWindowTime();
    GiveTheWindowTime();
    EXPECT_EQ(Runs(), 1) << "the build started the next";
    EXPECT_NE(ReadFileBytes(prj + "\\a.lst").find("listing"), std::string::npos);
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
}

TEST_F(BuildOnSaveTest, ABuildThatCannotStartIsSaidInTheStatusBarAndKeepsTheOutput) {
    Script("out built\r\n");
    TurnOn();
    Save(source);
    ASSERT_NO_FATAL_FAILURE(WaitForRuns(1));
    GiveTheWindowTime();
    desktop.Clear();

    window->settings.assemblerPath = root + "\\none.exe";
    Save(source);
    ASSERT_TRUE(PumpMessagesUntil(
        window->Handle(),
        [&] { return PanelText(window->statusBar, 0) == "保存したらメイク：コンパイラを設定してください"; },
        kHangGuardMs));
    EXPECT_TRUE(desktop.calls.empty()) << desktop.calls[0].kind;
    EXPECT_EQ(PaneTextLines(window->outputPane.pane)[0], "built");
}

// ---- the end of a build behind another window ----

// The user's editor: a window of another thread, as another program's would be (the window's
// own thread cannot take the foreground from it by giving a control the focus).
struct EditorThread {
    HWND window = nullptr;
    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = nullptr;

    static DWORD WINAPI Run(void* param) {
        auto& self = *static_cast<EditorThread*>(param);
        self.window = CreateWindowExW(0, L"STATIC", L"editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetEvent(self.created);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        DestroyWindow(self.window);
        return 0;
    }
    void Start() {
        thread = CreateThread(nullptr, 0, Run, this, 0, &id);
        WaitForSingleObject(created, kHangGuardMs);
    }
    ~EditorThread() {
        if (thread) {
            PostThreadMessageW(id, WM_QUIT, 0, 0);
            WaitForSingleObject(thread, kHangGuardMs);
            CloseHandle(thread);
        }
        CloseHandle(created);
    }
};

class BuildBehindTest : public BuildOnSaveTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BuildOnSaveTest::SetUp());
        window->Show();
        editorThread.Start();
        editor = editorThread.window;
        ASSERT_TRUE(editor);
    }
    // The user brings w to the front; the window has its chance to see it.
    void Activate(HWND w) {
        SetForegroundWindow(w);
        ASSERT_TRUE(PumpMessagesUntil(window->Handle(), [w] { return GetForegroundWindow() == w; }, kHangGuardMs));
        PumpMessagesUntil(window->Handle(), [] { return false; }, 500);
    }
    void Build(const std::string& script) {
        Script(script);
        window->buildsAndTools.OnMake();
        WaitForBuild();
    }

    EditorThread editorThread;
    HWND editor = nullptr;  // the window the user works in meanwhile
};

TEST_F(BuildBehindTest, AFailureFlashesAndTheCaptionSaysHowItEndedUntilTheWindowIsActivated) {
    const std::string caption = kMainWindowCaption;
    ASSERT_NO_FATAL_FAILURE(Activate(editor));
    Build("out a.asm 2 : error one\r\nout a.asm 3 : error two\r\n");
    EXPECT_EQ(window->form.Text(), caption + " - エラー 2 件");
    EXPECT_EQ(desktop.Of("flash").size(), 1u);

    ASSERT_NO_FATAL_FAILURE(Activate(window->Handle()));
    EXPECT_EQ(window->form.Text(), caption);

    // A success behind: the caption says so, nothing flashes.
    ASSERT_NO_FATAL_FAILURE(Activate(editor));
    Build("out fine\r\n");
    EXPECT_EQ(window->form.Text(), caption + " - 成功");
    // A failure without error lines: its exit code.
    Build("out broken\r\nexit 2\r\n");
    EXPECT_EQ(window->form.Text(), caption + " - 失敗");
    EXPECT_EQ(desktop.Of("flash").size(), 2u);

    // In front, the window shows the result itself.
    ASSERT_NO_FATAL_FAILURE(Activate(window->Handle()));
    EXPECT_EQ(window->form.Text(), caption);
    Build("out a.asm 2 : error one\r\n");
    EXPECT_EQ(window->form.Text(), caption);
    EXPECT_EQ(desktop.Of("flash").size(), 2u);
}

TEST_F(BuildBehindTest, ALaterBuildThatDoesNotFailStopsTheFlashing) {
    ASSERT_NO_FATAL_FAILURE(Activate(editor));
    Build("out a.asm 2 : error one\r\n");
    ASSERT_EQ(desktop.Of("flash").size(), 1u);
    EXPECT_TRUE(desktop.Of("unflash").empty());
    // Still failing: it goes on flashing.
    Build("out broken\r\nexit 2\r\n");
    EXPECT_TRUE(desktop.Of("unflash").empty());
    Build("out fine\r\n");
    EXPECT_EQ(desktop.Of("unflash").size(), 1u);
    EXPECT_EQ(window->form.Text(), std::string(kMainWindowCaption) + " - 成功");
    // Nothing flashes any more: another success has nothing to stop.
    Build("out fine\r\n");
    EXPECT_EQ(desktop.Of("unflash").size(), 1u);
}

}  // namespace
