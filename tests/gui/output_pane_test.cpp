// The output pane's find, copy and select all against the real rich-edit control, and the
// help command.
#include "gui_support.h"

#include <richedit.h>

#include <cwchar>

#include "output/help_text.h"
#include "platform/application_win.h"
#include "platform/encoding.h"

namespace {

class OutputPaneTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        StartWindow();
    }

    void ShowText(const std::string& text) { window->outputPane.pane.SetPlainText(text); }

    // One press of the find dialog's find-next button with this text and these options.
    void FindNext(const wchar_t* what, DWORD flags) {
        window->outputPane.FindNext({Narrow(what), (flags & FR_DOWN) != 0, (flags & FR_WHOLEWORD) != 0,
                                     (flags & FR_MATCHCASE) != 0});
    }

    std::pair<long, long> Selection() const {
        long start = 0, end = 0;
        window->outputPane.pane.GetSel(start, end);
        return {start, end};
    }

    using Sel = std::pair<long, long>;
};

TEST_F(OutputPaneTest, SearchingDownWalksOverlappingOccurrencesThenStops) {
    ShowText("aaaa");
    window->outputPane.pane.SetSel(0, 0);
    for (Sel expected : {Sel{0, 2}, Sel{1, 3}, Sel{2, 4}, Sel{2, 4}}) {
        FindNext(L"aa", FR_DOWN);
        EXPECT_EQ(Selection(), expected);
    }
    EXPECT_TRUE(desktop.calls.empty());  // no hit, no sound
}

TEST_F(OutputPaneTest, SearchingDownFindsAnOccurrenceAtTheCaretAndOneEndingAtTheLastCharacter) {
    // A line break counts as one position.
    ShowText("abc\r\nsecond abc");
    window->outputPane.pane.SetSel(0, 0);
    FindNext(L"abc", FR_DOWN);
    EXPECT_EQ(Selection(), (Sel{0, 3}));
    FindNext(L"abc", FR_DOWN);
    EXPECT_EQ(Selection(), (Sel{11, 14}));
    EXPECT_EQ(window->outputPane.pane.TextLength(), 14);
}

