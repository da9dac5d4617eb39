// The settings file and the settings dialog.
#include <richedit.h>

#include <algorithm>

#include "gui_support.h"

#include "platform/desktop_win.h"
#include "platform/encoding.h"
#include "platform/system_error_win.h"

namespace {

// What a message box of this thread saw while it was open, looked at by a timer in its own
// loop, which then closes it.
struct OpenBox {
    HWND watched = nullptr;  // the window the box should hold up
    HWND owner = nullptr;    // the box's owner
    // Starts as true so that a box that was never looked at fails the check that the window was
    // held up.
    bool watchedEnabled = true;
};
// Global because a timer callback gets no argument through which a pointer to it could travel.
OpenBox g_openBox;

// Called by EnumThreadWindows for the top-level windows of the thread until it returns FALSE.
// #32770 is the system's dialog class, which message boxes use; the match is by class and
// visibility alone, so another visible window of that class on this thread could be taken for the
// box.
BOOL CALLBACK FindMessageBox(HWND w, LPARAM found) {
    // A longer class name is cut to 15 characters, which still cannot equal the six of #32770.
    wchar_t name[16]{};
    GetClassNameW(w, name, 16);
    if (!IsWindowVisible(w) || std::wstring(name) != L"#32770") return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

// Runs inside the message box's own modal loop, which dispatches the timer message while the code
// that raised the box is blocked. The two results must be read before EndDialog, since closing the
// box enables its owner again.
void CALLBACK LookAtTheBoxAndCloseIt(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&box));
    // The timer stays alive here, so the look is repeated at the next tick.
    if (!box) return;  // not open yet
    // A thread timer has no window, so it is identified by the id passed in. It is stopped before
    // the box closes, or it would tick on into the next box of the test.
    KillTimer(nullptr, timer);
    g_openBox.owner = GetWindow(box, GW_OWNER);
    g_openBox.watchedEnabled = IsWindowEnabled(g_openBox.watched) != FALSE;
    // The raising lambdas drop the answer, so one button id serves for the notice, the error and
    // the question alike.
    EndDialog(box, IDNO);
}

}  // namespace

// Raises real message boxes, not recorded ones, because ownership and the disabling of the owner
// are the work of Windows itself. A timer started before each box inspects and closes it, so the
// test needs no user.
TEST_F(MainWindowTest, ABoxRaisedInsideTheSettingsDialogIsOwnedByItAndHoldsItUp) {
    StartWindow();
    window->Show();
    SettingsDialog& dialog = window->CreatedSettingsDialog();
    Win32Desktop real;
    // The main window is the registered owner, so the ownership checks below pass only if the box
    // goes to the active dialog instead.
    real.SetOwner(window->Handle());
    // As while the dialog runs: the main window disabled, the dialog in front.
    EnableWindow(window->Handle(), FALSE);
    dialog.form.ShowWithFirstControlFocused();
    SetActiveWindow(dialog.form.Handle());
    // A precondition for the rest: without activation of the dialog, the boxes would not be raised
    // in the situation under test.
    ASSERT_EQ(GetActiveWindow(), dialog.form.Handle());

    const struct {
        const char* kind;
        std::function<void()> raise;
    } boxes[] = {
        {"notice", [&real] { real.Notice("お知らせ"); }},
        {"error", [&real] { real.ErrorBox("エラー"); }},
        {"question", [&real] { real.Question("質問", "題"); }},
    };
    for (const auto& box : boxes) {
        // Clears the previous box's result, which would otherwise satisfy the checks even if the
        // new box was never seen.
        g_openBox = {};
        g_openBox.watched = dialog.form.Handle();
        // Must come before the raise, which blocks until the box is closed. With no window given,
        // the id 0 is ignored and Windows makes a new one, which the callback receives.
        SetTimer(nullptr, 0, 20, LookAtTheBoxAndCloseIt);
        box.raise();
        // Owned by the main window, the box would leave the dialog's OK to be pressed again.
        EXPECT_EQ(g_openBox.owner, dialog.form.Handle()) << box.kind;
        EXPECT_FALSE(g_openBox.watchedEnabled) << box.kind;
        // Once the box is gone the dialog must take input again, or it could no longer be closed
        // by hand.
        EXPECT_TRUE(IsWindowEnabled(dialog.form.Handle())) << box.kind;
    }

    // The dialog goes as on OK: the main window is enabled by then, to take the activation.
    dialog.form.CloseNow();
    EXPECT_FALSE(IsWindowVisible(dialog.form.Handle()));
    // The test disabled the main window by hand and does not enable it itself, so the closing has
    // to do it.
    EXPECT_TRUE(IsWindowEnabled(window->Handle()));
}

