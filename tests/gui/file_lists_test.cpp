// The registered-file lists on the real list boxes.
#include "gui_support.h"

#include <functional>

#include "project/project_format.h"

namespace {

// The entries a view shows: its model, one list row each.
std::vector<std::string> Entries(const FileLists::View& view) {
    // The texts returned come from the model, not from the list box, so this count is what notices
    // a box that has fallen out of step. It runs on every call and does not stop the test.
    EXPECT_EQ(view.list.Count(), view.entries->Count());
    return view.entries->Entries();
}

// The point is in the list's client coordinates, which is what the drag handlers below are given.
// The index must be that of an existing row.
POINT CentreOf(ListBox& list, int index) {
    RECT rc = list.ItemRect(index);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

int TopIndex(const ListBox& list) { return static_cast<int>(SendMessageW(list.Handle(), LB_GETTOPINDEX, 0, 0)); }
void ScrollTo(ListBox& list, int top) { SendMessageW(list.Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(top), 0); }

// Entries "<prefix>00.h" ... numbered from 0.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> entries;
    // The leading zero keeps numbers below 100 at two digits: a count of 40 gives 00 to 39, so the
    // last name is one less than the count.
    for (int i = 0; i < count; ++i) entries.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i) + ".h");
    return entries;
}

}  // namespace

class FileListsTest : public MainWindowTest {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function. This macro passes it
        // on, so that no window is started on a half-prepared fixture.
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        StartWindow();
        // Fixed sizes keep the row positions and the scrolling that the tests below work with
        // independent of the window's layout.
        window->fileLists.sources.list.SetBounds(0, 0, 131, 200);
        window->fileLists.others.list.SetBounds(0, 0, 131, 200);
    }
};

TEST_F(FileListsTest, DuplicatesAreFoundWithoutRegardToLetterCase) {
    Fill(window->fileLists.others, {"C:\\Work\\Prj1\\main.asm"});
    // The last argument asks for a notice when the entry is a duplicate. The notice shows the path
    // as it was passed in, while the list keeps the spelling registered first.
    window->fileLists.Add(window->fileLists.others, "c:\\work\\prj1\\MAIN.ASM", true);
    EXPECT_EQ(Entries(window->fileLists.others), std::vector<std::string>{"C:\\Work\\Prj1\\main.asm"});
    // Fill has cleared the change mark, so this shows that the refused entry did not set it.
    EXPECT_FALSE(window->project.changed);
    auto n = desktop.Of("notice");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].text, "c:\\work\\prj1\\MAIN.ASM は登録済です");

    // Silent when not asked to tell; and the other list is independent.
    window->fileLists.Add(window->fileLists.others, "C:\\WORK\\PRJ1\\MAIN.asm", false);
    // Still one: the count covers the whole test, so the silent call added nothing.
    EXPECT_EQ(desktop.Of("notice").size(), 1u);
    window->fileLists.Add(window->fileLists.sources, "c:\\work\\prj1\\MAIN.ASM", true);
    EXPECT_EQ(window->fileLists.sources.list.Count(), 1);
    EXPECT_TRUE(window->project.changed);
}

TEST_F(FileListsTest, FullWidthLettersDifferingInCaseAreTheSameFile) {
    Fill(window->fileLists.others, {"C:\\Ｐｒｊ\\ＭＡＩＮ.asm"});
    // Each registration takes the next name from this queue: the first differs from the listed
    // entry only in letter case, the second is the same path in half-width letters.
    desktop.files = {std::string("C:\\ｐＲＪ\\ｍａｉｎ.ASM"), std::string("C:\\Prj\\MAIN.asm")};
    window->fileLists.OnRegisterOther();
    auto n = desktop.Of("notice");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].text, "C:\\ｐＲＪ\\ｍａｉｎ.ASM は登録済です");
    EXPECT_FALSE(window->project.changed);
    // Half-width letters are other characters.
    window->fileLists.OnRegisterOther();
    EXPECT_EQ(Entries(window->fileLists.others),
              (std::vector<std::string>{"C:\\Ｐｒｊ\\ＭＡＩＮ.asm", "C:\\Prj\\MAIN.asm"}));
    EXPECT_EQ(desktop.Of("notice").size(), 1u);
}

