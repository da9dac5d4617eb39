#include "project/project_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile.h"

namespace {

using List = std::vector<std::string>;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

TEST(ProjectFormat, EntryKeys) {
    EXPECT_EQ(EntryKey(1), "No.01");
    EXPECT_EQ(EntryKey(9), "No.09");
    EXPECT_EQ(EntryKey(10), "No.10");
    EXPECT_EQ(EntryKey(50), "No.50");
}

TEST(ProjectFormat, FreshFileHasLastAccessAndAll100ListKeysInOrder) {
    Profile p;
    WriteProjectLists(p, "2024/03/05 9:07:03", {"C:\\P\\a.asm"}, {"C:\\P\\b.inc", "c.txt"}, false);
    const std::vector<std::string> lines = Lines(p.Serialize());
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines[0], "[QUELMAR_Prj]");
    EXPECT_EQ(lines[1], "LastAccess=2024/03/05 9:07:03");
    EXPECT_EQ(lines[2], "[SrcFiles]");
    EXPECT_EQ(lines[53], "[EditFiles]");
    for (int n = 1; n <= 50; ++n) {
        const std::string src = n == 1 ? "C:\\P\\a.asm" : "";
        const std::string edit = n == 1 ? "C:\\P\\b.inc" : n == 2 ? "c.txt" : "";
        EXPECT_EQ(lines[2 + n], EntryKey(n) + "=" + src);
        EXPECT_EQ(lines[53 + n], EntryKey(n) + "=" + edit);
    }
    const Profile back = Profile::Parse(p.Serialize());
    EXPECT_TRUE(IsProjectAccepted(back));
    EXPECT_EQ(ReadProjectList(back, kSrcSection), List{"C:\\P\\a.asm"});
    EXPECT_EQ(ReadProjectList(back, kEditSection), (List{"C:\\P\\b.inc", "c.txt"}));
}

TEST(ProjectFormat, NamesOnlyKeepsTheFileName) {
    Profile p;
    // 表 ends in the byte of '\': the name after it must not be cut there.
    WriteProjectLists(p, "x", {"C:\\P\\a.asm"},
                      {"b.inc", "D:c.txt", "C:\\P\\表.asm", "\\\\srv\\share\\d.h"}, true);
    EXPECT_EQ(ReadProjectList(p, kSrcSection), List{"a.asm"});
    EXPECT_EQ(ReadProjectList(p, kEditSection), (List{"b.inc", "c.txt", "表.asm", "d.h"}));
}

TEST(ProjectFormat, At50EntriesPerListAndLongEntriesWhole) {
    List many;
    for (int i = 1; i <= 51; ++i) many.push_back("C:\\P\\f" + std::to_string(i) + ".asm");
    const std::string longEntry =
        "C:\\" + std::string(120, 'd') + "\\表示ゾーン\\" + std::string(100, 'n') + ".asm";
    Profile p;
    WriteProjectLists(p, "x", many, {longEntry}, false);
    const Profile back = Profile::Parse(p.Serialize());
    EXPECT_FALSE(back.HasKey(kSrcSection, "No.51"));
    const List src = ReadProjectList(back, kSrcSection);
    ASSERT_EQ(src.size(), 50u);
    EXPECT_EQ(src.back(), "C:\\P\\f50.asm");
    EXPECT_EQ(ReadProjectList(back, kEditSection), List{longEntry});
}

TEST(ProjectFormat, AcceptedOnlyWithLastAccessOtherThanUndefined) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"[QUELMAR_Prj]\nLastAccess=2024/03/05 9:07:03\n", true},
        {"[QUELMAR_Prj]\nLastAccess=\n", true},
        {"[QUELMAR_Prj]\nLastAccess=undefined\n", true},
        {"[quelmar_prj]\nlastaccess=x\n", true},
        {"[QUELMAR_Prj]\nLastAccess=Undefined\n", false},
        {"[QUELMAR_Prj]\nOther=1\n[SrcFiles]\nNo.01=a.asm\n", false},
        {"LastAccess=x\n[QUELMAR_Prj]\n", false},
        {"[SrcFiles]\nLastAccess=x\n", false},
        {"", false},
        {"not an ini file at all", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsProjectAccepted(Profile::Parse(c.text)), c.accepted) << c.text;
    }
}

TEST(ProjectFormat, ListsReadOnlyNo01ToNo50InNumberOrder) {
    const Profile p = Profile::Parse(
        "[QUELMAR_Prj]\nLastAccess=x\n"
        "[SrcFiles]\nNo.05=e.asm\nNo.02=b.asm\nNo.1=x1\nNo.51=x51\nNo.001=x001\nNo.00=x0\n"
        "no.07=g.asm\nNo.08=\nNo.09=b.asm\nNo.10=B.ASM\n");
    EXPECT_EQ(ReadProjectList(p, kSrcSection),
              (List{"b.asm", "e.asm", "g.asm", "b.asm", "B.ASM"}));
    EXPECT_TRUE(ReadProjectList(p, kEditSection).empty());
}

TEST(ProjectFormat, SavingOverAFileKeepsForeignKeysAndEmptiesOldEntries) {
    Profile p = Profile::Parse(
        "[QUELMAR_Prj]\r\nLastAccess=old\r\nAuthor=me\r\n"
        "[SrcFiles]\r\nNo.01=old1.asm\r\nNo.02=old2.asm\r\nNo.51=extra.asm\r\n"
        "[Notes]\r\n; keep me\r\ntext=hello\r\n");
    WriteProjectLists(p, "new", {"new.asm"}, {}, false);
    const Profile back = Profile::Parse(p.Serialize());
    EXPECT_EQ(back.ReadString(kProjectSection, kLastAccessKey, ""), "new");
    EXPECT_EQ(back.ReadString(kProjectSection, "Author", ""), "me");
    EXPECT_EQ(back.ReadString(kSrcSection, "No.51", ""), "extra.asm");
    EXPECT_EQ(back.ReadString(kSrcSection, "No.02", "def"), "");
    EXPECT_EQ(back.ReadString("Notes", "text", ""), "hello");
    EXPECT_NE(p.Serialize().find("[Notes]\r\n; keep me\r\ntext=hello\r\n"), std::string::npos);
    EXPECT_EQ(ReadProjectList(back, kSrcSection), List{"new.asm"});
    EXPECT_EQ(ReadProjectList(back, kEditSection), List{});
}

TEST(ProjectFormat, LastAccessText) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    };
    const Case cases[] = {
        {2024, 3, 5, 9, 7, 3, "2024/03/05 9:07:03"},
        {1999, 12, 31, 23, 59, 59, "1999/12/31 23:59:59"},
        {2024, 3, 5, 0, 0, 1, "2024/03/05 0:00:01"},
        {2024, 3, 5, 0, 0, 0, "2024/03/05"},
    };
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(FormatLastAccess(t), c.text);
    }
}

}  // namespace
