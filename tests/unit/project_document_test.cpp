#include "project/project_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

class ProjectDocumentTest : public ::testing::Test {
protected:
    ProjectDocumentTest() {
        document.Listen([this](ProjectChange change) {
            told.push_back(change);
            // Listeners see the project as it is after the change.
            filesSeen.push_back(project.file);
        });
    }

    ProjectDocument document;
    const Project& project = document.State();
    std::vector<ProjectChange> told;
    List filesSeen;
};

TEST_F(ProjectDocumentTest, EachOperationChangesWhatItOwnsAndTellsOnce) {
    document.FollowSource("C:\\before\\main.asm");
    ASSERT_EQ(document.AddEntry(ProjectList::Others, "old.h"), AddResult::Added);
    told.clear();
    filesSeen.clear();
    document.ReplaceLists({"a.asm", "A.ASM", "b.asm"}, {"x.h", "y.h", "X.H"});
    EXPECT_EQ(project.sources.Entries(), (List{"a.asm", "b.asm"})) << "repeats are dropped in silence";
    EXPECT_EQ(project.others.Entries(), (List{"x.h", "y.h"}));
    EXPECT_FALSE(project.changed);
    EXPECT_EQ(project.file, "") << "the file is named only once it is opened";
    EXPECT_EQ(project.workFolder, "C:\\before");

    document.Opened("C:\\P\\p.prj");
    EXPECT_EQ(project.file, "C:\\P\\p.prj");
    EXPECT_EQ(project.workFolder, "C:\\P");

    document.FollowSource("D:\\src\\main.asm");
    EXPECT_EQ(project.workFolder, "D:\\src");
    EXPECT_EQ(project.file, "C:\\P\\p.prj");

    document.Saved("E:\\q.prj");
    EXPECT_EQ(project.file, "E:\\q.prj");
    EXPECT_EQ(project.workFolder, "E:\\");

    ASSERT_EQ(document.AddEntry(ProjectList::Sources, "c.asm"), AddResult::Added);
    document.Empty();
    EXPECT_TRUE(project.sources.Empty());
    EXPECT_TRUE(project.others.Empty());
    EXPECT_EQ(project.file, "");
    EXPECT_EQ(project.workFolder, "E:\\") << "a new project keeps the folder";
    EXPECT_FALSE(project.changed);

    document.Name("C:\\gone\\old.prj");
    EXPECT_EQ(project.file, "C:\\gone\\old.prj");
    EXPECT_EQ(project.workFolder, "C:\\gone");

    EXPECT_EQ(told, (std::vector<ProjectChange>{ProjectChange::ListsLoaded, ProjectChange::Opened,
                                                ProjectChange::FolderMoved, ProjectChange::Saved,
                                                ProjectChange::Edited, ProjectChange::Emptied,
                                                ProjectChange::Named}));
    EXPECT_EQ(filesSeen,
              (List{"", "C:\\P\\p.prj", "C:\\P\\p.prj", "E:\\q.prj", "E:\\q.prj", "", "C:\\gone\\old.prj"}));
}

TEST_F(ProjectDocumentTest, EntryOperationsKeepTheListsRulesMarkTheProjectAndTell) {
    EXPECT_EQ(document.AddEntry(ProjectList::Others, "a.h"), AddResult::Added);
    EXPECT_TRUE(project.changed);
    document.MarkSaved();
    EXPECT_FALSE(project.changed);
    EXPECT_EQ(document.AddEntry(ProjectList::Others, "A.H"), AddResult::AlreadyThere);
    EXPECT_EQ(document.AddEntry(ProjectList::Sources, "a.h"), AddResult::Added) << "each list has its own entries";
    EXPECT_EQ(document.AddEntry(ProjectList::Others, "b.h"), AddResult::Added);
    EXPECT_TRUE(document.ExchangeEntries(ProjectList::Others, 0, 1));
    EXPECT_EQ(document.Entries(ProjectList::Others).Entries(), (List{"b.h", "a.h"}));
    EXPECT_FALSE(document.ExchangeEntries(ProjectList::Others, 1, 1));
    EXPECT_FALSE(document.RemoveEntry(ProjectList::Others, 2));
    EXPECT_TRUE(document.RemoveEntry(ProjectList::Others, 0));
    EXPECT_EQ(document.Entries(ProjectList::Others).Entries(), List{"a.h"});
    EXPECT_EQ(document.Entries(ProjectList::Sources).Entries(), List{"a.h"});
    // Only what changed a list was told.
    EXPECT_EQ(told, std::vector<ProjectChange>(5, ProjectChange::Edited));

    document.MarkSaved();
    told.clear();
    EXPECT_FALSE(document.ExchangeEntries(ProjectList::Others, 0, 3));
    EXPECT_FALSE(document.RemoveEntry(ProjectList::Others, -1));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(project.changed);
}

TEST_F(ProjectDocumentTest, AListTakesNoMoreEntriesThanTheProjectFileKeeps) {
    for (int n = 1; n <= kMaxEntries; ++n)
        ASSERT_EQ(document.AddEntry(ProjectList::Others, EntryKey(n)), AddResult::Added);
    document.MarkSaved();
    told.clear();
    EXPECT_EQ(document.AddEntry(ProjectList::Others, "51st"), AddResult::ListFull);
    EXPECT_EQ(document.AddEntry(ProjectList::Others, EntryKey(50)), AddResult::AlreadyThere);
    EXPECT_EQ(document.Entries(ProjectList::Others).Count(), kMaxEntries);
    EXPECT_FALSE(project.changed);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(document.AddEntry(ProjectList::Sources, "51st"), AddResult::Added) << "the other list has room";
}

TEST(ProjectChangeTest, WhoFollowsWhichChange) {
    struct Case {
        ProjectChange change;
        bool lists, file, recent;
    } cases[] = {
        {ProjectChange::ListsLoaded, true, false, false}, {ProjectChange::Opened, false, true, true},
        {ProjectChange::Saved, false, true, true},        {ProjectChange::Emptied, true, true, false},
        {ProjectChange::Named, false, true, false},       {ProjectChange::FolderMoved, false, false, false},
        {ProjectChange::Edited, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        EXPECT_EQ(ReplacesLists(c.change), c.lists);
        EXPECT_EQ(NamesFile(c.change), c.file);
        EXPECT_EQ(JoinsRecentProjects(c.change), c.recent);
    }
}

}  // namespace