TEST_F(FileListsTest, RegisteringASourceUsesTheDialogAndMovesTheWorkFolder) {
    // Gives the project a known folder first, so the test can tell the folder the dialog starts in
    // from the one the chosen file leads to.
    MoveWorkFolder(root);
    desktop.files = {std::string("D:\\src\\prog.asm")};
    window->fileLists.OnRegisterSource();
    auto open = desktop.Of("open");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].dialog.title, "ソースファイルへの登録");
    EXPECT_EQ(open[0].dialog.initialDir, root);
    EXPECT_EQ(open[0].dialog.fileName, "");
    EXPECT_EQ(open[0].dialog.filter,
              "ASM files (*.asm)|*.asm|All files (*.*)|*.*|アセンブラソース (*.asm;*.s)|*.asm;*.s|C ソース (*.c)|*.c"
              "|インクルードファイル (*.inc)|*.inc");
    EXPECT_EQ(Entries(window->fileLists.sources), std::vector<std::string>{"D:\\src\\prog.asm"});
    // The folder part of the chosen path becomes the work folder, so registering a source changes
    // two things about the project.
    EXPECT_EQ(window->project.workFolder, "D:\\src");
    EXPECT_TRUE(window->project.changed);

    // A second source needs a removal first: no dialog.
    desktop.Clear();
    window->fileLists.OnRegisterSource();
    EXPECT_TRUE(desktop.Of("open").empty());
    ASSERT_EQ(desktop.Of("notice").size(), 1u);
    EXPECT_EQ(desktop.Of("notice")[0].text, "ソースファイルは１つのみ登録可能");
}

TEST_F(FileListsTest, CancelledRegistrationChangesNothing) {
    MoveWorkFolder(root);
    // No names are queued, which the fake dialog treats as a cancel. The last check also relies on
    // MoveWorkFolder not setting the change mark by itself.
    window->fileLists.OnRegisterSource();
    window->fileLists.OnRegisterOther();
    EXPECT_EQ(window->fileLists.sources.list.Count(), 0);
    EXPECT_EQ(window->fileLists.others.list.Count(), 0);
    EXPECT_EQ(window->project.workFolder, root);
    EXPECT_FALSE(window->project.changed);
}

TEST_F(FileListsTest, OtherFilesKeepTheWorkFolderAndTheChosenFilterPersists) {
    MoveWorkFolder(root);
    desktop.files = {std::string("D:\\inc\\a.h"), std::string("D:\\inc\\b.h")};
    // Filter indexes count from 1, so 3 is the header files pattern in the filter string below.
    // The record holds the index a dialog was opened with, which is why the first one shows 1
    // although 3 was chosen in it.
    desktop.chooseFilterIndex = 3;
    window->fileLists.OnRegisterOther();
    // The second dialog chooses no filter of its own, so the index recorded for it can only come
    // from the first use.
    desktop.chooseFilterIndex = 0;
    window->fileLists.OnRegisterOther();
    auto open = desktop.Of("open");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].dialog.title, "その他の編集ファイルへの登録");
    EXPECT_EQ(open[0].dialog.filter,
              "Source files (*.asm, *.h)|*.asm;*.h| ASM    files (*.asm)|*.asm| Header files (*.h)|*.h|All files (*.*)|*.*"
              "|インクルードファイル (*.inc)|*.inc");
    EXPECT_EQ(open[0].dialog.filterIndex, 1);
    EXPECT_EQ(open[1].dialog.filterIndex, 3);  // where the previous use left it
    // Unlike a source, these files come from D:\inc without moving the work folder.
    EXPECT_EQ(window->project.workFolder, root);
    EXPECT_EQ(Entries(window->fileLists.others), (std::vector<std::string>{"D:\\inc\\a.h", "D:\\inc\\b.h"}));
}

