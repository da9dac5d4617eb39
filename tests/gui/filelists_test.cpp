// The registered-file lists on the real list boxes.
#include "gui_support.h"

namespace {

// Reads the list box itself, so the checks in these tests are on what the control holds.
std::vector<std::string> Entries(ListBox& list) { return list.Items(); }

POINT CentreOf(ListBox& list, int index) {
    RECT rc = list.ItemRect(index);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

}  // namespace

// In these tests ListBox1 holds the single source file and ListBox2 the other files. Button2Click
// registers a source, Button4Click registers another file and Button5Click removes the selected
// entry of ListBox2.
class FileListsTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        CreateForms();
        // Fixed sizes make the row rectangles used for the drag points independent of the form's
        // layout.
        form1->ListBox1.SetBounds(0, 0, 131, 200);
        form1->ListBox2.SetBounds(0, 0, 131, 200);
    }
    void Fill(ListBox& list, std::initializer_list<const char*> items) {
        // Adds through the form's own method, without notices. That sets the change mark, so the
        // mark and the recorded dialogs are cleared afterwards, and a test sees only the effects
        // of its own steps.
        for (const char* i : items) form1->AddFileToList(list, i, false);
        form1->ProjectChanged = false;
        desktop.Clear();
    }
};

TEST_F(FileListsTest, DuplicatesAreFoundWithoutRegardToLetterCase) {
    Fill(form1->ListBox2, {"C:\\Work\\Prj1\\main.asm"});
    form1->AddFileToList(form1->ListBox2, "c:\\work\\prj1\\MAIN.ASM", true);
    EXPECT_EQ(Entries(form1->ListBox2), std::vector<std::string>{"C:\\Work\\Prj1\\main.asm"});
    // The mark was cleared by Fill, so a refused duplicate must not have set it again.
    EXPECT_FALSE(form1->ProjectChanged);
    auto n = desktop.Of("notice");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].text, "c:\\work\\prj1\\MAIN.ASM は登録済です");

    // Silent when not asked to tell; and the other list is independent.
    form1->AddFileToList(form1->ListBox2, "C:\\WORK\\PRJ1\\MAIN.asm", false);
    EXPECT_EQ(desktop.Of("notice").size(), 1u);
    // The same path is accepted here because duplicates are looked for only within the list being
    // added to.
    form1->AddFileToList(form1->ListBox1, "c:\\work\\prj1\\MAIN.ASM", true);
    EXPECT_EQ(form1->ListBox1.Count(), 1);
    EXPECT_TRUE(form1->ProjectChanged);
}

TEST_F(FileListsTest, RegisteringASourceUsesTheDialogAndMovesTheProjectFolder) {
    form1->ProjectDir = root;
    desktop.files = {std::string("D:\\src\\prog.asm")};
    form1->Button2Click();
    auto open = desktop.Of("open");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].dialog.title, "ソースファイルへの登録");
    EXPECT_EQ(open[0].dialog.initialDir, root);
    EXPECT_EQ(open[0].dialog.fileName, "");
    EXPECT_EQ(open[0].dialog.filter, "ASM files (*.asm)|*.asm|All files (*.*)|*.*");
    EXPECT_EQ(Entries(form1->ListBox1), std::vector<std::string>{"D:\\src\\prog.asm"});
    // Follows the chosen file: D:\src\prog.asm gives D:\src. The dialog itself still started in
    // the folder set at the top of the test.
    EXPECT_EQ(form1->ProjectDir, "D:\\src");
    EXPECT_TRUE(form1->ProjectChanged);

    // A second source needs a removal first: no dialog.
    desktop.Clear();
    form1->Button2Click();
    EXPECT_TRUE(desktop.Of("open").empty());
    ASSERT_EQ(desktop.Of("notice").size(), 1u);
    EXPECT_EQ(desktop.Of("notice")[0].text, "ソースファイルは１つのみ登録可能");
}

TEST_F(FileListsTest, CancelledRegistrationChangesNothing) {
    form1->ProjectDir = root;
    // With no file names queued, the fake dialog acts as cancelled for both buttons.
    form1->Button2Click();
    form1->Button4Click();
    EXPECT_EQ(form1->ListBox1.Count(), 0);
    EXPECT_EQ(form1->ListBox2.Count(), 0);
    EXPECT_EQ(form1->ProjectDir, root);
    EXPECT_FALSE(form1->ProjectChanged);
}