// Starts with no settings file, checks the defaults in the live window, then closes it and
// compares the written file byte for byte. A changed default, key name, key order or line end
// therefore fails here.
TEST_F(MainWindowTest, WithoutASettingsFileTheDefaultsAreUsedAndWrittenInOrder) {
    StartWindow();
    RECT rc = WindowRect(window->Handle());
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right - rc.left, 600);
    EXPECT_EQ(rc.bottom - rc.top, 380);
    // The designed 131, or wider where the captions need it; the stored width stays 131.
    EXPECT_EQ(window->fileColumn.Width(), std::max(131, window->MinimumColumnWidth()));
    // The last term is the stored SHeight, 20 by default; the next test stores 33 and expects 18 +
    // 22 + 33.
    EXPECT_EQ(window->fileLists.sources.panel.Height(), 18 + 22 + 20);
    // The file stores colours as one decimal number with red in the lowest byte: green 64 is 64 *
    // 256 = 16384, the BColor expected below.
    EXPECT_EQ(window->outputPane.pane.BackColor(), RGB(0, 64, 0));
    const FontChoice& font = window->outputPane.pane.PaneFont();
    EXPECT_EQ(font.face, "ＭＳ ゴシック");
    EXPECT_EQ(font.sizePoints, 10);
    // White, 0xFFFFFF, is the 16777215 expected as Color in the file.
    EXPECT_EQ(font.color, 0xFFFFFFu);
    EXPECT_EQ(font.pitch, FIXED_PITCH);
    EXPECT_FALSE(font.bold || font.italic || font.underline || font.strikeOut);
    EXPECT_EQ(window->settings.listFontSize, 9);
    EXPECT_EQ(window->settings.editorArgs, "%F");
    EXPECT_TRUE(window->settings.renameObjToHex);
    EXPECT_FALSE(window->settings.hidemaruLineNumbers || window->settings.quoteWholeEditorArgs || window->settings.echoAssemblerCommand || window->settings.listFileNamesOnly);
    EXPECT_EQ(window->project.file, "");
    EXPECT_EQ(window->project.workFolder, "");
    EXPECT_EQ(PanelText(window->statusBar, 1), "");

    // Closing the main window is what writes the settings file, so the file is read only after it.
    ASSERT_TRUE(CloseMainWindow(desktop, *window));
    const std::string expected = "[Position]\r\nTop=" + std::to_string(rc.top) + "\r\nLeft=" + std::to_string(rc.left) +
                                 "\r\n"
                                 "Width=600\r\nHeight=380\r\nSHeight=20\r\nSWidth=131\r\n"
                                 "[Font]\r\nBColor=16384\r\nName=ＭＳ ゴシック\r\nColor=16777215\r\nSize=10\r\n"
                                 "Bold=0\r\nItalic=0\r\nUnderline=0\r\nStrikeOut=0\r\nSizeLB=9\r\n"
                                 "[Setting]\r\nCompilerPath=\r\nEditorPath=\r\nEditorArg=%F\r\nHideFlag=0\r\n"
                                 "MifesFlag=0\r\nObjConv=1\r\nDspCmdLine=0\r\nDspFnamOnly=0\r\nProjectFile=\r\n";
    EXPECT_EQ(ReadFileBytes(Ini(binDir)), expected);
}

