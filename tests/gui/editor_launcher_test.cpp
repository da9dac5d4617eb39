// The user's editor: the jump from an error line of the output pane and the double click on a
// registered file, with the recording stand-in editor.
#include "gui_support.h"

#include <richedit.h>

#include "editor/editor_args.h"
#include "platform/desktop_win.h"
#include "platform/encoding.h"

namespace {

// The notice expected for an empty editor path, for a path where nothing exists and for one that
// names a folder.
const char kNoEditor[] = "エディタを設定してください";

// Tests drive a live main window through window messages and then read what the recording desktop
// noted. A "shell" call holds the program in text, its arguments in caption and the start folder
// in extra; a "notice" holds its message in text. Settings are written straight into the window,
// so a test sets them, fills the pane or a list, sends the double click and then checks the calls.
// Unless a test sets onShellOpen to forward to the real shell, launches are checked by their
// recorded values alone.
class EditorLauncherTest : public MainWindowTest {
protected:
    void SetUp() override {
        // A failed ASSERT leaves only the function it stands in, so the macro is needed to stop
        // here too when the base set-up fails.
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        // The window must exist before the next steps, which write to its project and settings.
        StartWindow();
        MoveWorkFolder(root + "\\prj");
        // The folder has to be on disk as well as in the project, because a test that uses the
        // real shell starts a program in it.
        CreateDirectoryW(Widen(window->project.workFolder).c_str(), nullptr);
        InstallEditor();
    }

    // The stand-in editor, copied into the test's own folder.
    void InstallEditor() {
        ASSERT_FALSE(ToolsDir().empty()) << "QUELMAR_TOOLS names the folder of fake_editor.exe";
        std::string editorDir = root + "\\editor";
        // CopyFileW creates no folders, so this comes before the copy.
        CreateDirectoryW(Widen(editorDir).c_str(), nullptr);
        editor = editorDir + "\\fake_editor.exe";
        ASSERT_TRUE(CopyFileW(Widen(ToolsDir() + "\\fake_editor.exe").c_str(), Widen(editor).c_str(), FALSE));
        window->settings.editorPath = editor;
    }

    // Takes effect at the next double click, without the settings dialog.
    void SetTemplate(const std::string& tmpl) { window->settings.editorArgs = tmpl; }

    void ShowText(const std::string& text) { ShowOutput(text); }

    // A double click as the pane receives it: the first click has placed the selection, then
    // the double-click message comes through the pane's window procedure.
    void DoubleClick(long selStart, long selEnd) {
        // The handle is fetched anew for each double click, since emptying the pane re-creates its
        // window.
        HWND pane = window->outputPane.pane.Handle();
        window->outputPane.pane.SetSel(selStart, selEnd);
        POINTL pt{};
        // A rich edit control takes the POINTL in wParam and the character index in lParam, and
        // fills in client coordinates.
        SendMessageW(pane, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), selStart);
        // The click lands on the character at selStart, so the pane's own handling of the message
        // hits the same line as the selection.
        SendMessageW(pane, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    // A double click on the list's selected entry, as the list box reports it to its parent.
    void DoubleClickList(ListBox& list) {
        // Only the notification is sent and the selection stays as it is, so a test picks the
        // entry with SetItemIndex first.
        SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.Handle()), LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list.Handle()));
    }

    // Full path of the copy, compared with the program named in each recorded launch.
    std::string editor;
};

// Three lines; the selection starts inside the second (an error line) and runs into the third.
const char kBuildOutput[] = "QUELMAR ver 1.0\r\nprj10.asm 12 : undefined symbol\r\nprj10.asm 30 : other\r\n";
// The rich edit control counts a line break as one character: 15 for "QUELMAR ver 1.0" plus 1
// gives 16, although the string itself has "\r\n" there.
constexpr long kSecondLineStart = 16;

