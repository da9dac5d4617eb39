// Habits of other editors and build front ends: F4 to the next error, files dropped from
// Explorer, a project handed over by a second start.
#include "habits_fixture.h"

#include "editor/editor_args.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/hand_over_win.h"

namespace {

const char kOneSource[] = "ソースファイルは１つのみ登録可能";

// Four error lines among others; line numbers are 0-based.
const char kOutput[] =
    "QUELMAR ver 1.0\r\n"         // 0
    "a.asm 4 : Error: one\r\n"    // 1
    "text : no error\r\n"         // 2
    "a.asm 6 : Error: two\r\n"    // 3
    "7 lines, 2 errors";          // 4

}  // namespace

// ---- next and previous error ----

struct StepCase {
    const char* name;
    int caretLine;
    bool shift;
    int expectedLine;
};

class ErrorSteps : public HabitsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ErrorSteps, F4AndShiftF4StepThroughTheErrorLinesRoundTheEnds) {
    const StepCase& c = GetParam();
    InstallEditor();
    ShowOutput(kOutput);
    PutCaretOnLine(c.caretLine);
    desktop.Clear();
    // Whatever control has the focus: here the lower file list.
    PressKey(window->fileLists.others.list.Handle(), VK_F4, c.shift);
    EXPECT_EQ(SelectionLine(), c.expectedLine);
    EXPECT_EQ(Selection(), window->outputPane.pane.LineText(c.expectedLine)) << "not the whole line";
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "shell");
    EXPECT_EQ(desktop.calls[0].text, editorPath);
    EXPECT_EQ(desktop.calls[0].caption, c.expectedLine == 1 ? "\"a.asm\"(4)" : "\"a.asm\"(6)");
    EXPECT_EQ(desktop.calls[0].extra, prj);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorSteps,
                         ::testing::Values(StepCase{"F4FromTheFirstLine", 0, false, 1},
                                           StepCase{"F4FromAnErrorLine", 1, false, 3},
                                           StepCase{"F4FromBetweenErrors", 2, false, 3},
                                           StepCase{"F4FromTheLastErrorRoundTheEnd", 3, false, 1},
                                           StepCase{"F4FromTheLastLineRoundTheEnd", 4, false, 1},
                                           StepCase{"ShiftF4FromTheLastLine", 4, true, 3},
                                           StepCase{"ShiftF4FromAnErrorLine", 3, true, 1},
                                           StepCase{"ShiftF4FromBetweenErrors", 2, true, 1},
                                           StepCase{"ShiftF4FromTheFirstErrorRoundTheEnd", 1, true, 3},
                                           StepCase{"ShiftF4FromTheFirstLineRoundTheEnd", 0, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct QuietOutput {
    const char* name;
    const char* text;
};

class StepsWithoutErrorLines : public HabitsTest, public ::testing::WithParamInterface<QuietOutput> {};

TEST_P(StepsWithoutErrorLines, F4OnlyBeeps) {
    InstallEditor();
    ShowOutput(GetParam().text);
    window->outputPane.pane.SetSel(0, 3);
    long startBefore = -1, endBefore = -1;
    window->outputPane.pane.GetSel(startBefore, endBefore);
    desktop.Clear();
    PressKey(window->outputPane.pane.Handle(), VK_F4, false);
    PressKey(window->outputPane.pane.Handle(), VK_F4, true);
    ASSERT_EQ(desktop.calls.size(), 2u);
    EXPECT_EQ(desktop.calls[0].kind, "beep");
    EXPECT_EQ(desktop.calls[1].kind, "beep");
    long start = -1, end = -1;
    window->outputPane.pane.GetSel(start, end);
    EXPECT_EQ(start, startBefore);
    EXPECT_EQ(end, endBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, StepsWithoutErrorLines,
                         ::testing::Values(QuietOutput{"EmptyPane", ""},
                                           QuietOutput{"NoErrorLine", "QUELMAR ver 1.0\r\nno errors : at all\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HabitsTest, F4KeepsTheDoubleClicksRefusals) {
    ShowOutput(kOutput);
    PutCaretOnLine(0);
    window->settings.editorPath = root + "\\no_editor.exe";
    PressKey(window->outputPane.pane.Handle(), VK_F4, false);
    EXPECT_EQ(SelectionLine(), 1) << "the line is selected even when the editor cannot start";
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "notice");
    EXPECT_EQ(desktop.calls[0].text, "エディタを設定してください");

    // A template too long for the jump is refused as the double-click refuses it.
    InstallEditor();
    window->settings.editorArgs = std::string(100, 'x') + "%F";
    desktop.Clear();
    PressKey(window->outputPane.pane.Handle(), VK_F4, false);
    EXPECT_EQ(SelectionLine(), 3);
    EXPECT_EQ(desktop.Of("shell").size(), 0u);
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, EditorArgsNotice(EditorArgsResult::TemplateTooLong));
}

TEST_F(HabitsTest, EnterInThePaneOpensTheEditorAtAnErrorLineOnly) {
    InstallEditor();
    ShowOutput(kOutput);
    PutCaretOnLine(3);
    PressKey(window->outputPane.pane.Handle(), VK_RETURN, false);
    auto shells = desktop.Of("shell");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].caption, "\"a.asm\"(6)");

    desktop.Clear();
    PutCaretOnLine(2);
    PressKey(window->outputPane.pane.Handle(), VK_RETURN, false);
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(SelectionLine(), 2);
}

TEST_F(HabitsTest, AVerticalTabInTheOutputKeepsTheJumpsOnTheirLines) {
    // Windows' rich edit breaks a line at a vertical tab (wine's does not); the assembler's
    // lines and their marks do not.
    InstallEditor();
    ShowOutput("QUELMAR ver 1.0\r\nform\vfeed\r\na.asm 4 : Error: one\r\ntext : no error\r\na.asm 6 : Error: two\r\n");
    const std::wstring text = PaneTextW(window->outputPane.pane);
    const long second = static_cast<long>(text.find(L"a.asm 6"));
    window->outputPane.pane.SetSel(second + 3, second + 3);
    PressKey(window->outputPane.pane.Handle(), VK_RETURN, false);
    ASSERT_EQ(desktop.Of("shell").size(), 1u);
    EXPECT_EQ(desktop.Of("shell")[0].caption, "\"a.asm\"(6)");

    desktop.Clear();
    PressKey(window->outputPane.pane.Handle(), VK_F4, true);
    EXPECT_EQ(Selection(), "a.asm 4 : Error: one");
    PressKey(window->outputPane.pane.Handle(), VK_F4, false);
    EXPECT_EQ(Selection(), "a.asm 6 : Error: two");
    const auto shells = desktop.Of("shell");
    ASSERT_EQ(shells.size(), 2u);
    EXPECT_EQ(shells[0].caption, "\"a.asm\"(4)");
    EXPECT_EQ(shells[1].caption, "\"a.asm\"(6)");
}

TEST_F(HabitsTest, ThePanesPopupMenuOffersNextAndPreviousError) {
    InstallEditor();
    ShowOutput(kOutput);
    HMENU popup = window->outputPane.popup.Handle();
    const std::vector<std::string> texts = MenuTexts(popup);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[3], "-");
    EXPECT_EQ(texts[4], "次のエラー (F4)");
    EXPECT_EQ(texts[5], "前のエラー (Shift+F4)");

    PutCaretOnLine(2);
    ChooseMenuItem(popup, 4);
    EXPECT_EQ(SelectionLine(), 3);
    ChooseMenuItem(popup, 5);
    EXPECT_EQ(SelectionLine(), 1);
    auto shells = desktop.Of("shell");
    ASSERT_EQ(shells.size(), 2u);
    EXPECT_EQ(shells[1].caption, "\"a.asm\"(4)");
}

