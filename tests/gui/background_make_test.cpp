// A build in the background: the window answers while the assembler runs, the make button
// and Esc stop it (with everything it started), closing asks first, and the products of a
// source given by bare name are those in the project folder.
#include "stand_in_assembler.h"

#include <richedit.h>

#include <string>
#include <vector>

#include "output/pane_lines.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/paths.h"

namespace {

std::vector<std::wstring> PaneLines(const RichEdit& pane) {
    const std::wstring text = pane.TextW();
    std::vector<std::wstring> lines;
    for (const PaneLine& l : SplitPaneLines(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size())))
        lines.push_back(text.substr(l.start, l.length));
    return lines;
}

// The texts of the menu bar's items that can be chosen.
std::vector<std::string> ChoosableMenuItems(const Menu& menuBar) {
    std::vector<std::string> texts;
    for (int id : menuBar.ItemIds()) {
        if (!menuBar.ItemEnabled(id)) continue;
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
    bool answered = false;
    DWORD took = 0;
    bool done = false;
};

DWORD WINAPI SendFromOtherThread(void* param) {
    auto& sent = *static_cast<SentMessage*>(param);
    const DWORD start = GetTickCount();
    DWORD_PTR result = 0;
    sent.answered = SendMessageTimeoutW(sent.window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
    sent.took = GetTickCount() - start;
    sent.done = true;
    return 0;
}

class BackgroundMakeTest : public StandInAssemblerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StandInAssemblerTest::SetUp());
        window->settings.echoAssemblerCommand = false;
        window->settings.renameObjToHex = true;
    }
    void TearDown() override {
        for (HANDLE h : processes) CloseHandle(h);
        StandInAssemblerTest::TearDown();
    }

    // Starts a build whose script writes "mark running" and waits for that mark; keeps handles
    // of the stand-in and of the child it started.
    void StartAndWaitForMark() {
        DeleteFileW(Widen(record).c_str());
        window->makeCommand.OnMake();
        ASSERT_TRUE(window->makeCommand.Busy());
        const bool marked = PumpMessagesUntil(
            window->Handle(), [this] { return ReadFileBytes(record).find("mark=running") != std::string::npos; }, 30000);
        ASSERT_TRUE(marked) << ReadFileBytes(record);
        std::vector<DWORD> ids = RecordedNumbers(record, "pid");
        for (DWORD child : RecordedNumbers(record, "child")) ids.push_back(child);
        for (DWORD id : ids) {
            HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, id);
            ASSERT_TRUE(h) << "process " << id;
            processes.push_back(h);
        }
    }

    // Every process of the build has ended within `limit` ms from `since`.
    void ExpectProcessesGone(DWORD since, DWORD limit) {
        for (HANDLE h : processes) {
            const DWORD spent = GetTickCount() - since;
            EXPECT_EQ(WaitForSingleObject(h, spent < limit ? limit - spent : 0), WAIT_OBJECT_0);
        }
    }

    void ExpectIdleWithCommands() {
        EXPECT_FALSE(window->makeCommand.Busy());
        EXPECT_EQ(window->makeCommand.makeButton.Text(), "メイク");
        EXPECT_EQ(window->statusBar.PanelText(0), "");
        EXPECT_TRUE(window->fileLists.sources.registerButton.Enabled());
        EXPECT_TRUE(window->fileLists.others.removeButton.Enabled());
        EXPECT_TRUE(window->makeCommand.listingRadio.Enabled());
        EXPECT_EQ(ChoosableMenuItems(window->menuBar).size(), window->menuBar.ItemIds().size());
    }

    std::vector<HANDLE> processes;
};

TEST_F(BackgroundMakeTest, TheWindowAnswersWhileTheAssemblerRunsAndShowsThatItWorks) {
    Script("out started\r\nmark running\r\nsleep 3000\r\nout done\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
    EXPECT_EQ(window->statusBar.PanelText(0), "コンパイル中．．．");
    EXPECT_EQ(window->makeCommand.makeButton.Text(), "中止");
    EXPECT_TRUE(window->makeCommand.makeButton.Enabled());
    // What the build uses or where its output goes cannot change meanwhile.
    for (FileLists::View* view : {&window->fileLists.sources, &window->fileLists.others}) {
        EXPECT_FALSE(view->registerButton.Enabled());
        EXPECT_FALSE(view->removeButton.Enabled());
    }
    EXPECT_FALSE(window->fileLists.ChangesAllowed());
    EXPECT_FALSE(window->makeCommand.objectRadio.Enabled());
    EXPECT_FALSE(window->makeCommand.listingRadio.Enabled());
    EXPECT_EQ(ChoosableMenuItems(window->menuBar), std::vector<std::string>{"終了 (&E)"});

    SentMessage sent{window->Handle()};
    HANDLE sender = CreateThread(nullptr, 0, SendFromOtherThread, &sent, 0, nullptr);
    ASSERT_TRUE(sender);
    PumpMessagesUntil(window->Handle(), [&sent] { return sent.done; }, 5000);
    WaitForSingleObject(sender, 5000);
    CloseHandle(sender);
    EXPECT_TRUE(sent.answered);
    EXPECT_LT(sent.took, 200u);
    EXPECT_TRUE(window->makeCommand.Busy());  // the answer came during the build

    WaitForBuild();
    const std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"started", L"done", L""}));
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
    ExpectIdleWithCommands();
}