TEST_F(FileListsTest, RemovalAsksFirstAndNeedsASelection) {
    Fill(window->fileLists.others, {"a.asm", "b.asm"});
    // Fill selects nothing, so this call must end in the notice and not get as far as a question.
    window->fileLists.OnRemove(window->fileLists.others);
    ASSERT_EQ(desktop.Of("notice").size(), 1u);
    EXPECT_EQ(desktop.Of("notice")[0].text, " 削除するファイルを選択してください");

    window->fileLists.others.list.SetItemIndex(1);
    desktop.answers = {false};
    window->fileLists.OnRemove(window->fileLists.others);
    auto q = desktop.Of("question");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].text, "[ b.asm ] をリストから削除しますか");
    EXPECT_EQ(q[0].caption, " 削除確認！");
    // Refusing keeps the selection as well as the entry: the next removal is made without
    // selecting again and would otherwise end in the notice.
    EXPECT_EQ(window->fileLists.others.list.Count(), 2);
    EXPECT_FALSE(window->project.changed);

    desktop.answers = {true};
    window->fileLists.OnRemove(window->fileLists.others);
    EXPECT_EQ(Entries(window->fileLists.others), std::vector<std::string>{"a.asm"});
    EXPECT_TRUE(window->project.changed);
}

TEST_F(FileListsTest, DropExchangesTheTwoEntriesAndKeepsTheSelectionIndex) {
    FileLists::View& view = window->fileLists.others;
    ListBox& list = view.list;
    Fill(view, {"first.asm", "second.asm", "third.asm"});
    list.SetItemIndex(0);
    // Starts as the opposite of the expected result, so the handler has to write it. The refusals
    // in the next test start from true for the same reason.
    bool accept = false;
    window->fileLists.OnDragOver(view, &list, CentreOf(list, 2), accept);
    EXPECT_TRUE(accept);
    // The dragged entry is the selected one, row 0, and the target is the row under the point, row
    // 2.
    window->fileLists.OnDragDrop(view, &list, CentreOf(list, 2));
    // An exchange, not a move: moving the first entry to the end would have given second, third,
    // first.
    EXPECT_EQ(Entries(view), (std::vector<std::string>{"third.asm", "second.asm", "first.asm"}));
    // The selection stays on row 0, so it now stands on third.asm and not on the entry that was
    // dragged.
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    EXPECT_TRUE(window->project.changed);
}

TEST_F(FileListsTest, DropsThatMustChangeNothing) {
    FileLists::View& view = window->fileLists.others;
    ListBox& list = view.list;
    Fill(view, {"first.asm", "second.asm", "third.asm"});
    list.SetItemIndex(1);
    // Onto itself: accepted, but no exchange, no beep, no change mark.
    window->fileLists.OnDragDrop(view, &list, CentreOf(list, 1));
    // Below the last entry, and from the other list: refused.
    RECT last = list.ItemRect(2);
    POINT below{last.left + 5, last.bottom + 20};
    bool accept = true;
    window->fileLists.OnDragOver(view, &list, below, accept);
    EXPECT_FALSE(accept);
    accept = true;
    // The point lies on a valid row, so only the foreign source list can be the cause of the
    // refusal.
    window->fileLists.OnDragOver(view, &window->fileLists.sources.list, CentreOf(list, 0), accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(Entries(view), (std::vector<std::string>{"first.asm", "second.asm", "third.asm"}));
    EXPECT_TRUE(desktop.Of("beep").empty());
    EXPECT_FALSE(window->project.changed);
}

TEST_F(FileListsTest, MouseDownBeginsADragOnlyOnAnEntry) {
    FileLists::View& view = window->fileLists.sources;
    ListBox& list = view.list;
    Fill(view, {"a.asm"});
    const RECT rc = list.ItemRect(0);
    // The drag follows the mouse on the screen: each press is made with the cursor at a
    // known place, and the move takes it well past the system's drag threshold.
    const POINT start{200, 200};
    // Scales with the system's setting: with a threshold of 4 the cursor goes from 200 to 200 + 12
    // + 10 = 222.
    const POINT moved{start.x + 3 * GetSystemMetrics(SM_CXDRAG) + 10, start.y + 3 * GetSystemMetrics(SM_CYDRAG) + 10};
    // Plays one press, move and release, and reports whether a drag was on before and after the
    // move. The press goes straight to the handler, while the move and the release are sent as
    // messages. The release is checked in here because a drag left on would spoil the next call.
    auto pressAndMove = [&](POINT at) {
        SetCursorPos(start.x, start.y);
        list.onMouseDown(0, at);
        const bool draggingBeforeTheMove = Dragging(list);
        // The real cursor and the message's coordinates are moved separately: the drag follows the
        // cursor on the screen, and the message only wakes the list.
        SetCursorPos(moved.x, moved.y);
        SendMessageW(list.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + 30, at.y + 30));
        const bool draggingAfterTheMove = Dragging(list);
        SendMessageW(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x + 30, at.y + 30));
        EXPECT_FALSE(Dragging(list)) << "the release ends the drag";
        return std::pair{draggingBeforeTheMove, draggingAfterTheMove};
    };
    POINT cursor{};
    // The position is read back because a successful call alone does not show that the cursor
    // moved. With a cursor that stays put no drag could begin, and the press below the entries
    // would pass for the wrong reason.
    ASSERT_TRUE(SetCursorPos(moved.x, moved.y) && GetCursorPos(&cursor) && cursor.x == moved.x && cursor.y == moved.y)
        << "the cursor cannot be placed on this display";

    // Below the entries: the mouse moves, and nothing is dragged.
    const auto [belowBefore, belowAfter] = pressAndMove(POINT{rc.left + 3, rc.bottom + 30});
    EXPECT_FALSE(belowBefore);
    EXPECT_FALSE(belowAfter) << "a press beside the entries began a drag";
    // On the entry: deferred, nothing is dragged until the mouse moves with the button held;
    // then the drag is on.
    const auto [onEntryBefore, onEntryAfter] = pressAndMove(CentreOf(list, 0));
    EXPECT_FALSE(onEntryBefore);
    EXPECT_TRUE(onEntryAfter) << "a press on the entry and a move did not begin a drag";
}