TEST_F(OutputPaneTest, SearchingUpFindsThePreviousOccurrenceAndNothingFromTheStart) {
    ShowText("ab ab ab");
    window->outputPane.pane.SetSel(6, 8);  // the last occurrence, selected
    FindNext(L"ab", 0);
    EXPECT_EQ(Selection(), (Sel{3, 5}));
    FindNext(L"ab", 0);
    EXPECT_EQ(Selection(), (Sel{0, 2}));
    FindNext(L"ab", 0);
    EXPECT_EQ(Selection(), (Sel{0, 2}));
    window->outputPane.pane.SetSel(8, 8);  // caret at the end
    FindNext(L"ab", 0);
    EXPECT_EQ(Selection(), (Sel{6, 8}));
    window->outputPane.pane.SetSel(0, 0);
    FindNext(L"ab", 0);
    EXPECT_EQ(Selection(), (Sel{0, 0}));
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(OutputPaneTest, WholeWordAndMatchCaseOptionsReachTheSearch) {
    struct Case {
        DWORD flags;
        long hit;
    };
    ShowText("Abc abcd abc");
    for (Case c : {Case{FR_DOWN, 0}, Case{FR_DOWN | FR_MATCHCASE, 4}, Case{FR_DOWN | FR_WHOLEWORD, 0},
                   Case{FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, 9}}) {
        SCOPED_TRACE(c.flags);
        window->outputPane.pane.SetSel(0, 0);
        FindNext(L"abc", c.flags);
        EXPECT_EQ(Selection(), (Sel{c.hit, c.hit + 3}));
    }
}

TEST_F(OutputPaneTest, NoHitChangesNothing) {
    ShowText("hello world");
    for (DWORD flags : {DWORD{FR_DOWN}, DWORD{0}, DWORD{FR_DOWN | FR_WHOLEWORD}}) {
        window->outputPane.pane.SetSel(7, 9);
        FindNext(L"xyz", flags);
        EXPECT_EQ(Selection(), (Sel{7, 9}));
    }
    window->outputPane.pane.SetSel(0, 0);
    FindNext(L"wor", FR_DOWN | FR_WHOLEWORD);  // only inside a longer word
    EXPECT_EQ(Selection(), (Sel{0, 0}));
    EXPECT_TRUE(desktop.calls.empty());
}

// Controls of the standard find dialog.
constexpr int kFindText = 0x480;  // edt1
constexpr int kMatchCase = 0x411;  // chx2
constexpr int kUp = 0x420;         // rad1
constexpr int kDown = 0x421;       // rad2

TEST_F(OutputPaneTest, TheFindDialogSearchesThePaneAndGetsItsKeysFromTheMessageLoop) {
    ShowText("aaaa");
    window->outputPane.pane.SetSel(0, 0);
    window->outputPane.OnFind();
    HWND dialog = OwnedFindDialog(window->Handle());
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), window->Handle());
    EXPECT_EQ(IsDlgButtonChecked(dialog, kDown), BST_CHECKED);  // down at the start
    EXPECT_EQ(GetWindowTextLengthW(GetDlgItem(dialog, kFindText)), 0);

    SetDlgItemTextW(dialog, kFindText, L"aa");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(Selection(), (Sel{0, 2}));

    // Enter in the dialog's field is the find-next button only when the loop hands the key to
    // the dialog; a loop without a keyboard window of its own does so for registered dialogs
    // alone.
    HWND field = GetDlgItem(dialog, kFindText);
    PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
    ProcessMessages(nullptr);
    EXPECT_EQ(Selection(), (Sel{1, 3}));

    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PumpMessages();
    EXPECT_EQ(OwnedFindDialog(window->Handle()), nullptr);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(OutputPaneTest, TheFindDialogKeepsItsTextAndOptionsAndIsReusedWhileOpen) {
    ShowText("Abc abc");
    window->outputPane.OnFind();
    HWND dialog = OwnedFindDialog(window->Handle());
    ASSERT_TRUE(IsWindow(dialog));
    window->outputPane.OnFind();  // already open: the same window, brought to the top
    EXPECT_EQ(OwnedFindDialog(window->Handle()), dialog);

    SetDlgItemTextW(dialog, kFindText, L"abc");
    CheckDlgButton(dialog, kMatchCase, BST_CHECKED);
    window->outputPane.pane.SetSel(0, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(Selection(), (Sel{4, 7}));
    CheckRadioButton(dialog, kUp, kDown, kUp);  // changed, then closed without a search
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PumpMessages();
    ASSERT_EQ(OwnedFindDialog(window->Handle()), nullptr);

    window->outputPane.OnFind();
    dialog = OwnedFindDialog(window->Handle());
    ASSERT_TRUE(IsWindow(dialog));
    wchar_t text[32] = {};
    GetDlgItemTextW(dialog, kFindText, text, 32);
    EXPECT_STREQ(text, L"abc");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kMatchCase), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kUp), BST_CHECKED);
}

TEST_F(OutputPaneTest, CopyPutsTheSelectionOnTheClipboard) {
    ShowText("copy this text\r\nナンバー２");
    window->outputPane.pane.SetSel(5, 9);
    window->outputPane.OnCopy();
    window->outputPane.pane.SetSel(15, 20);
    std::wstring first;
    ASSERT_TRUE(OpenClipboard(nullptr));
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        first = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    EXPECT_EQ(first, L"this");

    window->outputPane.OnCopy();
    std::wstring second;
    ASSERT_TRUE(OpenClipboard(nullptr));
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        second = static_cast<const wchar_t*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    EXPECT_EQ(Narrow(second), "ナンバー２");
}

TEST_F(OutputPaneTest, SelectAllSelectsTheWholeText) {
    ShowText("two\r\nlines");
    window->outputPane.pane.SetSel(2, 2);
    window->outputPane.OnSelectAll();
    Sel s = Selection();
    EXPECT_EQ(s.first, 0);
    EXPECT_GE(s.second, window->outputPane.pane.TextLength());
}

// The pane's text with its paragraph breaks written as CR LF.
std::string PaneText(MainWindowSeam& window) {
    std::string text = PaneText(window.outputPane.pane);
    std::string out;
    for (char c : text) {
        if (c == '\r') out += "\r\n";
        else if (c != '\n') out += c;
    }
    return out;
}