struct ModeCase {
    const char* label;
    const char* tmpl;
    bool hide;
    bool mifes;
    const char* args;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class EditorJumpModes : public EditorLauncherTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EditorJumpModes, DoubleClickOnAnErrorLineStartsTheEditorInTheWorkFolder) {
    const ModeCase& c = GetParam();
    SetTemplate(c.tmpl);
    window->settings.hidemaruLineNumbers = c.hide;
    window->settings.quoteWholeEditorArgs = c.mifes;
    ShowText(kBuildOutput);
    // The second line has 31 characters and a break, so the third starts at 16 + 32 = 48. The
    // selection runs from 19 to 56, and the expected 12 shows that its start decides the line.
    DoubleClick(kSecondLineStart + 3, kSecondLineStart + 40);

    ASSERT_EQ(desktop.calls.size(), 1u);
    const DesktopCall& shell = desktop.calls[0];
    EXPECT_EQ(shell.kind, "shell");
    EXPECT_EQ(shell.text, editor);
    EXPECT_EQ(shell.caption, c.args);
    EXPECT_EQ(shell.extra, window->project.workFolder);
    EXPECT_FALSE(desktop.lastShellOwned);
}

// In "both_flags" the two rules add up: 12 becomes 11, and the quotes go round "prj10.asm+11" as a
// whole. The labels become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, EditorJumpModes,
    ::testing::Values(ModeCase{"standard", "/jl=%L %F", false, false, "/jl=12 \"prj10.asm\""},
                      ModeCase{"hidemaru", "/k%L %F", true, false, "/k11 \"prj10.asm\""},
                      ModeCase{"mifes", "%F+%L", false, true, "\"prj10.asm+12\""},
                      ModeCase{"both_flags", "%F+%L", true, true, "\"prj10.asm+11\""},
                      ModeCase{"default_template", "%F", false, false, "\"prj10.asm\""}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.label); });

TEST_F(EditorLauncherTest, TheJumpRunsBeforeThePaneAndKeepsThePanesResult) {
    SetTemplate("%F");
    // What the pane's own procedure saw: whether the editor had been started by then.
    std::vector<size_t> shellsSeenByPane;
    // A copy of the original procedure, captured by value below, so that the replacement calls the
    // original and not itself.
    WindowProcFn pane = window->outputPane.pane.windowProc;
    window->outputPane.pane.windowProc = [&, pane](TMessage& m) {
        pane(m);
        if (m.Msg == WM_LBUTTONDBLCLK) {
            shellsSeenByPane.push_back(desktop.Of("shell").size());
            // An arbitrary value that must come back from SendMessageW, which shows that the jump
            // does not overwrite the pane's result.
            m.Result = 4321;
        }
    };
    ShowText(kBuildOutput);
    // The message below carries the point (0, 0), which is not on the error line, so the jump has
    // to work from the selection set here, before the pane handles the click.
    window->outputPane.pane.SetSel(kSecondLineStart, kSecondLineStart);
    EXPECT_EQ(SendMessageW(window->outputPane.pane.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, 0), 4321);
    EXPECT_EQ(shellsSeenByPane, std::vector<size_t>{1});

    // Emptying the pane re-creates its window; the jump stays.
    window->outputPane.pane.Clear();
    ShowText(kBuildOutput);
    DoubleClick(kSecondLineStart, kSecondLineStart);
    // The recorder was not cleared, so this is the first launch plus the one after the pane was
    // emptied.
    EXPECT_EQ(desktop.Of("shell").size(), 2u);
}