TEST_F(FileListsTest, RemovalsAndLoadsLeaveNothingSelectedAndTheListScrolledWhereItWas) {
    FileLists::View& sources = window->fileLists.sources;
    FileLists::View& others = window->fileLists.others;
    // A project long enough that its lists scroll; its entries differ from the ones shown.
    std::string bytes = "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=new.asm\r\n[EditFiles]\r\n";
    const std::vector<std::string> loaded = Numbered("new", 40);
    // Keys count from 1 and the names from 0, so No.01 is new00.h and No.40 is new39.h.
    for (int n = 1; n <= 40; ++n) bytes += EntryKey(n) + "=" + loaded[static_cast<size_t>(n - 1)] + "\r\n";
    const std::string path = root + "\\long.prj";
    WriteFileBytes(path, bytes);

    // Each case is one way to change the lists, with the selection it must leave in both; -1 means
    // nothing selected. The actions capture the test's locals by reference and so must run within
    // this test.
    struct Case {
        const char* name;
        std::function<void()> act;
        int sourceSelected;  // afterwards
        int otherSelected;
    } cases[] = {
        {"remove", [&] {
             desktop.answers = {true};
             window->fileLists.OnRemove(others);
         }, 0, -1},
        {"register", [&] {
             desktop.files = {std::string("D:\\added.h")};
             window->fileLists.OnRegisterOther();
         }, 0, 12},
        {"open", [&] {
             desktop.files = {path};
             window->projectCommands.OnOpen();
         }, -1, -1},
        {"drop", [&] { window->OnFilesDropped({{DroppedFile{path}}, &window->outputPane.pane}); }, -1, -1},
        {"recent", [&] {
             window->settings.recentProjects = {path};
             window->OpenRecentProject(0);
         }, -1, -1},
        {"hand-over", [&] { window->OnProjectHandedOver(path); }, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same lists, since the one before may have removed, added or
        // replaced entries.
        window->projectDocument.ReplaceLists({}, {});
        Fill(sources, {"old.asm"});
        for (const std::string& entry : Numbered("old", 40)) window->fileLists.Add(others, entry, false);
        // Fill marked the project saved before these 40 entries went in, so it is marked again.
        // The cases that open a project then start with no unsaved change.
        window->projectDocument.MarkSaved();
        sources.list.SetItemIndex(0);
        others.list.SetItemIndex(12);
        ScrollTo(others.list, 10);
        // A precondition: if the box were tall enough to show the rows without scrolling this far,
        // the check after the action would prove nothing.
        ASSERT_EQ(TopIndex(others.list), 10);
        desktop.Clear();

        c.act();

        EXPECT_EQ(sources.list.ItemIndex(), c.sourceSelected);
        EXPECT_EQ(others.list.ItemIndex(), c.otherSelected);
        // Holds for the removal too: 39 rows are left, still enough to have row 10 at the top.
        EXPECT_EQ(TopIndex(others.list), 10) << "scrolled back";
        EXPECT_EQ(others.list.Count(), others.entries->Count());
    }

    // A short project cannot keep the place: its list shows from its top.
    WriteFileBytes(path, "[QUELMAR_Prj]\r\nLastAccess=\r\n[EditFiles]\r\nNo.01=one.h\r\n");
    window->OnProjectHandedOver(path);
    EXPECT_EQ(TopIndex(others.list), 0);
    EXPECT_EQ(others.list.ItemIndex(), -1);
}

TEST_F(FileListsTest, ASecondRemovalAsksForAnEntryAgain) {
    FileLists::View& view = window->fileLists.others;
    Fill(view, {"a.asm", "b.asm", "c.asm"});
    view.list.SetItemIndex(0);
    // Two answers are queued but only one question may be asked: the first removal leaves nothing
    // selected, so the second ends in the notice.
    desktop.answers = {true, true};
    window->fileLists.OnRemove(view);
    window->fileLists.OnRemove(view);
    EXPECT_EQ(Entries(view), (std::vector<std::string>{"b.asm", "c.asm"}));
    ASSERT_EQ(desktop.Of("question").size(), 1u);
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, " 削除するファイルを選択してください");
}

