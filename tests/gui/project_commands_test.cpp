// The project file and the project menu: save, open, new, the project folder, its cleanup and
// the special start-up folder.
#include "gui_support.h"

#include <regex>

#include "platform/app_error.h"
#include "platform/encoding.h"
#include "platform/profile.h"
#include "platform/system_error_win.h"
#include "project/project_format.h"

namespace {

// Runs the project commands on a live main window and checks what they leave behind. A test first
// scripts the fake desktop with the files, answers or choices that the coming dialogs are to
// return, then calls a handler of projectCommands or clicks the menu. Afterwards it reads the
// recorded calls back by kind and compares their texts with the project state, the status bar and
// the bytes on disk. The script has to be in place before the command starts, because the dialogs
// are answered while it runs. Tests that loop over cases clear the recorded calls on each pass, so
// that the counts belong to one case.
const char kFilter[] = "Project files (*.prj)|*.prj|All files (*.*)|*.*";
// The leading space belongs to the message; the texts are compared whole, so dropping it would
// break the comparison.
const char kRefused[] = " 有効なプロジェクトファイルではありません";

// The fixture's teardown clears the attribute again, also after a failure.
void MakeReadOnly(const std::string& path) { SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_READONLY); }

// SetFileAttributesW replaces the whole attribute set instead of adding to it, so calling this
// after MakeReadOnly on the same path would take the read-only bit away.
void SetHidden(const std::string& path) { SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_HIDDEN); }

// On success GetWindowsDirectoryW returns the length without the terminating null, so n can go
// straight to Narrow as the number of characters to convert.
std::string WindowsFolder() {
    wchar_t buf[MAX_PATH] = {};
    UINT n = GetWindowsDirectoryW(buf, MAX_PATH);
    return Narrow(buf, static_cast<int>(n));
}

// The two list sections as a saved file holds them: every number, empty past the last entry.
std::string ListSections(const std::vector<std::string>& src, const std::vector<std::string>& edit) {
    std::string out;
    // The sections come out in this order, sources before the other files, and the comparisons are
    // on raw text, so the order counts as much as the content.
    for (auto [section, entries] : {std::pair{"SrcFiles", &src}, std::pair{"EditFiles", &edit}}) {
        out += std::string("[") + section + "]\r\n";
        // Fifty numbers in each of two sections give the hundred keys of a saved project. Entries
        // past the fiftieth would be left out here without a word, so keep the test lists shorter
        // than that.
        for (int n = 1; n <= 50; ++n) {
            // Keys count from 1 and entries from 0. With two entries, n = 2 writes entry 1, and n
            // = 3 gives i = 2, which is no longer below the size, so the key is written with an
            // empty value.
            size_t i = static_cast<size_t>(n - 1);
            out += EntryKey(n) + "=" + (i < entries->size() ? (*entries)[i] : "") + "\r\n";
        }
    }
    return out;
}

}  // namespace

class ProjectCommandsTest : public MainWindowTest {
protected:
    // The assertion macro returns from here if the base set-up failed, so no window is started on
    // a half-built fixture. Clearing the desktop after the start drops the calls recorded while
    // the window came up; the tests can then count only what their own command caused.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        StartWindow();
        desktop.Clear();
        projDir = root + "\\proj";
        CreateDirectoryW(Widen(projDir).c_str(), nullptr);
    }

    // Empties both lists first, so a looping test gets the same content on every pass instead of a
    // growing list. The entries are added through fileLists, the layer that owns the visible
    // lists, and not by writing to the project alone. Tests that call this rely on the project
    // counting as changed afterwards.
    void Fill(const std::vector<std::string>& src, const std::vector<std::string>& edit) {
        window->projectDocument.ReplaceLists({}, {});
        for (const auto& s : src) window->fileLists.Add(window->fileLists.sources, s, false);
        for (const auto& s : edit) window->fileLists.Add(window->fileLists.others, s, false);
    }

    // Runs a menu item of the project menu as a click would, through the form layer.
    void ClickProjectMenu(int position) {
        // Popup 0 of the menu bar is the project menu. The position is zero-based and counts
        // separators too, so inserting an item or a separator above the wanted one shifts the
        // numbers that callers pass.
        HMENU project = GetSubMenu(window->menuBar.Handle(), 0);
        UINT id = GetMenuItemID(project, position);
        // A high word of 0 marks the command as coming from a menu. SendMessageW returns only
        // after the window has handled the message, so the caller can check the results on its
        // next line.
        SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    // Held without a trailing backslash, because it is compared directly with the work folder and
    // with dialog folders.
    std::string projDir;
};