TEST_F(EditorLauncherTest, TheTemplateIsTheOneTheSettingsDialogLastHandedBack) {
    ShowText(kBuildOutput);
    // The script runs while OnShowSettings has the dialog open, so it must be in place before that
    // call.
    desktop.modalScript = [&] {
        window->settingsDialog.editorArgsEdit.SetText("-n%L %F");
        window->settingsDialog.OnOk();
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    DoubleClick(kSecondLineStart, kSecondLineStart);
    ASSERT_EQ(desktop.Of("shell").size(), 1u);
    EXPECT_EQ(desktop.Of("shell")[0].caption, "-n12 \"prj10.asm\"");
    desktop.Clear();

    // A change made without the dialog counts as well: the template is read at each jump, not kept
    // from the last OK.
    window->settings.editorArgs = "+%L %F";
    DoubleClick(kSecondLineStart, kSecondLineStart);
    ASSERT_EQ(desktop.Of("shell").size(), 1u);
    EXPECT_EQ(desktop.Of("shell")[0].caption, "+12 \"prj10.asm\"");
}

TEST_F(EditorLauncherTest, ADoubleClickOnAnyOtherLineDoesNothingEvenWithoutAnEditor) {
    // With no editor set, a line taken for an error line would raise the notice, so an empty call
    // list shows that the line itself was turned down.
    window->settings.editorPath.clear();
    SetTemplate("%F");
    // In 32 bits 999999999999999 leaves 2764472319, which is -1530494977 when signed;
    // 100004018520063 is 23284 * 2^32 - 1 and so gives -1.
    const std::vector<std::string> texts = {
        "",                                 // an empty pane
        "QUELMAR ver 1.0\r\n",              // no error line
        "a 999999999999999 : text\r\n",     // the number wraps below zero
        "a 100004018520063 : text\r\n",     // ... to exactly -1
        "prj10.asm 12: no blank before the colon\r\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ShowText(text);
        DoubleClick(0, 0);
        EXPECT_TRUE(desktop.calls.empty());
    }
}

TEST_F(EditorLauncherTest, AMissingEditorIsReportedOnlyForAnErrorLine) {
    SetTemplate("%F");
    ShowText(kBuildOutput);
    // This path exists but is no file, so a check for mere existence would let it through.
    CreateDirectoryW(Widen(root + "\\folder.exe").c_str(), nullptr);
    for (const std::string& path : {std::string(), root + "\\nothing.exe", root + "\\folder.exe"}) {
        SCOPED_TRACE(path);
        desktop.Clear();
        window->settings.editorPath = path;
        DoubleClick(kSecondLineStart, kSecondLineStart);
        // Exactly one call: the notice appears and no launch is tried after it.
        ASSERT_EQ(desktop.calls.size(), 1u);
        EXPECT_EQ(desktop.calls[0].kind, "notice");
        EXPECT_EQ(desktop.calls[0].text, kNoEditor);
    }
}

TEST_F(EditorLauncherTest, AMissingEditorIsReportedForAListDoubleClickEvenOnAnEmptyList) {
    window->settings.editorPath = root + "\\nothing.exe";
    // For the lists the editor is checked before the entry, so even an empty list brings the
    // notice. The pane works the other way round and looks at the line first.
    DoubleClickList(window->fileLists.sources.list);  // empty
    window->fileLists.Add(window->fileLists.others, "prj1.h", false);
    window->fileLists.others.list.SetItemIndex(0);
    DoubleClickList(window->fileLists.others.list);
    auto notices = desktop.Of("notice");
    ASSERT_EQ(desktop.calls.size(), 2u);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, kNoEditor);
    EXPECT_EQ(notices[1].text, kNoEditor);
}

TEST_F(EditorLauncherTest, AListDoubleClickQuotesTheStoredEntryWhateverTheTemplateAndMode) {
    SetTemplate("/k%L %F");
    window->settings.hidemaruLineNumbers = true;
    window->settings.quoteWholeEditorArgs = true;
    // Even with this on, the second launch below must get the whole stored path with its folder.
    window->settings.listFileNamesOnly = true;
    window->fileLists.Add(window->fileLists.sources, "prj10.asm", false);  // bare, as a project saved with names only has it
    window->fileLists.sources.list.SetItemIndex(0);
    window->fileLists.Add(window->fileLists.others, "C:\\work\\prj1.h", false);
    window->fileLists.Add(window->fileLists.others, "C:\\work\\プログラム.h", false);
    // The second of two entries, so that opening the first one by mistake would show.
    window->fileLists.others.list.SetItemIndex(1);
    DoubleClickList(window->fileLists.sources.list);
    DoubleClickList(window->fileLists.others.list);

    auto shells = desktop.Of("shell");
    ASSERT_EQ(desktop.calls.size(), 2u);
    ASSERT_EQ(shells.size(), 2u);
    EXPECT_EQ(shells[0].caption, "\"prj10.asm\"");
    EXPECT_EQ(shells[1].caption, "\"C:\\work\\プログラム.h\"");
    for (const DesktopCall& s : shells) {
        EXPECT_EQ(s.text, editor);
        EXPECT_EQ(s.extra, window->project.workFolder);
    }
}