// ---- files dropped from Explorer ----

TEST_F(HabitsTest, FilesDroppedOnTheUpperListFollowTheOneSourceRule) {
    DropFiles(window->Handle(), window->fileLists.sources.list.Handle(),
              {Widen(prj + "\\main.asm"), Widen(prj + "\\second.asm")});
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{prj + "\\main.asm"});
    EXPECT_EQ(window->fileLists.sources.list.Count(), 1);
    EXPECT_TRUE(window->project.changed);
    EXPECT_EQ(window->project.workFolder, prj);
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, kOneSource);

    // With a source registered, a drop on the list's heading registers nothing.
    window->projectDocument.MarkSaved();
    desktop.Clear();
    DropFiles(window->Handle(), window->fileLists.sources.heading.Handle(), {Widen(root + "\\other.asm")});
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{prj + "\\main.asm"});
    EXPECT_FALSE(window->project.changed);
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].text, kOneSource);
}

TEST_F(HabitsTest, FilesDroppedOnTheLowerListAreAddedInOrderWithANoticePerDuplicate) {
    Fill(window->fileLists.others, {prj + "\\b.h"});
    DropFiles(window->Handle(), window->fileLists.others.list.Handle(),
              {Widen(prj + "\\a.h"), Widen(prj + "\\B.H"), Widen(prj + "\\c.inc"), Widen(prj + "\\a.h")});
    EXPECT_EQ(window->project.others.Entries(),
              (std::vector<std::string>{prj + "\\b.h", prj + "\\a.h", prj + "\\c.inc"}));
    EXPECT_EQ(window->fileLists.others.list.Count(), 3);
    EXPECT_TRUE(window->project.changed);
    EXPECT_EQ(window->project.workFolder, prj) << "only the source moves the work folder";
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, prj + "\\B.H は登録済です");
    EXPECT_EQ(notices[1].text, prj + "\\a.h は登録済です");
}