// Saves through the dialog and follows every trace of it: the dialog's fields, the notice, the
// project state, the status bar and finally the file itself. The work folder is moved beforehand
// so that the dialog's initial folder has a known value, while no project is named yet, which is
// why the offered file name is empty.
TEST_F(ProjectCommandsTest, SaveWritesTheHundredKeysAndMakesTheFileCurrent) {
    Fill({"C:\\P\\a.asm"}, {"C:\\P\\b.inc", "C:\\Q\\c.h"});
    MoveWorkFolder(projDir);
    const std::string path = projDir + "\\p.prj";
    desktop.files = {path};

    window->projectCommands.OnSave();

    auto save = desktop.Of("save");
    ASSERT_EQ(save.size(), 1u);
    EXPECT_EQ(save[0].dialog.title, "プロジェクトファイルの保存");
    EXPECT_EQ(save[0].dialog.initialDir, projDir);
    EXPECT_EQ(save[0].dialog.fileName, "");
    EXPECT_EQ(save[0].dialog.filter, kFilter);
    EXPECT_EQ(save[0].dialog.defaultExt, "prj");
    EXPECT_TRUE(desktop.Of("question").empty());  // Shift is not down
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, path + " を保存しました");
    EXPECT_EQ(window->project.file, path);
    EXPECT_EQ(window->project.workFolder, projDir);
    EXPECT_EQ(PanelText(window->statusBar, 1), path);
    EXPECT_FALSE(window->project.changed);

    const std::string bytes = ReadFileBytes(path);
    std::smatch m;
    // The header and the LastAccess line are matched by pattern because the stamp changes with
    // every run. The match ends right after that line, so its suffix is the whole rest of the
    // file, which can then be compared byte for byte.
    ASSERT_TRUE(std::regex_search(bytes, m, std::regex("^\\[QUELMAR_Prj\\]\r\nLastAccess=([^\r\n]*)\r\n")));
    // The time part is optional and its hour may have one digit: "2024/01/02" and "2024/01/02
    // 9:05:07" both pass, "2024/1/2" does not.
    EXPECT_TRUE(std::regex_match(m[1].str(), std::regex("\\d{4}/\\d\\d/\\d\\d( \\d{1,2}:\\d\\d:\\d\\d)?")))
        << m[1].str();
    EXPECT_EQ(m.suffix().str(), ListSections({"C:\\P\\a.asm"}, {"C:\\P\\b.inc", "C:\\Q\\c.h"}));
}

TEST_F(ProjectCommandsTest, EntriesComeBackByteForByteEvenWhereUtf16WouldChangeThem) {
    // NEC-selected IBM extension (ED 40 turns into FA 5C through UTF-16), an unassigned pair,
    // and a lone lead byte at the end.
    const std::vector<std::string> src = {"C:\\\xED\x40.asm"};
    // ListSections puts a line end straight after each entry, so the lone lead byte 81 stands
    // directly before the carriage return. A reader that paired every lead byte with its successor
    // would swallow the line end and run into the next key.
    const std::vector<std::string> edit = {"C:\\\x85\x40.h", "C:\\inc\\a\x81"};
    const std::string path = projDir + "\\bytes.prj";
    WriteFileBytes(path, "[QUELMAR_Prj]\r\nLastAccess=2024/01/02\r\n" + ListSections(src, edit));
    ASSERT_EQ(window->projectCommands.Load(path), LoadOutcome::Loaded);
    EXPECT_EQ(window->project.sources.Entries(), src);
    EXPECT_EQ(window->project.others.Entries(), edit);
    PumpMessages();  // the lists draw them

    const std::string copy = projDir + "\\copy.prj";
    window->projectCommands.Save(copy);
    const std::string saved = ReadFileBytes(copy);
    // The copy is compared from its first list section on, because the LastAccess line above it is
    // rewritten by the save.
    EXPECT_EQ(saved.substr(saved.find("[SrcFiles]")), ListSections(src, edit));
}

