#include "filelists/drop_rules.h"

#include <gtest/gtest.h>

namespace {

DroppedFile File(const char* path) { return {path, false, true}; }

TEST(DropRules, OnlyASingleProjectFileIsAProjectDrop) {
    EXPECT_TRUE(IsProjectDrop({File("C:\\a\\x.prj")}));
    EXPECT_TRUE(IsProjectDrop({File("C:\\a\\X.PRJ")}));
    EXPECT_FALSE(IsProjectDrop({File("C:\\a\\x.prj"), File("C:\\a\\y.prj")}));
    EXPECT_FALSE(IsProjectDrop({File("C:\\a\\x.asm")}));
    EXPECT_FALSE(IsProjectDrop({File("C:\\a\\x.prj.asm")}));
    EXPECT_FALSE(IsProjectDrop({{"C:\\a\\x.prj", true, true}}));   // a folder so named
    EXPECT_FALSE(IsProjectDrop({{"C:\\a\\?.prj", false, false}}));
    EXPECT_FALSE(IsProjectDrop({}));
}

TEST(DropRules, FoldersAndUnwritableNamesAreRefusedAndNamed) {
    const std::vector<DroppedFile> names{File("C:\\a.asm"), {"C:\\src", true, true}, File("C:\\b.h"),
                                         {"C:\\?.asm", false, false}};
    EXPECT_EQ(RegistrableNames(names), (std::vector<std::string>{"C:\\a.asm", "C:\\b.h"}));
    EXPECT_EQ(RefusedNamesNotice(names),
              "C:\\src はフォルダなので登録できません\r\n"
              "C:\\?.asm はシフトJISで書けない名前なので登録できません");
    EXPECT_EQ(RefusedNamesNotice({File("C:\\a.asm")}), "");
}

TEST(DropRules, TheFullListNoticeNamesTheLimitAndEveryFileLeftOut) {
    EXPECT_EQ(FullListNotice({"C:\\a.h", "C:\\b.h"}, 50),
              "１つのリストに登録できるのは 50 ファイルまでです。次のファイルは登録していません：\r\nC:\\a.h\r\nC:\\b.h");
}

}  // namespace