TEST_F(HabitsTest, FoldersAndNamesOutsideCodePage932AreRefusedByName) {
    const std::string folder = root + "\\sub";
    CreateDirectoryW(Widen(folder).c_str(), nullptr);
    // "ā" has no code page 932 form.
    const std::wstring foreign = Widen(prj) + L"\\caf\u0101.h";
    DropFiles(window->Handle(), window->fileLists.others.list.Handle(),
              {Widen(folder), foreign, Widen(prj + "\\ok.h")});
    EXPECT_EQ(window->project.others.Entries(), std::vector<std::string>{prj + "\\ok.h"});
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, folder + " はフォルダなので登録できません\r\n" + prj +
                                   "\\caf?.h はシフトJISで書けない名前なので登録できません");

    // Nothing but refused names: the notice, and the list stays as it was.
    window->projectDocument.MarkSaved();
    desktop.Clear();
    DropFiles(window->Handle(), window->fileLists.sources.list.Handle(), {Widen(folder)});
    EXPECT_TRUE(window->project.sources.Empty());
    EXPECT_FALSE(window->project.changed);
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "notice");
}

TEST_F(HabitsTest, AProjectDroppedAnywhereOpensAsTheOpenCommandOpensIt) {
    const std::string path = WriteProject("drop.prj", "d.asm", "d.h");
    Fill(window->fileLists.sources, {"old.asm"});
    window->outputPane.pane.SetPlainText(std::string("old output"));
    DropFiles(window->Handle(), window->outputPane.pane.Handle(), {Widen(path)});
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"d.asm"});
    EXPECT_EQ(window->project.others.Entries(), std::vector<std::string>{"d.h"});
    EXPECT_EQ(window->project.file, path);
    EXPECT_EQ(window->outputPane.pane.TextLength(), 0);
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, path + " を読み込みました");

    // One that is no project is refused, on a list too, and nothing is registered.
    const std::string bad = prj + "\\BAD.PRJ";
    WriteFileBytes(bad, "[QUELMAR_Prj]\r\nLastAccess=Undefined\r\n");
    desktop.Clear();
    DropFiles(window->Handle(), window->fileLists.others.list.Handle(), {Widen(bad)});
    EXPECT_EQ(window->project.others.Entries(), std::vector<std::string>{"d.h"});
    EXPECT_EQ(window->project.file, path);
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].text, kRefused);
}

TEST_F(HabitsTest, OtherFilesDroppedBesideTheListsOnlyBeep) {
    DropFiles(window->Handle(), window->outputPane.pane.Handle(), {Widen(prj + "\\a.asm"), Widen(prj + "\\b.prj")});
    EXPECT_TRUE(window->project.sources.Empty());
    EXPECT_TRUE(window->project.others.Empty());
    EXPECT_FALSE(window->project.changed);
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].kind, "beep");
}

// ---- a project handed over by a second start ----

// ---- whatever replaces a changed project asks first ----

enum class Replacer { New, Open, Recent, Drop, HandOver, Close };

struct ReplaceCase {
    std::string name;
    Replacer by;
    bool changed;
    std::optional<Answer> answer;  // the save question's, when it is asked
    bool saveDialogConfirmed;      // after Yes: the save dialog's outcome
    bool replaced;
};

class ReplacingAChangedProject : public HabitsTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplacingAChangedProject, AsksWhetherToSaveFirstAndCancelKeepsEverything) {
    const ReplaceCase& c = GetParam();
    const std::string path = WriteProject("other.prj", "h.asm", "h.h");
    const std::string saveAs = prj + "\\kept.prj";
    if (c.changed) {
        window->fileLists.Add(window->fileLists.sources, "mine.asm", false);
    } else {
        Fill(window->fileLists.sources, {"mine.asm"});
    }
    if (c.answer) desktop.choices = {*c.answer};
    if (c.answer == Answer::Yes) {
        if (c.saveDialogConfirmed) {
            desktop.files.push_back(saveAs);
        } else {
            desktop.files.push_back(std::nullopt);  // the save dialog is cancelled
        }
    }
    if (c.by == Replacer::Open) desktop.files.push_back(path);
    desktop.Clear();