// A save updates the file in place: the stamp and the numbered keys change, while foreign keys,
// foreign sections and numbers beyond fifty stay. No.51 is the boundary case, the first number
// that a save does not write.
TEST_F(ProjectCommandsTest, SavingOverAnExistingProjectKeepsWhatItDoesNotWrite) {
    const std::string path = projDir + "\\p.prj";
    WriteFileBytes(path,
                   "[QUELMAR_Prj]\r\nLastAccess=old\r\nOwner=me\r\n[SrcFiles]\r\nNo.01=old.asm\r\nNo.51=x.asm\r\n"
                   "[Extra]\r\nk=v\r\n");
    // Naming the project first makes this path the current file, which is what the dialog is then
    // expected to offer.
    window->projectDocument.Name(path);
    Fill({"new.asm"}, {});
    desktop.files = {path};

    window->projectCommands.OnSave();

    EXPECT_EQ(desktop.Of("save")[0].dialog.fileName, path);
    EXPECT_TRUE(desktop.Of("question").empty());
    Profile doc = Profile::Parse(ReadFileBytes(path));
    EXPECT_NE(doc.ReadString("QUELMAR_Prj", "LastAccess", ""), "old");
    EXPECT_EQ(doc.ReadString("QUELMAR_Prj", "Owner", ""), "me");
    EXPECT_EQ(doc.ReadString("SrcFiles", "No.01", ""), "new.asm");
    EXPECT_EQ(doc.ReadString("SrcFiles", "No.51", ""), "x.asm");
    EXPECT_EQ(doc.ReadString("Extra", "k", ""), "v");
    // The old file had no EditFiles section, so this shows that the save creates it up to its last
    // number. HasKey is needed because ReadString with an empty default cannot tell an empty value
    // from an absent key.
    EXPECT_TRUE(doc.HasKey("EditFiles", "No.50"));
}

// The question appears only with the left Shift key down, and only a yes shortens the paths. The
// third case scripts a yes that must not be used: without Shift nothing is asked and the full
// paths are stored.
TEST_F(ProjectCommandsTest, LeftShiftOffersTheNamesOnlySave) {
    struct Case {
        bool shift;
        bool answer;
        bool asked;
        const char* stored;
        const char* storedEdit;
    } cases[] = {
        {true, true, true, "a.asm", "b.inc"},
        {true, false, true, "C:\\P\\a.asm", "C:\\P\\sub\\b.inc"},
        {false, true, false, "C:\\P\\a.asm", "C:\\P\\sub\\b.inc"},
    };
    const std::string path = projDir + "\\p.prj";
    // All cases save to the same file, so each pass also has to replace the previous result. The
    // second pass, for instance, must turn the stored "a.asm" back into the full path.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shift ? "shift " : "no shift ") + (c.answer ? "yes" : "no"));
        desktop.Clear();
        desktop.leftShift = c.shift;
        desktop.answers = {c.answer};
        Fill({"C:\\P\\a.asm"}, {"C:\\P\\sub\\b.inc"});
        desktop.files = {path};

        window->projectCommands.OnSave();

        auto q = desktop.Of("question");
        ASSERT_EQ(q.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(q[0].text, "　ファイル名だけで保存しますか？");
            EXPECT_EQ(q[0].caption, " IDE_QUELMAR ");
        }
        Profile doc = Profile::Parse(ReadFileBytes(path));
        EXPECT_EQ(doc.ReadString("SrcFiles", "No.01", ""), c.stored);
        EXPECT_EQ(doc.ReadString("EditFiles", "No.01", ""), c.storedEdit);
        // Names-only changes the file, never the lists.
        EXPECT_EQ(window->project.sources[0], "C:\\P\\a.asm");
    }
}