TEST_F(OutputPaneTest, HelpWithoutAFileShowsTheBuiltInTextThenBeeps) {
    ShowText("build output");
    window->outputPane.OnShowHelp();
    std::string shown = PaneText(*window);
    EXPECT_EQ(shown.substr(0, shown.find("\r\n")), "・IDE_QUELMAR Ver 0.23");
    // The pane may add a last paragraph mark of its own.
    EXPECT_EQ(shown.substr(0, BuiltinHelpText().size()), BuiltinHelpText());
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "beep");
}

TEST_F(OutputPaneTest, HelpShowsThePlainTextFileBesideTheProgram) {
    // Plain CP932 text; a "{\rtf" later in the file does not make it rich text.
    WriteFileBytes(binDir + "\\IDE_QUELMAR.txt", "ヘルプの表示\r\n　全角の字下げ {\\rtf1 x}\r\n");
    ShowText("build output");
    window->outputPane.OnShowHelp();
    std::string shown = PaneText(*window);
    EXPECT_EQ(shown.substr(0, shown.find("}") + 1), "ヘルプの表示\r\n　全角の字下げ {\\rtf1 x}");
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "beep");
}

TEST_F(OutputPaneTest, HelpLoadsARichTextFileAsRichText) {
    // "ヘルプ" in code page 932, then a bold word.
    WriteFileBytes(binDir + "\\IDE_QUELMAR.txt",
                   "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Gothic;}}"
                   "\\f0 \\'83\\'77\\'83\\'8b\\'83\\'76 \\b bold\\b0\\par}");
    window->outputPane.OnShowHelp();
    std::string shown = PaneText(*window);
    EXPECT_EQ(shown.substr(0, 11), "ヘルプ bold");
    window->outputPane.pane.SetSel(4, 8);
    EXPECT_TRUE(PaneSelectionEffects(window->outputPane.pane) & CFE_BOLD);
    window->outputPane.pane.SetSel(0, 3);
    EXPECT_FALSE(PaneSelectionEffects(window->outputPane.pane) & CFE_BOLD);
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "beep");
}

TEST_F(OutputPaneTest, AnUnreadableHelpFileGoesToTheErrorBoxWithNoBeep) {
    const std::string path = binDir + "\\IDE_QUELMAR.txt";
    WriteFileBytes(path, "help");
    // Held open by another handle that shares nothing.
    HANDLE lock = CreateFileW(Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ShowText("build output");

    // Through the help menu, as the user gives the command.
    HMENU help = GetSubMenu(GetMenu(window->Handle()), 3);
    UINT id = GetMenuItemID(help, 0);
    SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    CloseHandle(lock);

    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "error");
    EXPECT_EQ(desktop.calls[0].text, path + " を読み込めません");
    EXPECT_EQ(window->outputPane.pane.TextLength(), 0);
}

TEST_F(OutputPaneTest, AHelpFileThatOnlyBeginsLikeRichTextIsShownAsPlainText) {
    const std::string path = binDir + "\\IDE_QUELMAR.txt";
    const std::string bytes = "{\\rtf1\\ansi{\\fonttbl{\\f0 MS Gothic;}}{\\*\\x{\\f0 text\\par";
    WriteFileBytes(path, bytes);
    ShowText("build output");
    HMENU help = GetSubMenu(GetMenu(window->Handle()), 3);
    SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(help, 0), 0), 0);
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "beep");
    EXPECT_EQ(PaneText(*window).substr(0, bytes.size()), bytes);
}

TEST(CodePage932, NamesOutsideItAreFound) {
    EXPECT_TRUE(FitsCodePage932(L"C:\\ソース\\main.asm"));
    EXPECT_TRUE(FitsCodePage932(L""));
    EXPECT_FALSE(FitsCodePage932(L"C:\\caf\u00E9.asm"));   // no best-fit 'e'
    EXPECT_FALSE(FitsCodePage932(L"C:\\\u0100.asm"));
    EXPECT_FALSE(FitsCodePage932(L"C:\\\U0001F600.asm"));  // a surrogate pair
}

}  // namespace


namespace {

// Where a position is drawn in the pane, in its client pixels.
POINT PositionOf(const RichEdit& pane, long position) {
    POINTL at{};
    SendMessageW(pane.Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), position);
    return {at.x, at.y};
}

