#include "settings/recent_projects.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;

TEST(RecentProjects, NewestFirstWithoutDuplicatesAndAtMostEight) {
    List recent;
    RememberRecentProject(recent, "C:\\a.prj");
    RememberRecentProject(recent, "C:\\b.prj");
    EXPECT_EQ(recent, (List{"C:\\b.prj", "C:\\a.prj"}));
    RememberRecentProject(recent, "c:\\A.PRJ");  // the same file in other letters moves up
    EXPECT_EQ(recent, (List{"c:\\A.PRJ", "C:\\b.prj"}));
    RememberRecentProject(recent, "");
    EXPECT_EQ(recent.size(), 2u);
    for (int i = 0; i < 10; ++i) RememberRecentProject(recent, "C:\\p" + std::to_string(i) + ".prj");
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent.front(), "C:\\p9.prj");
    EXPECT_EQ(recent.back(), "C:\\p2.prj");
}

TEST(RecentProjects, DoubleByteLettersAreNotFolded) {
    // The second bytes of ａ (82 81) and Ａ (82 60) differ only by what would be letter case.
    List recent{"C:\\\x82\x81.prj"};
    RememberRecentProject(recent, "C:\\\x82\x60.prj");
    EXPECT_EQ(recent.size(), 2u);
    ForgetRecentProject(recent, "c:\\\x82\x81.PRJ");
    EXPECT_EQ(recent, (List{"C:\\\x82\x60.prj"}));
}

}  // namespace