// The current project has another name than the save target, so a state change made before the
// write succeeded would show in project.file and in the status bar.
TEST_F(ProjectCommandsTest, FailedSaveLeavesTheOldFileAndTheStateAsTheyWere) {
    const std::string path = projDir + "\\locked.prj";
    const std::string old = "[QUELMAR_Prj]\r\nLastAccess=old\r\n";
    WriteFileBytes(path, old);
    MakeReadOnly(path);
    window->projectDocument.Name(projDir + "\\current.prj");
    window->statusBar.SetPanelText(1, window->project.file);
    Fill({"a.asm"}, {});
    desktop.files = {path};

    // Going through the menu matters here: the form layer catches the exception and shows it as
    // one error box. The direct call further down bypasses that layer and has to see the AppError
    // itself.
    ClickProjectMenu(2);  // "プロジェクトの保存 (&S)"

    ASSERT_EQ(desktop.Of("save").size(), 1u);
    auto errors = desktop.Of("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, path + " に書き込めません（" + SystemErrorText(ERROR_ACCESS_DENIED) + "）");
    EXPECT_TRUE(desktop.Of("notice").empty());
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(window->project.file, projDir + "\\current.prj");
    EXPECT_EQ(PanelText(window->statusBar, 1), projDir + "\\current.prj");
    EXPECT_TRUE(window->project.changed);

    // Called directly, the error reaches the caller.
    desktop.files = {path};
    try {
        window->projectCommands.OnSave();
        ADD_FAILURE() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(std::string(e.what()), path + " に書き込めません（" + SystemErrorText(ERROR_ACCESS_DENIED) + "）");
    }
}

TEST_F(ProjectCommandsTest, OpenReplacesTheListsAndEmptiesThePaneBeforeItsNotice) {
    // The stored numbers have gaps and one entry repeats another in different case. Loading is
    // expected to close the gaps in number order and keep the first spelling: No.01 and No.04
    // remain as two entries, and No.03 is dropped. An empty LastAccess still counts as present, so
    // the file is accepted.
    const std::string path = projDir + "\\p.prj";
    WriteFileBytes(path,
                   "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.02=main.asm\r\nNo.05=second.asm\r\n"
                   "[EditFiles]\r\nNo.01=C:\\X\\b.inc\r\nNo.03=c:\\x\\B.INC\r\nNo.04=d.h\r\n");
    Fill({"old.asm"}, {"old.inc"});
    window->outputPane.pane.SetPlainText(std::string("old output"));
    MoveWorkFolder(root);
    // Starts at -1, so a notice that never comes cannot be mistaken for a pane that was already
    // empty, which reads as 0.
    long paneAtNotice = -1;
    desktop.onNotice = [&] { paneAtNotice = window->outputPane.pane.TextLength(); };
    desktop.files = {path};

    window->projectCommands.OnOpen();

    auto open = desktop.Of("open");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].dialog.title, "プロジェクトファイルの読み込み");
    EXPECT_EQ(open[0].dialog.initialDir, root);
    EXPECT_EQ(open[0].dialog.fileName, "");
    EXPECT_EQ(open[0].dialog.filter, kFilter);
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, path + " を読み込みました");
    EXPECT_EQ(paneAtNotice, 0);
    EXPECT_EQ(window->project.sources.Entries(), (std::vector<std::string>{"main.asm", "second.asm"}));
    EXPECT_EQ(window->project.others.Entries(), (std::vector<std::string>{"C:\\X\\b.inc", "d.h"}));
    EXPECT_EQ(window->project.file, path);
    // The work folder was root before the command; opening moves it to the folder of the opened
    // file.
    EXPECT_EQ(window->project.workFolder, projDir);
    EXPECT_EQ(PanelText(window->statusBar, 1), path);
    EXPECT_FALSE(window->project.changed);
}

// Every refusal gives the same notice, whether the stamp reads Undefined, its key is absent, the
// content is no project text or the file does not exist. A cancelled dialog is silent. In all
// cases lists, pane, name, folder and changed mark must stay as prepared.
TEST_F(ProjectCommandsTest, RefusedOrCancelledOpenChangesNothing) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no such file
        bool cancelled;
    } cases[] = {
        {"undefined", "[QUELMAR_Prj]\r\nLastAccess=Undefined\r\n[SrcFiles]\r\nNo.01=x.asm\r\n", false},
        {"no key", "[QUELMAR_Prj]\r\nOther=1\r\n[SrcFiles]\r\nNo.01=x.asm\r\n", false},
        {"not ini", "MZ\x90\x01 binary", false},
        {"missing", nullptr, false},
        {"cancelled", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = projDir + "\\" + c.name + ".prj";
        if (c.bytes) WriteFileBytes(path, c.bytes);
        Fill({"keep.asm"}, {"keep.inc"});
        window->outputPane.pane.SetPlainText(std::string("output"));
        window->projectDocument.Name(root + "\\current.prj");
        window->statusBar.SetPanelText(1, window->project.file);
        desktop.Clear();
        desktop.files.clear();
        // An empty list of files makes the fake dialog return as cancelled.
        if (!c.cancelled) desktop.files = {path};

        window->projectCommands.OnOpen();

        auto notices = desktop.Of("notice");
        if (c.cancelled) {
            EXPECT_TRUE(notices.empty());
        } else {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].text, kRefused);
        }
        EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"keep.asm"});
        EXPECT_EQ(window->project.others.Entries(), std::vector<std::string>{"keep.inc"});
        EXPECT_EQ(PaneText(window->outputPane.pane), "output");
        EXPECT_EQ(window->project.file, root + "\\current.prj");
        EXPECT_EQ(window->project.workFolder, root);
        EXPECT_EQ(PanelText(window->statusBar, 1), root + "\\current.prj");
        EXPECT_TRUE(window->project.changed);
    }
}

