// The main window's shell: creation, layout, the close sequence and the minimum size.
#include "gui_support.h"

#include "platform/app_error.h"
#include "platform/encoding.h"
#include "platform/system_error_win.h"

// Each test builds a real main window with StartWindow, then drives it through direct calls or
// window messages and reads the state of its controls. Message boxes and dialogs end up in the
// shared desktop object, which hands out the queued answers and records each call by kind, so
// answers must be queued before the action that asks. Whatever startup looks for in binDir has to
// be there before StartWindow runs. The close tests call OnCloseQuery directly and read the
// verdict from canClose, with the settings file on disk showing how far the sequence got.
TEST_F(MainWindowTest, CreatesTheMainWindowWithItsCaptionAndLayout) {
    StartWindow();
    EXPECT_EQ(window->form.Text(), " IDE_QUELMAR  Ver.0.23");
    EXPECT_EQ(Narrow(window->settingsPath), binDir + "\\IDE_QUELMAR.ini");
    EXPECT_EQ(window->menuRule.Height(), 3);
    EXPECT_EQ(window->statusBar.Height(), 19);
    EXPECT_EQ(window->columnSplitter.Width(), 5);
    EXPECT_EQ(window->buildsAndTools.panel.Height(), 88);
    EXPECT_EQ(window->fileLists.sources.heading.Height(), 18);
    EXPECT_EQ(window->fileLists.sources.buttons.Height(), 22);
    EXPECT_EQ(window->fileLists.others.buttons.Height(), 23);
    EXPECT_EQ(window->buildsAndTools.makeButton.Text(), "メイク");
    EXPECT_TRUE(window->buildsAndTools.objectRadio.Checked());
    EXPECT_FALSE(window->buildsAndTools.listingRadio.Checked());
    // The output pane takes what the column and the splitter leave.
    EXPECT_EQ(window->outputPane.pane.Left(), window->fileColumn.Width() + 5);
}

TEST_F(MainWindowTest, AssemblerBesideTheProgramWinsOverTheSettings) {
    // Two bytes are enough: the file only has to exist under this name, not be a runnable program.
    WriteFileBytes(binDir + "\\QUELMAR.exe", "MZ");
    StartWindow();
    EXPECT_EQ(window->settings.assemblerPath, binDir + "\\QUELMAR.exe");
}

TEST_F(MainWindowTest, FolderNamedLikeTheAssemblerDoesNotCount) {
    // A directory passes a bare existence test, so this tells "a file is there" from "the name is
    // taken"; the path must stay empty.
    CreateDirectoryW(Widen(binDir + "\\QUELMAR.exe").c_str(), nullptr);
    StartWindow();
    EXPECT_EQ(window->settings.assemblerPath, "");
}

TEST_F(MainWindowTest, AnsweringNoToTheQuitQuestionChangesNothing) {
    StartWindow();
    ChangeProject();
    desktop.answers = {false};
    bool canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    // An assertion, because the next lines index calls[0]. The count also shows that a changed
    // project brings no save question once quitting is refused.
    ASSERT_EQ(desktop.Of("question").size(), 1u);
    EXPECT_EQ(desktop.calls[0].text, "　終了しますか？");
    EXPECT_EQ(desktop.calls[0].caption, " IDE_QUELMAR ");
    EXPECT_FALSE(PathExists(Narrow(window->settingsPath)));
}

TEST_F(MainWindowTest, UnchangedProjectAsksOneQuestionAndWritesTheSettings) {
    StartWindow();
    desktop.answers = {true};
    bool canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(desktop.Of("question").size(), 1u);
    EXPECT_TRUE(PathExists(Narrow(window->settingsPath)));
}