// The counterpart with a valid editor: no selection, an empty entry and an empty list each end
// without a launch or a notice.
TEST_F(EditorLauncherTest, AListDoubleClickWithoutAnEntryDoesNothing) {
    window->fileLists.Add(window->fileLists.others, "prj1.h", false);
    window->fileLists.Add(window->fileLists.others, "", false);
    window->fileLists.others.list.SetItemIndex(-1);
    DoubleClickList(window->fileLists.others.list);
    window->fileLists.others.list.SetItemIndex(1);
    DoubleClickList(window->fileLists.others.list);
    DoubleClickList(window->fileLists.sources.list);  // empty
    EXPECT_TRUE(desktop.calls.empty());
}

// One input at or just past a limit. The whole text is refused when it is too long, and a refusal
// must be the only call recorded.
struct RefusalCase {
    const char* label;
    std::string tmpl;
    std::string line;
    std::string notice;  // empty: the editor is started
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class EditorJumpRefusals : public EditorLauncherTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EditorJumpRefusals, TooLongOrUnsafeTextIsRefusedWithANoticeNeverCut) {
    const RefusalCase& c = GetParam();
    SetTemplate(c.tmpl);
    ShowText("first\r\n" + c.line + "\r\n");
    // "first" has 5 characters and its break counts as one, so 6 is the start of the line under
    // test.
    DoubleClick(6, 6);
    ASSERT_EQ(desktop.calls.size(), 1u);
    if (c.notice.empty()) {
        EXPECT_EQ(desktop.calls[0].kind, "shell");
    } else {
        EXPECT_EQ(desktop.calls[0].kind, "notice");
        EXPECT_EQ(desktop.calls[0].text, c.notice);
    }
}

// Quoted, the name takes 252 bytes, and four of them 1008, which leaves 15 for the rest of an
// expansion of 1023. At 250 bytes it stays below the limit for file names.
const std::string kName250(250, 'n');

// Each pair crosses one limit only. "template_80" is 2 + 78 bytes but expands to little, and the
// templates of the expansion cases have just 23 and 24 bytes. In the last case the quote would end
// the quoted name early, and -x would reach the editor as an option of its own.
INSTANTIATE_TEST_SUITE_P(
    Limits, EditorJumpRefusals,
    ::testing::Values(
        RefusalCase{"template_79", "%F" + std::string(77, 'x'), "a.asm 1 : e", ""},
        RefusalCase{"template_80", "%F" + std::string(78, 'x'), "a.asm 1 : e", "起動オプションが長すぎます"},
        RefusalCase{"file_name_259", "%F", std::string(259, 'n') + " 1 : e", ""},
        RefusalCase{"file_name_260", "%F", std::string(260, 'n') + " 1 : e", "ファイル名が長すぎます"},
        // Four quoted names of 252 bytes each and the rest of the template: 1023 and 1024 bytes.
        RefusalCase{"expansion_1023", "%F%F%F%F" + std::string(15, 'x'), kName250 + " 1 : e", ""},
        RefusalCase{"expansion_1024", "%F%F%F%F" + std::string(16, 'x'), kName250 + " 1 : e",
                    "エディタの起動コマンドラインが長すぎます"},
        RefusalCase{"quote_in_file_name", "%F", "a\" -x b.asm 1 : e", UnsafeFileNameNotice()}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

TEST_F(EditorLauncherTest, AListEntryWithAQuoteIsRefused) {
    // The list route quotes the entry too, so a quote inside it is refused with the same notice as
    // on a jump.
    window->fileLists.Add(window->fileLists.others, "a\" -x \"b.h", false);
    window->fileLists.others.list.SetItemIndex(0);
    DoubleClickList(window->fileLists.others.list);
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].text, UnsafeFileNameNotice());
}

// The stand-in's record, UTF-8, turned into code page 932.
std::string RecordedValue(const std::string& record, const std::string& key) {
    // Takes the first place where the key and "=" occur, whether or not a line starts there.
    size_t at = record.find(key + "=");
    if (at == std::string::npos) return {};
    at += key.size() + 1;
    // Without a closing line feed the count becomes huge, and substr cuts it down to the rest of
    // the record.
    std::string utf8 = record.substr(at, record.find('\n', at) - at);
    // The first call only measures. The length is passed explicitly, so n counts no terminating
    // zero and fits the string exactly.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return Narrow(w);
}

