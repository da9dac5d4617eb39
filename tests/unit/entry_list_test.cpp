#include "project/entry_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SameCase {
    const char* a;
    const char* b;
    bool same;
};

TEST(EntryListTest, SameEntryIgnoresLetterCaseAsTheListSearchDoes) {
    const SameCase cases[] = {
        {"C:\\Work\\Prj1\\main.asm", "c:\\work\\prj1\\MAIN.ASM", true},
        {"C:\\Work\\main.asm", "C:\\Work\\main.asm", true},
        {"", "", true},
        {"main.asm", "main.asm ", false},
        {"main.asm", "C:\\main.asm", false},
        {"a[1].asm", "a{1}.asm", false},  // only letters fold
        {"a@.asm", "a`.asm", false},
        // ア (0x83 0x41) and ヂ (0x83 0x61): second bytes 'A' and 'a' are not letters here.
        {"C:\\\x83\x41.asm", "C:\\\x83\x61.asm", false},
        {"C:\\\x83\x41.ASM", "c:\\\x83\x41.asm", true},
        {"C:\\表\\X.asm", "c:\\表\\x.ASM", true},
        {"C:\\Ａ.asm", "C:\\ａ.asm", true},  // full-width letters fold as well
        {"C:\\Ａ.asm", "C:\\A.asm", false},  // but never to half-width ones
        {"C:\\表\\X.asm", "c:\\ソ\\x.asm", false},
        {"x\x83", "X\x83", true},  // a lead byte without its second byte
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(SameEntry(c.a, c.b), c.same);
        EXPECT_EQ(SameEntry(c.b, c.a), c.same);
    }
}

TEST(EntryListTest, FindEntryReturnsFirstMatchOrMinusOne) {
    const std::vector<std::string> items = {"C:\\a.asm", "C:\\B.asm", "c:\\b.ASM", "\x83\x41"};
    EXPECT_EQ(FindEntry(items, "c:\\A.ASM"), 0);
    EXPECT_EQ(FindEntry(items, "c:\\b.asm"), 1);
    EXPECT_EQ(FindEntry(items, "\x83\x41"), 3);
    EXPECT_EQ(FindEntry(items, "\x83\x61"), -1);
    EXPECT_EQ(FindEntry(items, "C:\\c.asm"), -1);
    EXPECT_EQ(FindEntry(items, "C:\\a"), -1);  // whole strings only
    EXPECT_EQ(FindEntry({}, "C:\\a.asm"), -1);
}

struct ExchangeCase {
    int source;
    int target;
    bool changed;
    std::vector<std::string> after;
};

TEST(EntryListTest, ExchangeSwapsRatherThanMoves) {
    const std::vector<std::string> before = {"first", "second", "third"};
    const ExchangeCase cases[] = {
        {0, 2, true, {"third", "second", "first"}},
        {2, 0, true, {"third", "second", "first"}},
        {1, 2, true, {"first", "third", "second"}},
        {1, 1, false, before},   // dropped on itself
        {0, 3, false, before},   // out of range
        {-1, 0, false, before},
        {2, -1, false, before},
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " -> " + std::to_string(c.target));
        std::vector<std::string> items = before;
        EXPECT_EQ(ExchangeEntries(items, c.source, c.target), c.changed);
        EXPECT_EQ(items, c.after);
    }
    std::vector<std::string> empty;
    EXPECT_FALSE(ExchangeEntries(empty, 0, 0));
}