// Loads a file with unusual but accepted values, checks what they become, and then checks that
// closing writes the cleaned values into the existing file while its comment, key order and
// foreign section survive.
TEST_F(MainWindowTest, EdgeValuesOfTheSettingsFileLoadAndAreWrittenBack) {
    // Numbers may be hexadecimal: Size 0x1F is 31, and BColor 0xFF0000 is 16711680, the decimal
    // form in which it is written back. Bold=2 counts as true and returns as 1.
    WriteFileBytes(Ini(binDir),
                   "; kept\r\n[Position]\r\nTop=-8\r\nLeft=-8\r\nWidth=700\r\nHeight=500\r\nSHeight=33\r\nSWidth=150\r\n"
                   "[Font]\r\nSize=0x1F\r\nBold=2\r\nColor=255\r\nBColor=0xFF0000\r\n"
                   "[Setting]\r\nHideFlag=1\r\nMifesFlag=1\r\nEditorArg=/k%L \"%F\"\r\n[Mine]\r\nx=1\r\n");
    StartWindow();
    RECT rc = WindowRect(window->Handle());
    EXPECT_EQ(rc.left, 0);  // negative edges become 0, the size stays
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right - rc.left, 700);
    EXPECT_EQ(rc.bottom - rc.top, 500);
    // Edges of -8 are typical of a maximized window, but they must not make this one open
    // maximized.
    EXPECT_FALSE(IsZoomed(window->Handle()));
    EXPECT_EQ(window->fileColumn.Width(), 150);
    EXPECT_EQ(window->fileLists.sources.panel.Height(), 18 + 22 + 33);
    // Blue, not red: a Windows colour value keeps red in the lowest byte and blue in the third, so
    // 0xFF0000 is RGB(0, 0, 255).
    EXPECT_EQ(window->outputPane.pane.BackColor(), RGB(0, 0, 255));
    const FontChoice& font = window->outputPane.pane.PaneFont();
    EXPECT_EQ(font.sizePoints, 31);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(font.color, 255u);
    EXPECT_EQ(font.pitch, FIXED_PITCH);
    EXPECT_TRUE(window->settings.hidemaruLineNumbers);
    EXPECT_TRUE(window->settings.quoteWholeEditorArgs);
    EXPECT_EQ(window->settings.editorArgs, "/k%L \"%F\"");

    // Both launch flags: the dialog shows the Mifes mode, and its first close keeps only that.
    int page = -1;
    // The script plays the user while the dialog is open. It has to close the dialog itself, and
    // its findings are checked after OnShowSettings returns.
    desktop.modalScript = [&] {
        EXPECT_TRUE(window->settingsDialog.mifesRadio.Checked());
        EXPECT_FALSE(window->settingsDialog.hidemaruRadio.Checked());
        EXPECT_FALSE(window->settingsDialog.standardRadio.Checked());
        page = ActivePage(window->settingsDialog.pages);
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    EXPECT_EQ(page, 0);
    // Loaded as true above; the three buttons can express just one mode, so applying them clears
    // the flag of the mode not shown.
    EXPECT_FALSE(window->settings.hidemaruLineNumbers);
    EXPECT_TRUE(window->settings.quoteWholeEditorArgs);

    ASSERT_TRUE(CloseMainWindow(desktop, *window));
    const std::string text = ReadFileBytes(Ini(binDir));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the given part. What follows BColor is left open here and checked by
    // the searches below.
    EXPECT_EQ(text.rfind("; kept\r\n[Position]\r\nTop=0\r\nLeft=0\r\nWidth=700\r\nHeight=500\r\nSHeight=33\r\n"
                         "SWidth=150\r\n[Font]\r\nSize=31\r\nBold=1\r\nColor=255\r\nBColor=16711680\r\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("HideFlag=0\r\nMifesFlag=1\r\nEditorArg=/k%L \"%F\"\r\n"), std::string::npos) << text;
    // A section the program does not use belongs to the user and must outlive the rewrite.
    EXPECT_NE(text.find("[Mine]\r\nx=1\r\n"), std::string::npos) << text;
}

// Restarts the window once per stored position on a screen of fixed size and compares the
// resulting rectangle. The cases come in pairs around the limit, one pixel apart, so that an
// off-by-one in the comparison shows.
TEST_F(MainWindowTest, OnlyAStoredCornerOffTheScreenCentresTheWindow) {
    struct Case {
        int left, top, width, height;
        // A centred corner lies at half of what the window leaves of the screen: (1024 - 600) / 2
        // = 212 and (768 - 380) / 2 = 194. For the oversized window, cut to 1024 by 738, it is 0
        // and (768 - 738) / 2 = 15. A negative edge alone does not centre the window: -30 becomes
        // 0 and the top stays 40.
        int expectedLeft, expectedTop;
        int expectedWidth = 0, expectedHeight = 0;  // 0: as stored
    };
    // A 1024 by 768 screen: the corner may lie up to 70 pixels inside its right and bottom edges.
    const Case cases[] = {
        {954, 100, 600, 380, 954, 100},   // screen width - 70: stays
        {955, 100, 600, 380, 212, 194},   // one pixel more: centred
        {100, 698, 600, 380, 100, 698},
        {100, 699, 600, 380, 212, 194},
        // Fitted to the 1024 by 738 work area first, then centred on the screen.
        {2000, -5, 1200, 900, 0, 15, 1024, 738},
        {-30, 40, 600, 380, 0, 40},
    };
    // Set before the first window starts, because the placement under test happens during the
    // start.
    desktop.screenWidth = 1024;
    desktop.screenHeight = 768;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        WriteFileBytes(Ini(binDir), "[Position]\r\nLeft=" + std::to_string(c.left) + "\r\nTop=" + std::to_string(c.top) +
                                        "\r\nWidth=" + std::to_string(c.width) +
                                        "\r\nHeight=" + std::to_string(c.height) + "\r\n");
        // The stored position takes effect at a start, so every case needs a new window; the old
        // one is destroyed first.
        window.reset();
        StartWindow();
        RECT rc = WindowRect(window->Handle());
        EXPECT_EQ(rc.left, c.expectedLeft);
        EXPECT_EQ(rc.top, c.expectedTop);
        EXPECT_EQ(rc.right - rc.left, c.expectedWidth ? c.expectedWidth : c.width);
        EXPECT_EQ(rc.bottom - rc.top, c.expectedHeight ? c.expectedHeight : c.height);
    }
}