// The arguments of a raw command line: what follows the program's own token and one blank.
std::string ArgumentsOf(const std::string& commandLine) {
    // end is the index of the blank after the program. In "C:\e.exe" with its quotes the closing
    // quote is at 9, so end is 10 and the arguments start at 11. An empty command line reads as a
    // zero character here, finds no blank and gives an empty result.
    size_t end = commandLine[0] == '"' ? commandLine.find('"', 1) + 1 : commandLine.find(' ');
    if (end == std::string::npos || end >= commandLine.size()) return {};
    return commandLine.substr(end + 1);
}

TEST_F(EditorLauncherTest, TheRealShellHandsTheArgumentsAndTheWorkFolderToTheEditor) {
    const std::string record = root + "\\record.txt";
    // Set before the launch, because the editor gets its copy of the environment when it starts.
    SetEnvironmentVariableW(L"FAKE_EDITOR_RECORD", Widen(record).c_str());
    // Passes the launch on to the real shell, so that the arguments and the folder are checked as
    // the started process sees them.
    desktop.onShellOpen = [](const std::string& file, const std::string& parameters, const std::string& directory,
                             bool owned) { return Win32Desktop().ShellOpen(file, parameters, directory, owned); };
    MoveWorkFolder(root + "\\プロジェクト");
    CreateDirectoryW(Widen(window->project.workFolder).c_str(), nullptr);
    SetTemplate("/jl=%L %F");
    ShowText(kBuildOutput);
    DoubleClick(kSecondLineStart, kSecondLineStart);

    // The editor runs on its own; wait for its record, but not for ever.
    std::string text;
    // Waits at most 600 * 50 ms = 30 seconds of sleep. The empty line marks the end of the record,
    // so a half-written one is not taken.
    for (int i = 0; i < 600 && text.find("\n\n") == std::string::npos; ++i) {
        Sleep(50);
        text = ReadFileBytes(record);
    }
    // Cleared before the ASSERT, which would leave the test and keep the variable set for later
    // tests.
    SetEnvironmentVariableW(L"FAKE_EDITOR_RECORD", nullptr);
    ASSERT_NE(text.find("\n\n"), std::string::npos) << "the editor left no record";
    EXPECT_EQ(ArgumentsOf(RecordedValue(text, "cmdline")), "/jl=12 \"prj10.asm\"");
    EXPECT_EQ(RecordedValue(text, "cwd"), window->project.workFolder);
}

// An editor that cannot start is named in a notice with the system's reason, on a jump and on
// a registered file alike; the shell shows nothing of its own.
TEST_F(EditorLauncherTest, AnEditorThatCannotStartIsNamedWithTheSystemsReason) {
    // The file exists, so it passes the check for a missing editor and fails only when the system
    // tries to start it.
    const std::string notAProgram = root + "\\editor\\エディタ.exe";
    WriteFileBytes(notAProgram, "this is text, not a program\r\n");
    window->settings.editorPath = notAProgram;
    desktop.onShellOpen = [](const std::string& file, const std::string& parameters, const std::string& directory,
                             bool owned) { return Win32Desktop().ShellOpen(file, parameters, directory, owned); };
    SetTemplate("/jl=%L %F");
    ShowText(kBuildOutput);
    DoubleClick(kSecondLineStart, kSecondLineStart);
    window->fileLists.Add(window->fileLists.sources, "prj10.asm", false);
    window->fileLists.sources.list.SetItemIndex(0);
    DoubleClickList(window->fileLists.sources.list);

    const auto notices = desktop.Of("notice");
    // One notice from the jump and one from the list.
    ASSERT_EQ(notices.size(), 2u);
    for (const DesktopCall& notice : notices) {
        const std::string start = notAProgram + " を起動できません（";
        EXPECT_EQ(notice.text.substr(0, start.size()), start) << notice.text;
        // Longer than the opening and the closing bracket together means that some reason stands
        // between them; its wording is left open because it comes from the system.
        EXPECT_GT(notice.text.size(), start.size() + std::string("）").size()) << "no reason: " << notice.text;
        // The closing full-width bracket takes two bytes in code page 932.
        EXPECT_EQ(notice.text.substr(notice.text.size() - 2), "）") << notice.text;
    }
}

}  // namespace