TEST_F(MainWindowTest, ChangedProjectIsOfferedForSavingAndACancelledSaveKeepsTheWindowOpen) {
    StartWindow();
    ChangeProject();
    desktop.answers = {true, true};  // quit, save
    bool canClose = true;
    window->OnCloseQuery(canClose);
    // The cancelled save dialog vetoes the close and leaves the project marked as changed, so the
    // edits can still be saved later.
    EXPECT_FALSE(canClose);
    EXPECT_TRUE(window->project.changed);
    auto q = desktop.Of("question");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].text, "保存しますか？");
    EXPECT_EQ(q[1].caption, "　プロジェクトが変更されています");
    EXPECT_EQ(desktop.Of("save").size(), 1u);  // the save dialog came, and was cancelled
    EXPECT_FALSE(PathExists(Narrow(window->settingsPath)));
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenKeepTheWindowOpen) {
    StartWindow();
    // Replaced after startup, so only the write is affected. The missing parent folder makes it
    // fail with ERROR_PATH_NOT_FOUND, whose text the message must contain.
    window->settingsPath = Widen(root + "\\missing\\IDE_QUELMAR.ini");
    desktop.answers = {true};
    bool canClose = true;
    window->OnCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    auto e = desktop.Of("error");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].text, Narrow(window->settingsPath) + " に書き込めません（" + SystemErrorText(ERROR_PATH_NOT_FOUND) + "）");
}

TEST_F(MainWindowTest, ADragOfTheColumnSplitterEndsWhenTheMouseIsTakenAway) {
    StartWindow();
    window->Show();
    const HWND splitter = window->columnSplitter.Handle();
    RECT r{};
    GetWindowRect(splitter, &r);
    const int width = window->fileColumn.Width();
    const auto moveTo = [&](int dx) {
        // dx is the total distance from the press, not a step, since r is read once before the
        // drag: a drag still alive at moveTo(60) would not stay at width + 20.
        SetCursorPos(r.left + 2 + dx, r.top + 50);
        SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 + dx, 50));
    };
    SetCursorPos(r.left + 2, r.top + 50);
    SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 50));
    moveTo(20);
    ASSERT_EQ(window->fileColumn.Width(), width + 20) << "the drag does not follow the mouse here";

    // Another window takes the mouse; the button comes up elsewhere.
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Taking the capture sends WM_CAPTURECHANGED to the splitter, which never gets a WM_LBUTTONUP
    // here. The later move still carries MK_LBUTTON, so only the lost capture can end the drag.
    SetCapture(other);
    ReleaseCapture();
    DestroyWindow(other);
    moveTo(60);
    EXPECT_EQ(window->fileColumn.Width(), width + 20);
}

TEST_F(MainWindowTest, MinimumSizeAppliesWhenAMoveOrResizeEnds) {
    StartWindow();
    window->form.SetBounds(10, 10, 300, 200);
    // Windows sends this message when the user finishes a move or resize; sent by hand, it makes
    // the 300 by 200 window grow to the minimum.
    EXPECT_EQ(SendMessageW(window->Handle(), WM_EXITSIZEMOVE, 0, 0), 0);
    RECT rc;
    GetWindowRect(window->Handle(), &rc);
    EXPECT_EQ(rc.right - rc.left, 400);
    // The minimum height follows the current panel heights plus 140 instead of being a fixed
    // number.
    EXPECT_EQ(rc.bottom - rc.top, window->buildsAndTools.panel.Height() + window->fileLists.sources.panel.Height() + 140);
    EXPECT_GE(window->outputPane.pane.Width(), 150);
}

TEST_F(MainWindowTest, ErrorsRaisedInHandlersGoToTheErrorBox) {
    StartWindow();
    window->buildsAndTools.makeButton.onClick = [] { throw AppError("失敗"); };
    // BM_CLICK is sent, not posted, so the handler has thrown and the error is recorded before the
    // next line.
    SendMessageW(window->buildsAndTools.makeButton.Handle(), BM_CLICK, 0, 0);
    auto e = desktop.Of("error");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].text, "失敗");
}

TEST_F(MainWindowTest, KeysPressedInAnyControlReachTheWindowFirst) {
    StartWindow();
    std::vector<std::pair<UINT, bool>> seen;
    window->form.onKeyPreview = [&](const KeyEvent& key) {
        seen.emplace_back(key.virtualKey, key.target == window->outputPane.pane.Handle());
        return key.virtualKey == VK_F4;  // taken; any other key goes on to the control
    };
    // Posted because the message loop has to see the keys: SendMessage would go straight to the
    // control's window procedure.
    PostMessageW(window->outputPane.pane.Handle(), WM_KEYDOWN, VK_F4, 0);
    PostMessageW(window->fileLists.sources.list.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, bool>>{{VK_F4, true}, {VK_ESCAPE, false}}));
}