// The changed project first brings up the save question, which is answered through choices because
// it takes an Answer value and not a plain yes or no. After the No, the lists, name and changed
// mark are reset. Unlike opening, this leaves the output pane and the work folder alone.
TEST_F(ProjectCommandsTest, NewProjectEmptiesListsAndFileButKeepsTheFolder) {
    Fill({"a.asm"}, {"b.inc"});
    window->outputPane.pane.SetPlainText(std::string("output"));
    window->projectDocument.Name(projDir + "\\p.prj");
    window->statusBar.SetPanelText(1, window->project.file);
    desktop.choices = {Answer::No};  // the changes are not to be kept

    window->projectCommands.OnNew();

    ASSERT_EQ(desktop.Of("question").size(), 1u);
    EXPECT_EQ(desktop.Of("question")[0].text, "保存しますか？");
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text,
              "新規プロジェクトの作成\r\n\r\n"
              "\u3000・［コンパイルするファイル］にソースファイルの登録\r\n\r\n"
              "\u3000をしてから\r\n\r\n"
              "\u3000・［プロジェクト -> プロジェクトの保存］\r\n\r\n"
              "\u3000を実行してください");
    EXPECT_EQ(window->fileLists.sources.list.Count(), 0);
    EXPECT_EQ(window->fileLists.others.list.Count(), 0);
    EXPECT_EQ(window->project.file, "");
    EXPECT_EQ(PanelText(window->statusBar, 1), "");
    EXPECT_EQ(window->project.workFolder, projDir);
    EXPECT_FALSE(window->project.changed);
    EXPECT_EQ(PaneText(window->outputPane.pane), "output");
}

TEST_F(ProjectCommandsTest, OpenFolderStartsExplorerOnTheQuotedProjectFolder) {
    // A space and a comma in the name make the quotes necessary, since Explorer splits its command
    // line at commas. Only the text of the path is used, so the folder need not exist.
    const std::string odd = root + "\\my, proj";
    struct Case {
        std::string projectFile;
        std::string parameters;
    } cases[] = {
        {odd + "\\p.prj", "\"" + odd + "\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projectFile);
        desktop.Clear();
        // Reset on each pass, so that a true value afterwards must come from this call.
        desktop.lastShellOwned = false;
        window->projectDocument.Name(c.projectFile);
        // The folder passed to Explorer must come from the project file's path. With the work
        // folder pointing elsewhere, using that one instead would show in the parameters.
        MoveWorkFolder(root + "\\elsewhere");  // a source registered from another folder

        window->projectCommands.OnOpenFolder();

        auto shell = desktop.Of("shell");
        ASSERT_EQ(shell.size(), 1u);
        EXPECT_EQ(shell[0].text, WindowsFolder() + "\\Explorer.exe");
        EXPECT_EQ(shell[0].caption, c.parameters);
        EXPECT_EQ(shell[0].extra, "");
        EXPECT_TRUE(desktop.lastShellOwned);
        EXPECT_TRUE(desktop.Of("notice").empty());
    }
}

TEST_F(ProjectCommandsTest, CleanupDeletesPlainMatchingFilesOfTheProjectFolder) {
    // f.bak1 is here because a Windows wildcard search for *.bak can also match a file's short
    // name, whose extension is cut to three letters. A cleanup that took the search result
    // unchecked could delete it.
    for (const char* name : {"a.bak", "b.bak", "c.obj", "d.lst", "e.asm", "f.bak1"}) WriteFileBytes(projDir + "\\" + name, "x");
    MakeReadOnly(projDir + "\\d.lst");
    CreateDirectoryW(Widen(projDir + "\\x.bak").c_str(), nullptr);
    window->projectDocument.Name(projDir + "\\p.prj");
    SetCurrentDirectoryW(Widen(binDir).c_str());  // the cleanup does not depend on it

    // The first round answers no, and nothing may be deleted or reported. The same files then
    // serve the second round.
    desktop.answers = {false};
    window->projectCommands.OnDeleteUnneededFiles();
    EXPECT_TRUE(PathExists(projDir + "\\a.bak"));
    EXPECT_TRUE(desktop.Of("notice").empty());

    desktop.Clear();
    desktop.answers = {true};
    window->projectCommands.OnDeleteUnneededFiles();

    auto q = desktop.Of("question");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].text, " [*.bak], [*.obj], [*.lst] を削除しますか？");
    EXPECT_EQ(q[0].caption, projDir);
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    // The read-only file stays, and the notice says why.
    const std::string readOnlyLeft = " [3]個のファイルを削除しました \r\n" + projDir + "\\d.lst を削除できません（";
    // Three files go: a.bak, b.bak and c.obj. The comparison stops at the opening bracket, leaving
    // the system's reason text out of it.
    EXPECT_EQ(notices[0].text.substr(0, readOnlyLeft.size()), readOnlyLeft) << notices[0].text;
    for (const char* gone : {"a.bak", "b.bak", "c.obj"}) EXPECT_FALSE(PathExists(projDir + "\\" + gone)) << gone;
    for (const char* kept : {"d.lst", "e.asm", "f.bak1", "x.bak"}) EXPECT_TRUE(PathExists(projDir + "\\" + kept)) << kept;

    // Nothing left that can be deleted.
    desktop.Clear();
    desktop.answers = {true};
    window->projectCommands.OnDeleteUnneededFiles();
    ASSERT_EQ(desktop.Of("notice").size(), 1u);
    // The prefix length of the earlier text still fits, because [0] and [3] have the same number
    // of bytes.
    EXPECT_EQ(desktop.Of("notice")[0].text.substr(0, readOnlyLeft.size()),
              " [0]個のファイルを削除しました \r\n" + projDir + "\\d.lst を削除できません（");
}