TEST_F(OutputPaneTest, AnErrorLineWiderThanThePaneShowsFromItsStartWhenSelected) {
    window->Show();
    const std::string tail(400, 'x');
    ShowOutput("first line\r\nC:\\work\\prj1.asm 5 : " + tail + "\r\nmiddle\r\nC:\\work\\prj1.inc 7 : " + tail + "\r\n");
    const RichEdit& pane = window->outputPane.pane;
    RECT client{};
    GetClientRect(pane.Handle(), &client);
    for (int line : {1, 3}) {
        if (line == 3) window->StepToError(true);  // F4 selects as the build's end does
        EXPECT_EQ(window->outputPane.LineOfSelectionStart(), line);
        auto [start, end] = Selection();
        EXPECT_EQ(end - start, static_cast<long>(21 + tail.size())) << "the whole line is selected";
        const POINT head = PositionOf(pane, start);
        EXPECT_GE(head.x, 0) << "line " << line << ": the file name is in view";
        EXPECT_LT(head.x, client.right) << line;
        EXPECT_GT(PositionOf(pane, end).x, client.right) << "the line is wider than the pane";
    }
}

TEST_F(OutputPaneTest, TheSelectedErrorLineIsScrolledToWhereverItLies) {
    window->Show();
    const RichEdit& pane = window->outputPane.pane;
    // Lines before the first error line: none, less than a page, many pages.
    for (int before : {0, 5, 600}) {
        std::string text;
        for (int i = 0; i < before; ++i) text += "Message[302] line " + std::to_string(i) + "\r\n";
        text += "C:\\work\\prj1.asm 9 : Error[113] undefined\r\n";
        for (int i = 0; i < 600; ++i) text += "after " + std::to_string(i) + "\r\n";
        ShowOutput(text);
        EXPECT_EQ(window->outputPane.LineOfSelectionStart(), before);
        const auto [start, end] = Selection();
        EXPECT_GT(end, start) << before;
        // The whole line in view, from its start.
        RECT client{};
        GetClientRect(pane.Handle(), &client);
        const POINT head = PositionOf(pane, start);
        EXPECT_GE(head.y, 0) << before;
        EXPECT_LE(PositionOf(pane, end + 1).y, client.bottom) << before << " lines before: the next line starts below";
        EXPECT_GE(head.x, 0) << before;
    }
}

}  // namespace

namespace {

TEST_F(OutputPaneTest, AStoredSystemColourStaysOneAndFollowsTheSystem) {
    Settings& s = window->settings;
    s.paneBackColor = 0x80000000u | COLOR_WINDOW;   // as the old form framework stored it
    s.paneFont.color = 0x80000000u | COLOR_WINDOWTEXT;
    window->outputPane.ApplySettings();
    EXPECT_EQ(window->outputPane.pane.BackColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(window->outputPane.pane.PaneFont().color, GetSysColor(COLOR_WINDOWTEXT));

    // The system's colour changes: the pane follows, the setting keeps naming it.
    const INT element = COLOR_WINDOW;
    const COLORREF before = GetSysColor(COLOR_WINDOW);
    const COLORREF changed = before == RGB(10, 20, 30) ? RGB(30, 20, 10) : RGB(10, 20, 30);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    SendMessageW(window->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    const COLORREF followed = window->outputPane.pane.BackColor();
    SetSysColors(1, &element, &before);
    EXPECT_EQ(followed, changed);
    EXPECT_EQ(s.paneBackColor, 0x80000000u | COLOR_WINDOW);

    // A colour dialog left at the colour it showed keeps the system colour; another is stored.
    desktop.colors = {GetSysColor(COLOR_WINDOW), RGB(1, 2, 3)};
    window->OnChoosePaneBackColor();
    EXPECT_EQ(s.paneBackColor, 0x80000000u | COLOR_WINDOW);
    window->OnChoosePaneBackColor();
    EXPECT_EQ(s.paneBackColor, RGB(1, 2, 3));

    // Written back as stored: the framework's negative number.
    window->SaveSettings();
    const std::string ini = ReadFileBytes(Narrow(window->settingsPath));
    EXPECT_NE(ini.find("\r\nColor=-2147483640\r\n"), std::string::npos) << ini;
}

}  // namespace