TEST_F(FileListsTest, OtherFilesKeepTheProjectFolderAndTheChosenFilterPersists) {
    form1->ProjectDir = root;
    desktop.files = {std::string("D:\\inc\\a.h"), std::string("D:\\inc\\b.h")};
    // Counted from 1, so 3 stands for the header files pattern. The choice shows up only in the
    // second dialog's record, because a record holds the index the dialog opened with.
    desktop.chooseFilterIndex = 3;
    form1->Button4Click();
    desktop.chooseFilterIndex = 0;
    form1->Button4Click();
    auto open = desktop.Of("open");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].dialog.title, "その他の編集ファイルへの登録");
    EXPECT_EQ(open[0].dialog.filter,
              "Source files (*.asm, *.h)|*.asm;*.h| ASM    files (*.asm)|*.asm| Header files (*.h)|*.h|All files (*.*)|*.*");
    EXPECT_EQ(open[0].dialog.filterIndex, 1);
    EXPECT_EQ(open[1].dialog.filterIndex, 3);  // where the previous use left it
    // Registering other files leaves the folder alone; only a source file moves it.
    EXPECT_EQ(form1->ProjectDir, root);
    EXPECT_EQ(Entries(form1->ListBox2), (std::vector<std::string>{"D:\\inc\\a.h", "D:\\inc\\b.h"}));
}

TEST_F(FileListsTest, RemovalAsksFirstAndNeedsASelection) {
    Fill(form1->ListBox2, {"a.asm", "b.asm"});
    // Nothing is selected after Fill, so the click ends in a notice and no question is asked.
    form1->Button5Click();
    ASSERT_EQ(desktop.Of("notice").size(), 1u);
    EXPECT_EQ(desktop.Of("notice")[0].text, " 削除するファイルを選択してください");

    form1->ListBox2.SetItemIndex(1);
    desktop.answers = {false};
    form1->Button5Click();
    auto q = desktop.Of("question");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].text, "[ b.asm ] をリストから削除しますか");
    EXPECT_EQ(q[0].caption, " 削除確認！");
    EXPECT_EQ(form1->ListBox2.Count(), 2);
    EXPECT_FALSE(form1->ProjectChanged);

    // The entry is not selected again, so this step also needs the selection to have survived the
    // refusal.
    desktop.answers = {true};
    form1->Button5Click();
    EXPECT_EQ(Entries(form1->ListBox2), std::vector<std::string>{"a.asm"});
    EXPECT_TRUE(form1->ProjectChanged);
}

TEST_F(FileListsTest, DropExchangesTheTwoEntriesAndKeepsTheSelectionIndex) {
    ListBox& list = form1->ListBox2;
    Fill(list, {"first.asm", "second.asm", "third.asm"});
    list.SetItemIndex(0);
    // Starts as false so that the handler has to set it; the refusals in the next test start as
    // true.
    bool accept = false;
    form1->ListDragOver(list, &list, CentreOf(list, 2), accept);
    EXPECT_TRUE(accept);
    form1->ListDragDrop(list, &list, CentreOf(list, 2));
    // The dragged row 0 and the target row 2 trade places and second.asm stays where it was;
    // shifting the rows would have put it first.
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"third.asm", "second.asm", "first.asm"}));
    // The row number is kept, not the entry: row 0 now shows third.asm.
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(desktop.Of("beep").size(), 1u);
    EXPECT_TRUE(form1->ProjectChanged);
}

TEST_F(FileListsTest, DropsThatMustChangeNothing) {
    ListBox& list = form1->ListBox2;
    Fill(list, {"first.asm", "second.asm", "third.asm"});
    list.SetItemIndex(1);
    // Onto itself: accepted, but no exchange, no beep, no change mark.
    form1->ListDragDrop(list, &list, CentreOf(list, 1));
    // Below the last entry, and from the other list: refused.
    RECT last = list.ItemRect(2);
    POINT below{last.left + 5, last.bottom + 20};
    bool accept = true;
    form1->ListDragOver(list, &list, below, accept);
    EXPECT_FALSE(accept);
    accept = true;
    // The point is on a row that would do as a target, so the refusal can only come from the list
    // the drag started in.
    form1->ListDragOver(list, &form1->ListBox1, CentreOf(list, 0), accept);
    EXPECT_FALSE(accept);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"first.asm", "second.asm", "third.asm"}));
    EXPECT_TRUE(desktop.Of("beep").empty());
    EXPECT_FALSE(form1->ProjectChanged);
}

TEST_F(FileListsTest, MouseDownBeginsADragOnlyOnAnEntry) {
    ListBox& list = form1->ListBox1;
    Fill(list, {"a.asm"});
    RECT rc = list.ItemRect(0);
    // This point is 30 pixels under the only entry, still a press on the list but on no row.
    form1->ListMouseDown(list, 0, POINT{rc.left + 3, rc.bottom + 30});
    EXPECT_FALSE(list.Dragging());
    form1->ListMouseDown(list, 0, CentreOf(list, 0));
    // Deferred: nothing is dragged until the mouse moves with the button held.
    EXPECT_FALSE(list.Dragging());
}