TEST_F(FileListsTest, TheEntryThatWouldBeTheFiftyFirstIsRefusedByTheButtonAndByADrop) {
    FileLists::View& others = window->fileLists.others;
    // With no entries this only marks the project saved and clears the records. The loop below
    // adds the entries because Fill takes a fixed list and these are computed.
    Fill(others, {});
    // The limit is 50, so this adds 49 entries, 00.h to 48.h, and leaves room for exactly one.
    for (const std::string& entry : Numbered("C:\\p\\", kMaxEntries - 1)) window->fileLists.Add(others, entry, false);
    window->projectDocument.MarkSaved();

    // The fiftieth goes in; the next one chosen with the button is refused, with a notice.
    desktop.files = {std::string("C:\\p\\fiftieth.h"), std::string("C:\\p\\more.h")};
    window->fileLists.OnRegisterOther();
    window->fileLists.OnRegisterOther();
    EXPECT_EQ(Entries(others).size(), static_cast<std::size_t>(kMaxEntries));
    EXPECT_EQ(Entries(others).back(), "C:\\p\\fiftieth.h");
    auto notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "１つのリストに登録できるのは 50 ファイルまでです。次のファイルは登録していません：\r\n"
                               "C:\\p\\more.h");

    // A drop onto the full list: one notice names every file left out; a duplicate is still
    // told as one.
    window->projectDocument.MarkSaved();
    desktop.Clear();
    // Refused names are gathered while duplicates are told at once, so the duplicate's notice
    // comes first although x.h was dropped before it.
    DropFiles(window->Handle(), others.list.Handle(), {L"C:\\p\\x.h", L"C:\\P\\FIFTIETH.H", L"C:\\p\\y.h"});
    EXPECT_EQ(Entries(others).size(), static_cast<std::size_t>(kMaxEntries));
    // Neither refusals nor duplicates count as a change.
    EXPECT_FALSE(window->project.changed);
    notices = desktop.Of("notice");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].text, "C:\\P\\FIFTIETH.H は登録済です");
    EXPECT_EQ(notices[1].text, "１つのリストに登録できるのは 50 ファイルまでです。次のファイルは登録していません：\r\n"
                               "C:\\p\\x.h\r\nC:\\p\\y.h");

    // A project that holds the most it can is saved whole: No.50 is the fiftieth entry.
    const std::string saved = root + "\\full.prj";
    window->projectCommands.Save(saved);
    const std::string bytes = ReadFileBytes(saved);
    EXPECT_NE(bytes.find("No.50=C:\\p\\fiftieth.h"), std::string::npos);
}