TEST_F(BackgroundMakeTest, StoppingEndsTheAssemblerAndWhatItStartedAndShowsTheOutputSoFar) {
    struct Case {
        const char* name;
        bool byEsc;
        std::string script;
        std::vector<std::wstring> lines;
    };
    const std::string errorLine = "a.asm 2 : error before the stop";
    const Case cases[] = {
        {"button, never ends", false, "out before\r\nout " + errorLine + "\r\nmark running\r\nsleep 600000\r\n",
         {L"before", Widen(errorLine), Widen("中止しました")}},
        {"Esc, never ends", true, "out before\r\nout " + errorLine + "\r\nmark running\r\nsleep 600000\r\n",
         {L"before", Widen(errorLine), Widen("中止しました")}},
        // The stand-in itself ends; the process it started keeps the output open.
        {"button, child holds the output", false, "out " + errorLine + "\r\nchild 600000\r\nerr on standard error\r\nmark running\r\n",
         {Widen(errorLine), L"on standard error", Widen("中止しました")}},
        {"Esc, child holds the output", true, "out " + errorLine + "\r\nchild 600000\r\nmark running\r\n",
         {Widen(errorLine), Widen("中止しました")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.Clear();
        WriteFileBytes(prj + "\\a.hex", "OLD HEX");
        Script(c.script);
        ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());
        ASSERT_EQ(processes.size(), c.script.find("child") != std::string::npos ? 2u : 1u);

        const DWORD stopped = GetTickCount();
        if (c.byEsc) {
            PostMessageW(window->fileLists.others.list.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            SendMessageW(window->makeCommand.makeButton.Handle(), BM_CLICK, 0, 0);
        }
        WaitForBuild();
        EXPECT_LT(GetTickCount() - stopped, 1000u);
        ExpectProcessesGone(stopped, 1000);
        for (HANDLE h : processes) CloseHandle(h);
        processes.clear();

        std::vector<std::wstring> lines = PaneLines(window->outputPane.pane);
        EXPECT_EQ(lines, c.lines);
        // The error line is marked as in any build: the first one is selected.
        CHARRANGE sel{};
        SendMessageW(window->outputPane.pane.Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
        const long errorStart = window->outputPane.pane.LineIndex(c.lines[0] == L"before" ? 1 : 0);
        EXPECT_EQ(sel.cpMin, errorStart);
        EXPECT_EQ(sel.cpMax, errorStart + static_cast<long>(errorLine.size()));
        // The object the stand-in wrote is not renamed; the stale one was deleted at the start.
        EXPECT_TRUE(PathExists(prj + "\\a.obj"));
        EXPECT_FALSE(PathExists(prj + "\\a.hex"));
        EXPECT_TRUE(desktop.Of("beep").empty());
        ExpectIdleWithCommands();
    }

    // The next build works as ever.
    desktop.Clear();
    Script("out again\r\n");
    window->makeCommand.OnMake();
    WaitForBuild();
    EXPECT_EQ(PaneLines(window->outputPane.pane), (std::vector<std::wstring>{L"again", L""}));
    EXPECT_TRUE(PathExists(prj + "\\a.hex"));
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
}

TEST_F(BackgroundMakeTest, ClosingDuringABuildAsksAndOnlyYesStopsIt) {
    Script("out before\r\nmark running\r\nsleep 600000\r\n");
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForMark());

    bool canClose = true;
    window->OnCloseQuery(canClose);  // no answer given: No
    EXPECT_FALSE(canClose);
    EXPECT_TRUE(window->makeCommand.Busy());
    EXPECT_EQ(WaitForSingleObject(processes[0], 0), static_cast<DWORD>(WAIT_TIMEOUT));

    desktop.Clear();
    window->project.changed = true;
    desktop.answers = {true, false};  // quit, then do not save the project
    const DWORD stopped = GetTickCount();
    canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(desktop.Of("error").empty());
    EXPECT_FALSE(window->makeCommand.Busy());
    ExpectProcessesGone(stopped, 1000);
    const auto questions = desktop.Of("question");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "　終了しますか？");
    EXPECT_EQ(questions[1].text, "保存しますか？");
    EXPECT_TRUE(PathExists(binDir + "\\IDE_QUELMAR.ini"));
    EXPECT_EQ(PaneLines(window->outputPane.pane).back(), Widen("中止しました"));
}

TEST_F(BackgroundMakeTest, ABareSourceNameMeansTheFileInTheProjectFolderWhereverTheCurrentFolderIs) {
    const std::string elsewhere = root + "\\elsewhere";
    CreateDirectoryW(Widen(elsewhere).c_str(), nullptr);
    WriteFileBytes(elsewhere + "\\a.obj", "SAME NAME, OTHER FOLDER");
    WriteFileBytes(elsewhere + "\\a.hex", "SAME NAME, OTHER FOLDER");
    WriteFileBytes(elsewhere + "\\inc.h", "");
    WriteFileBytes(prj + "\\a.hex", "OLD HEX");
    window->project.sources.Clear();
    window->fileLists.ShowProject();
    window->fileLists.Add(window->fileLists.sources, "a.asm", false);
    // Registering a file from elsewhere moves the current folder, as the real dialog does.
    desktop.onOpenDialog = [&] { SetCurrentDirectoryW(Widen(elsewhere).c_str()); };
    desktop.files = {elsewhere + "\\inc.h"};
    window->fileLists.OnRegisterOther();
    ASSERT_EQ(CurrentDir(), elsewhere);
    Script("out built\r\n");

    window->makeCommand.OnMake();
    WaitForBuild();
    EXPECT_EQ(PaneLines(window->outputPane.pane)[0], L"built");
    EXPECT_EQ(ReadFileBytes(elsewhere + "\\a.obj"), "SAME NAME, OTHER FOLDER");
    EXPECT_EQ(ReadFileBytes(elsewhere + "\\a.hex"), "SAME NAME, OTHER FOLDER");
    EXPECT_FALSE(PathExists(prj + "\\a.obj"));
    EXPECT_EQ(ReadFileBytes(prj + "\\a.hex").rfind(":10000000", 0), 0u);
}

}  // namespace