// Checks the three sources of the work folder in their order: the stored project, a project in the
// special folder, and neither. The project name, its folder, the process's current directory and
// the status bar must agree each time.
TEST_F(MainWindowTest, WorkFolderBecomesTheCurrentDirectory) {
    const std::string projects = root + "\\work";
    const std::string special = root + "\\@PRJ00";
    // Only the folder is made, since it has to exist to become the current directory. The test
    // writes no 表示.prj into it, so the stored name is taken over even though the test supplies no
    // such file.
    CreateDirectoryW(Widen(projects).c_str(), nullptr);
    struct Case {
        std::string stored;       // "ProjectFile" of the settings file
        bool specialProject;      // the special folder beside the program's folder holds one
        std::string projectFile;  // what loading gives
        std::string projectDir;
        std::string currentDir;
    };
    const Case cases[] = {
        // A stored project wins: the special folder is looked at only without one.
        {projects + "\\表示.prj", true, projects + "\\表示.prj", projects, projects},
        {"", true, special + "\\special.prj", special, special},
        // Nothing found: the search left the program's folder as the current directory.
        {"", false, "", "", binDir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + (c.specialProject ? " special" : ""));
        // Sets up or removes the special project for each case, or the one written for the second
        // case would still be found in the third.
        if (c.specialProject) WriteFileBytes(special + "\\special.prj", "[QUELMAR_Prj]\r\n");
        else DeleteFileW(Widen(special + "\\special.prj").c_str());
        WriteFileBytes(Ini(binDir), "[Setting]\r\nProjectFile=" + c.stored + "\r\n");
        // The root is not the expected result of any case, so a current directory left over from
        // the case before cannot pass for a right one.
        SetCurrentDirectoryW(Widen(root).c_str());
        window.reset();
        StartWindow();
        EXPECT_EQ(window->project.file, c.projectFile);
        EXPECT_EQ(window->project.workFolder, c.projectDir);
        EXPECT_EQ(CurrentDir(), c.currentDir);
        EXPECT_EQ(PanelText(window->statusBar, 1), c.projectFile);
    }
}