    bool canClose = true;
    switch (c.by) {
        case Replacer::New: window->projectCommands.OnNew(); break;
        case Replacer::Open: window->projectCommands.OnOpen(); break;
        case Replacer::Recent:
            window->settings.recentProjects = {path};
            window->OpenRecentProject(0);
            break;
        case Replacer::Drop: DropFiles(window->Handle(), window->outputPane.pane.Handle(), {Widen(path)}); break;
        case Replacer::HandOver: window->OnProjectHandedOver(path); break;
        case Replacer::Close:
            desktop.answers = {true};  // the quit question
            window->OnCloseQuery(canClose);
            break;
    }

    const auto questions = desktop.Of("question");
    const std::size_t quitQuestion = c.by == Replacer::Close ? 1 : 0;
    ASSERT_EQ(questions.size(), quitQuestion + (c.changed ? 1 : 0));
    if (c.changed) {
        EXPECT_EQ(questions.back().text, "保存しますか？");
        EXPECT_EQ(questions.back().caption, "　プロジェクトが変更されています");
    }
    EXPECT_EQ(desktop.Of("save").size(), c.answer == Answer::Yes ? 1u : 0u);
    EXPECT_EQ(PathExists(saveAs), c.answer == Answer::Yes && c.saveDialogConfirmed);
    // The question comes before the open dialog, and a cancel means no open dialog at all.
    EXPECT_EQ(desktop.Of("open").size(), c.by == Replacer::Open && c.replaced ? 1u : 0u);
    if (!c.replaced) {
        EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"mine.asm"});
        EXPECT_TRUE(window->project.changed);
        if (c.by == Replacer::Close) {
            EXPECT_FALSE(canClose);
        }
        return;
    }
    switch (c.by) {
        case Replacer::New: EXPECT_TRUE(window->project.sources.Empty()); break;
        case Replacer::Close: EXPECT_TRUE(canClose); break;
        default:
            EXPECT_EQ(window->project.file, path);
            EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"h.asm"});
    }
}

std::vector<ReplaceCase> ReplaceCases() {
    const std::pair<Replacer, const char*> replacers[] = {{Replacer::New, "New"},       {Replacer::Open, "Open"},
                                                          {Replacer::Recent, "Recent"}, {Replacer::Drop, "Drop"},
                                                          {Replacer::HandOver, "HandOver"}, {Replacer::Close, "Close"}};
    std::vector<ReplaceCase> cases;
    for (const auto& [by, name] : replacers) {
        const auto add = [&](const char* how, bool changed, std::optional<Answer> answer, bool confirmed, bool replaced) {
            cases.push_back({std::string(name) + how, by, changed, answer, confirmed, replaced});
        };
        add("Unchanged", false, std::nullopt, false, true);
        add("Saved", true, Answer::Yes, true, true);
        add("SaveDialogCancelled", true, Answer::Yes, false, false);
        add("NotSaved", true, Answer::No, false, true);
        add("Cancelled", true, Answer::Cancel, false, false);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacingAChangedProject, ::testing::ValuesIn(ReplaceCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(HabitsTest, AProjectHandedOverWhileADialogIsOpenOpensWhenItCloses) {
    const std::string path = WriteProject("handed.prj", "h.asm", "h.h");
    bool taken = false;
    std::string openWhileTheDialogWas = "not looked at";
    desktop.modalScript = [&] {
        // As the real desktop does while a modal window is open: its owner takes no input.
        EnableWindow(window->Handle(), FALSE);
        taken = HandTextToForm(window->Handle(), path, kHangGuardMs);
        // Time for the hand-over and its retries to go wrong.
        PumpMessagesUntil(window->Handle(), [] { return false; }, 1500);
        openWhileTheDialogWas = window->project.file;
        window->settingsDialog.OnOk();
        EnableWindow(window->Handle(), TRUE);
    };
    window->OnShowSettings(SettingsDialog::EditorPage);
    EXPECT_TRUE(taken) << "the second start was not let go while the dialog was open";
    EXPECT_EQ(openWhileTheDialogWas, "");
    const bool opened = PumpMessagesUntil(window->Handle(), [&] { return window->project.file == path; }, kHangGuardMs);
    ASSERT_TRUE(opened) << "the handed-over project did not open after the dialog closed";
    EXPECT_EQ(window->project.sources.Entries(), std::vector<std::string>{"h.asm"});
    const auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, path + " を読み込みました");
}