TEST_F(ProjectCommandsTest, CleanupWithoutAProjectDeletesNothing) {
    WriteFileBytes(projDir + "\\z.bak", "x");
    // The current folder holds a matching file and a yes is scripted, so a cleanup that fell back
    // to the current folder would delete z.bak.
    SetCurrentDirectoryW(Widen(projDir).c_str());
    window->projectDocument.Empty();
    desktop.answers = {true};

    window->projectCommands.OnDeleteUnneededFiles();

    EXPECT_TRUE(desktop.Of("question").empty());
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, " プロジェクトフォルダがありません");
    EXPECT_TRUE(PathExists(projDir + "\\z.bak"));
}

TEST_F(ProjectCommandsTest, SpecialFolderBesideTheProgramFolderGivesTheFullPath) {
    const std::string bin = root + "\\Tools\\BIN";
    const std::string special = root + "\\Tools\\@PRJ00";
    CreateDirectoryW(Widen(root + "\\Tools").c_str(), nullptr);
    CreateDirectoryW(Widen(bin).c_str(), nullptr);
    CreateDirectoryW(Widen(special).c_str(), nullptr);
    CreateDirectoryW(Widen(special + "\\dir.prj").c_str(), nullptr);
    WriteFileBytes(special + "\\hidden.prj", "x");
    SetHidden(special + "\\hidden.prj");
    // A marker that no search could produce, so any assignment to the project file by the search
    // becomes visible.
    window->projectDocument.Name("unchanged");

    // Only the hidden file and a folder: nothing is chosen.
    SetCurrentDirectoryW(Widen(root).c_str());
    EXPECT_EQ(window->projectCommands.ProjectBesideProgram(bin), "");
    EXPECT_EQ(window->project.file, "unchanged");
    EXPECT_EQ(CurrentDir(), root) << "a search leaves the current folder alone";

    WriteFileBytes(special + "\\x.prj", "x");
    MakeReadOnly(special + "\\x.prj");  // read-only files count
    EXPECT_EQ(window->projectCommands.ProjectBesideProgram(bin), special + "\\x.prj");
    EXPECT_EQ(window->project.file, "unchanged") << "the start names the project file it found";
    EXPECT_EQ(CurrentDir(), root);

    // No such folder beside it.
    window->projectDocument.Name("unchanged");
    // The parent of projDir is root, which has no @PRJ00 folder, so the search must come back
    // empty without touching any state.
    EXPECT_EQ(window->projectCommands.ProjectBesideProgram(projDir), "");
    EXPECT_EQ(window->project.file, "unchanged");
    EXPECT_EQ(CurrentDir(), root);
}