// Makes the save at closing fail and checks three things: the user is told with the system's
// reason, the old file is untouched, and the folder holds nothing else.
TEST_F(MainWindowTest, UnwritableSettingsFileKeepsItsOldContent) {
    const std::string old = "; mine\r\n[Setting]\r\nEditorArg=%F\r\n";
    WriteFileBytes(Ini(binDir), old);
    // The read-only attribute still lets the file be loaded at the start but makes replacing it
    // fail with access denied, the error whose text the message has to carry.
    SetFileAttributesW(Widen(Ini(binDir)).c_str(), FILE_ATTRIBUTE_READONLY);
    StartWindow();
    // A failed save is reported to the caller as false, where the other tests here get true.
    EXPECT_FALSE(CloseMainWindow(desktop, *window));
    auto errors = desktop.Of("error");
    // An assertion, because the next line reads the first element, which an empty list does not
    // have.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, Ini(binDir) + " に書き込めません（" + SystemErrorText(ERROR_ACCESS_DENIED) + "）");
    EXPECT_EQ(ReadFileBytes(Ini(binDir)), old);
    // No temporary file is left beside it.
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(Widen(binDir + "\\*").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> names;
    do {
        // Skips the entries for the folder itself and its parent, which FindNextFileW also
        // returns.
        if (fd.cFileName[0] != L'.') names.push_back(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    EXPECT_EQ(names, std::vector<std::wstring>{L"IDE_QUELMAR.ini"});
}

// ---- the settings dialog ----

TEST_F(MainWindowTest, SettingsDialogHasItsFrameControlsAndTexts) {
    StartWindow();
    SettingsDialog& d = window->CreatedSettingsDialog();
    EXPECT_EQ(d.form.Text(), "　共通設定");
    LONG_PTR style = GetWindowLongPtrW(d.form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    // Without a system menu the caption has no close button either.
    EXPECT_FALSE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_EQ(GetWindow(d.form.Handle(), GW_OWNER), window->Handle());
    RECT client{};
    GetClientRect(d.form.Handle(), &client);
    // The client area is compared, not the window, because caption and frame sizes vary with the
    // Windows theme.
    EXPECT_EQ(client.right, 492);
    EXPECT_EQ(client.bottom, 281);
    // The dialog's font, as the controls that take it show it (a top-level window keeps none).
    EXPECT_EQ(FontOf(d.okButton).lfHeight, -12);
    EXPECT_EQ(Narrow(FontOf(d.okButton).lfFaceName), "ＭＳ Ｐゴシック");
    EXPECT_EQ(Narrow(FontOf(d.editorPathEdit).lfFaceName), "ＭＳ ゴシック");
    EXPECT_EQ(Narrow(FontOf(d.templateHint).lfFaceName), "ＭＳ ゴシック");

    EXPECT_EQ(d.templateHint.Text(),
              "エディタの起動オプション\r\n"
              "　　%F　：置き換えるファイル名\r\n"
              "　　%L　：初期移動する行番号\r\n"
              "・Terapad ： [/jl=%L %F]    ・Mifes   ： [%F+%L] または [%F(%L)]\r\n"
              "・K2Editor： [%F /j%L]      ・EmEditor： [/l %L %F]\r\n"
              "・MKEditor： [/JL %L %F]    ・秀丸    ： [/k%L %F]");
    // An edit control and not a label, so the sample options can be selected and copied but not
    // changed.
    EXPECT_TRUE(GetWindowLongPtrW(d.templateHint.Handle(), GWL_STYLE) & ES_READONLY);

    // Positions count from the parent control, not from the dialog: the radio buttons at 8, 16 to
    // 8, 48 lie inside the launch mode group, whose size is 297 by 73.
    struct Placed {
        const Control& c;
        std::string caption;
        int x, y, w, h;
    };
    const Placed placed[] = {
        {d.browseEditorButton, "使用するエディタ", 0, 8, 121, 25},
        {d.editorPathEdit, "", 0, 32, 473, 20},
        {d.editorArgsLabel, " 起動オプション", 2, 168, 119, 16},
        {d.editorArgsEdit, "", 0, 184, 121, 20},
        {d.launchModeGroup, "起動方法", 176, 165, 297, 73},
        {d.standardRadio, "標準 （ファイル名のみを \"\" で括る）", 8, 16, 281, 17},
        {d.hidemaruRadio, "秀丸 （ファイル名のみを \"\" で括り、行番号を -1）", 8, 32, 281, 17},
        {d.mifesRadio, "Mifes（コマンドライン全体を \"\" で括る）", 8, 48, 281, 17},
        {d.browseAssemblerButton, "コンパイラ（QUELMAR.exe）のパス", 0, 8, 193, 25},
        {d.assemblerPathEdit, "", 0, 32, 473, 20},
        {d.okButton, "OK", 400, 27, 75, 25},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.caption);
        // An empty caption marks an edit field, whose text is a setting and is not compared here.
        if (!p.caption.empty()) {
            EXPECT_EQ(p.c.Text(), p.caption);
        }
        EXPECT_EQ(p.c.Left(), p.x);
        EXPECT_EQ(p.c.Top(), p.y);
        EXPECT_EQ(p.c.Width(), p.w);
        EXPECT_EQ(p.c.Height(), p.h);
    }
    EXPECT_EQ(d.renameObjCheck.Text(), "OBJ -> HEX に変換 （リネーム）");
    EXPECT_EQ(d.echoCommandCheck.Text(), "結果表示枠にコンパイラ起動コマンドラインを表示");
    EXPECT_EQ(d.fileNamesOnlyCheck.Text(), "ファイル登録枠にファイル名だけを表示");
    EXPECT_EQ(d.echoCommandCheck.Top() - d.renameObjCheck.Top(), 24);
    // With 3 pixels on the left and a width of 486 the pages end at 489, which leaves the same 3
    // pixels of the 492 on the right.
    EXPECT_EQ(d.pages.Left(), 3);
    EXPECT_EQ(d.pages.Top(), 2);
    EXPECT_EQ(d.pages.Width(), 486);
    EXPECT_EQ(d.pages.Height(), 271);

    // Enter presses the OK button, which closes the dialog.
    desktop.modalScript = [&] {
        d.editorPathEdit.SetFocus();
        EXPECT_TRUE(d.editorPathEdit.Focused());
        d.editorPathEdit.SetText("C:\\ed\\typed.exe");
        // A hand-made key press given to IsDialogMessageW, which a dialog's message loop calls. It
        // turns Enter in a single-line edit into a press of the default button, so the focus has
        // to be in the edit and not on a button.
        MSG msg{d.editorPathEdit.Handle(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(d.form.Handle(), &msg));
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    EXPECT_FALSE(IsWindowVisible(d.form.Handle()));
    // Shows that Enter took the full OK path: the typed text was applied, not merely the dialog
    // hidden.
    EXPECT_EQ(window->settings.editorPath, "C:\\ed\\typed.exe");
}

// Opens the dialog twice with the same script and records what each opening shows, so the second
// round reveals what was carried over from the first.
TEST_F(MainWindowTest, SettingsDialogOpensBesideTheMainWindowOnTheMenusPage) {
    StartWindow();
    window->form.SetBounds(100, 50, 600, 380);
    std::vector<int> pages;
    std::vector<std::string> edit4Seen;
    desktop.modalScript = [&] {
        EXPECT_TRUE(IsWindowVisible(window->settingsDialog.form.Handle()));
        RECT rc = WindowRect(window->settingsDialog.form.Handle());
        // For a main window at 100, 50 this is 140 pixels to the right and 48 down.
        EXPECT_EQ(rc.left, 240);
        EXPECT_EQ(rc.top, 98);
        pages.push_back(ActivePage(window->settingsDialog.pages));
        edit4Seen.push_back(window->settingsDialog.assemblerPathEdit.Text());
        // The switch must not influence the next opening, which has to show the page asked for,
        // number 2, and not the page left open.
        window->settingsDialog.pages.SetActivePage(0);  // the user switches pages
        window->settingsDialog.assemblerPathEdit.SetText("C:\\as\\QUELMAR.exe");
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::AssemblerPage);
    // Closing the dialog hands the keyboard focus to the output pane.
    EXPECT_TRUE(window->outputPane.pane.Focused());
    window->OnShowSettings(SettingsDialog::OtherPage);
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    // The controls are not reloaded at an opening: they keep what the last close applied.
    EXPECT_EQ(edit4Seen, (std::vector<std::string>{"", "C:\\as\\QUELMAR.exe"}));
    EXPECT_EQ(desktop.Of("modal").size(), 2u);
}

// Changes controls on several pages and then closes with WM_CLOSE instead of OK. There is no
// cancelling: the changes have to reach the settings in the same way.
TEST_F(MainWindowTest, EveryCloseOfTheDialogAppliesItsControls) {
    StartWindow();
    std::vector<bool> fileNamesOnly;
    desktop.modalScript = [&] {
        // The display mode of the lists changes at once, while the dialog is open.
        SendMessageW(window->settingsDialog.fileNamesOnlyCheck.Handle(), BM_CLICK, 0, 0);
        // BM_CLICK is sent, not posted, so the click has been handled completely when the setting
        // is read. Three clicks from the unchecked default give true, false, true.
        fileNamesOnly.push_back(window->settings.listFileNamesOnly);
        SendMessageW(window->settingsDialog.fileNamesOnlyCheck.Handle(), BM_CLICK, 0, 0);
        fileNamesOnly.push_back(window->settings.listFileNamesOnly);
        SendMessageW(window->settingsDialog.fileNamesOnlyCheck.Handle(), BM_CLICK, 0, 0);
        fileNamesOnly.push_back(window->settings.listFileNamesOnly);
        // The surrounding blanks are deliberate: the path must arrive in the settings untrimmed.
        window->settingsDialog.assemblerPathEdit.SetText(" C:\\as\\QUELMAR.exe ");
        window->settingsDialog.editorArgsEdit.SetText("");
        // Converting is on by default and showing the command line is off, so one click each turns
        // the first off and the second on.
        SendMessageW(window->settingsDialog.renameObjCheck.Handle(), BM_CLICK, 0, 0);
        SendMessageW(window->settingsDialog.echoCommandCheck.Handle(), BM_CLICK, 0, 0);
        SendMessageW(window->settingsDialog.hidemaruRadio.Handle(), BM_CLICK, 0, 0);
        SendMessageW(window->settingsDialog.form.Handle(), WM_CLOSE, 0, 0);  // a close that is not the OK button
    };
    window->OnShowSettings(SettingsDialog::OtherPage);
    EXPECT_FALSE(IsWindowVisible(window->settingsDialog.form.Handle()));
    EXPECT_TRUE(IsWindow(window->settingsDialog.form.Handle()));  // hidden, not destroyed
    EXPECT_FALSE(IsWindowVisible(window->settingsDialog.form.Handle()));
    // Nor does the dialog refuse the end of a session.
    EXPECT_TRUE(SendMessageW(window->settingsDialog.form.Handle(), WM_QUERYENDSESSION, 0, 0));
    EXPECT_TRUE(IsWindow(window->settingsDialog.form.Handle()));
    EXPECT_EQ(window->settings.assemblerPath, " C:\\as\\QUELMAR.exe ");  // as typed
    EXPECT_EQ(window->settings.editorArgs, "");
    EXPECT_FALSE(window->settings.renameObjToHex);
    EXPECT_TRUE(window->settings.echoAssemblerCommand);
    EXPECT_TRUE(window->settings.hidemaruLineNumbers);
    EXPECT_FALSE(window->settingsDialog.standardRadio.Checked());
    EXPECT_EQ(fileNamesOnly, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(window->settings.listFileNamesOnly);
}

// The settings hold two flags, the dialog three buttons. Each of the four flag pairs goes through
// Fill and back through ApplyTo without the dialog being opened.
TEST_F(MainWindowTest, RadioButtonsResolveTheTwoLaunchFlags) {
    struct Case {
        bool hide, mifes;
        // The buttons expected to be checked. Exactly one is true in each case; with both flags
        // set, Mifes wins over 秀丸.
        bool std, hideShown, mifesShown;
    };
    const Case cases[] = {
        {false, false, true, false, false},
        {true, false, false, true, false},
        {false, true, false, false, true},
        {true, true, false, false, true},
    };
    StartWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hide) + std::to_string(c.mifes));
        window->settings.hidemaruLineNumbers = c.hide;
        window->settings.quoteWholeEditorArgs = c.mifes;
        window->CreatedSettingsDialog().Fill(window->settings);
        EXPECT_EQ(window->settingsDialog.standardRadio.Checked(), c.std);
        EXPECT_EQ(window->settingsDialog.hidemaruRadio.Checked(), c.hideShown);
        EXPECT_EQ(window->settingsDialog.mifesRadio.Checked(), c.mifesShown);
        window->settingsDialog.ApplyTo(window->settings);
        // The flags come back as shown, not as stored: true, true returns as false, true.
        EXPECT_EQ(window->settings.hidemaruLineNumbers, c.hideShown);
        EXPECT_EQ(window->settings.quoteWholeEditorArgs, c.mifesShown);
    }
    // Checking one button unchecks the other two.
    SendMessageW(window->settingsDialog.standardRadio.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(window->settingsDialog.standardRadio.Checked());
    EXPECT_FALSE(window->settingsDialog.hidemaruRadio.Checked() || window->settingsDialog.mifesRadio.Checked());
    window->settingsDialog.ApplyTo(window->settings);
    // The standard mode has no flag of its own; it is the state in which both are false.
    EXPECT_FALSE(window->settings.hidemaruLineNumbers || window->settings.quoteWholeEditorArgs);
}

// Calls the browse buttons four times within one opening and checks the text left in the fields,
// the start folder asked for, and the current directory after the dialogs.
TEST_F(MainWindowTest, BrowsingStartsFromTheStoredPathAndRestoresTheWorkFolder) {
    const std::string elsewhere = root + "\\elsewhere";
    CreateDirectoryW(Widen(elsewhere).c_str(), nullptr);
    WriteFileBytes(Ini(binDir), "[Setting]\r\nEditorPath=C:\\エディタ\\ed.exe\r\nCompilerPath=QUELMAR.exe\r\n");
    StartWindow();
    MoveWorkFolder(root);
    SetCurrentDirectoryW(Widen(root).c_str());
    // Imitates a file dialog, which can change the process's current directory while the user
    // walks through folders.
    desktop.onOpenDialog = [&] { SetCurrentDirectoryW(Widen(elsewhere).c_str()); };
    // One answer per file dialog, in the order of the calls: cancelled, picked, cancelled, picked.
    desktop.files = {std::nullopt, std::string("D:\\x\\picked.exe"), std::nullopt, std::string("E:\\QUELMAR.exe")};
    std::vector<std::string> edit3Seen;
    desktop.modalScript = [&] {
        // Typed but not yet applied, so the first browse still has to start from the stored
        // C:\エディタ.
        window->settingsDialog.editorPathEdit.SetText("C:\\typed.exe");
        window->settingsDialog.OnBrowseEditor();  // cancelled: the typed text stays
        edit3Seen.push_back(window->settingsDialog.editorPathEdit.Text());
        // The file dialog has just moved the current directory elsewhere; browsing has to bring it
        // back to the work folder, even after a cancel.
        EXPECT_EQ(CurrentDir(), root);
        window->settingsDialog.OnBrowseEditor();  // picked
        edit3Seen.push_back(window->settingsDialog.editorPathEdit.Text());
        window->settingsDialog.OnBrowseEditor();  // starts from the stored path's folder again, then cancelled
        edit3Seen.push_back(window->settingsDialog.editorPathEdit.Text());
        window->settingsDialog.OnBrowseAssembler();  // a text without a folder gives no initial folder
        EXPECT_EQ(CurrentDir(), root);
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    EXPECT_EQ(edit3Seen, (std::vector<std::string>{"C:\\typed.exe", "D:\\x\\picked.exe", "D:\\x\\picked.exe"}));
    EXPECT_EQ(window->settings.editorPath, "D:\\x\\picked.exe");
    EXPECT_EQ(window->settings.assemblerPath, "E:\\QUELMAR.exe");

    auto opens = desktop.Of("open");
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_EQ(opens[0].dialog.title, "使用するエディタの選択");
    EXPECT_EQ(opens[0].dialog.initialDir, "C:\\エディタ");
    EXPECT_EQ(opens[0].dialog.fileName, "");
    EXPECT_EQ(opens[0].dialog.filter, " All exe Files (*.exe)|*.exe");
    EXPECT_EQ(opens[0].dialog.filterIndex, 1);
    // Although D:\x\picked.exe now stands in the field, the stored path changes only when the
    // dialog closes, so the start folder is the same as the first time.
    EXPECT_EQ(opens[2].dialog.initialDir, "C:\\エディタ");
    EXPECT_EQ(opens[3].dialog.title, "コンパイラの選択");
    EXPECT_EQ(opens[3].dialog.initialDir, "");
    EXPECT_EQ(opens[3].dialog.filter, "QUELMAR.exe |QUELMAR.exe| All exe Files (*.exe) |*.exe|すべての実行ファイル (*.exe)|*.exe");
    EXPECT_EQ(opens[3].dialog.filterIndex, 1);
}

// Tries to close with a path that would lose a character on its way into the settings, then
// corrects the path and closes. The refusal has to leave the dialog open for that correction.
TEST_F(MainWindowTest, ATypedPathThatCodePage932CannotHoldIsRefused) {
    StartWindow();
    std::vector<std::string> notices;
    desktop.modalScript = [&] {
        // Put in through the wide Windows call, because ü does not exist in code page 932 and
        // could not be passed in a string of that encoding.
        SetWindowTextW(window->settingsDialog.assemblerPathEdit.Handle(), L"C:\\Users\\M\u00FCller\\gpasm.exe");
        window->settingsDialog.OnOk();
        EXPECT_TRUE(IsWindowVisible(window->settingsDialog.form.Handle())) << "the name would come back changed";
        // The dialog was opened on the editor page, so the refusal itself has to bring forward the
        // page with the field concerned.
        EXPECT_EQ(ActivePage(window->settingsDialog.pages), SettingsDialog::AssemblerPage);
        // Collected before the second OK, so the message is sure to come from the refused attempt.
        for (const DesktopCall& n : desktop.Of("notice")) notices.push_back(n.text);
        window->settingsDialog.assemblerPathEdit.SetText("C:\\gputils\\bin\\gpasm.exe");
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    // The message is itself in code page 932, so the ü appears in it as a question mark.
    EXPECT_EQ(notices, std::vector<std::string>{"C:\\Users\\M?ller\\gpasm.exe はシフトJISで書けない文字を含むので使えません"});
    EXPECT_EQ(window->settings.assemblerPath, "C:\\gputils\\bin\\gpasm.exe");
}

// One stored assembler path and the file type the browse dialog should preselect for it.
struct AssemblerTypeCase {
    const char* name;
    const char* stored;  // CompilerPath
    // Counts from 1, as in the Windows file dialogs.
    int filterIndex;
};

// Adds a parameter to the common fixture, so each case runs as a separate test with its own window
// and settings file.
class AssemblerBrowseType : public MainWindowTest, public ::testing::WithParamInterface<AssemblerTypeCase> {};

TEST_P(AssemblerBrowseType, ShowsTheCurrentAssembler) {
    const AssemblerTypeCase& c = GetParam();
    WriteFileBytes(Ini(binDir), std::string("[Setting]\r\nCompilerPath=") + c.stored + "\r\n");
    StartWindow();
    desktop.modalScript = [&] {
        // No answer is prepared, because the test looks at the request made to the file dialog and
        // not at its outcome.
        window->settingsDialog.OnBrowseAssembler();
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::AssemblerPage);
    const auto opens = desktop.Of("open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].dialog.filterIndex, c.filterIndex);
}

// The lower-case quelmar.exe expects the same type 1 as QUELMAR.exe does in the browsing test, so
// letter case must not matter. The last argument makes the test names from the name field, which
// may therefore hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AssemblerBrowseType,
                         ::testing::Values(AssemblerTypeCase{"Quelmar", "C:\\Q\\quelmar.exe", 1},
                                           AssemblerTypeCase{"Gpasm", "C:\\gputils\\bin\\gpasm.exe", 2},
                                           AssemblerTypeCase{"None", "", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows a stored flag from the file through the settings into the check box and back. If the box
// were not filled, the close would apply an unchecked box and switch the mode off.
TEST_F(MainWindowTest, StoredFileNameOnlyModeChecksItsBox) {
    WriteFileBytes(Ini(binDir), "[Setting]\r\nDspFnamOnly=1\r\n");
    StartWindow();
    EXPECT_TRUE(window->settings.listFileNamesOnly);
    desktop.modalScript = [&] {
        EXPECT_TRUE(window->settingsDialog.fileNamesOnlyCheck.Checked());
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::OtherPage);
    EXPECT_TRUE(window->settings.listFileNamesOnly);
}

// ---- display preferences ----
