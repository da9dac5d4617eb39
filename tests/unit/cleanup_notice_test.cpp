#include "project/cleanup_notice.h"

#include <gtest/gtest.h>

namespace {

TEST(CleanupNotice, CountsTheDeletedFilesAndNamesEachFileLeftWithTheReason) {
    EXPECT_EQ(CleanupNotice(3, {}), " [3]個のファイルを削除しました ");
    EXPECT_EQ(CleanupNotice(0, {{"C:\\p\\d.lst", "アクセスが拒否されました。"}}),
              " [0]個のファイルを削除しました \r\nC:\\p\\d.lst を削除できません（アクセスが拒否されました。）");

    std::vector<FileLeft> many;
    for (int i = 0; i < 12; ++i) {
        // Appended, not "f" + ... + ".obj": that form draws a false -Wrestrict from GCC 12.
        std::string name = "f";
        name += std::to_string(i);
        many.push_back({name + ".obj", "r"});
    }
    const std::string text = CleanupNotice(1, many);
    EXPECT_NE(text.find("\r\nf9.obj を削除できません（r）\r\nほか 2 個"), std::string::npos) << text;
    EXPECT_EQ(text.find("f10.obj"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 9), "ほか 2 個");
}

}  // namespace
