#include "filelists/list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SameCase {
    const char* a;
    const char* b;
    bool same;
};

TEST(ListRulesTest, SameEntryIgnoresLetterCaseAsTheListSearchDoes) {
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

TEST(ListRulesTest, FindEntryReturnsFirstMatchOrMinusOne) {
    const std::vector<std::string> items = {"C:\\a.asm", "C:\\B.asm", "c:\\b.ASM", "\x83\x41"};
    EXPECT_EQ(FindEntry(items, "c:\\A.ASM"), 0);
    EXPECT_EQ(FindEntry(items, "c:\\b.asm"), 1);
    EXPECT_EQ(FindEntry(items, "\x83\x41"), 3);
    EXPECT_EQ(FindEntry(items, "\x83\x61"), -1);
    EXPECT_EQ(FindEntry(items, "C:\\c.asm"), -1);
    EXPECT_EQ(FindEntry(items, "C:\\a"), -1);  // whole strings only
    EXPECT_EQ(FindEntry({}, "C:\\a.asm"), -1);
}

TEST(ListRulesTest, BackgroundColourByIndexModThree) {
    const unsigned expected[] = {0x00C0F0C0u, 0x00C0C0F0u, 0x00F0C0C0u,
                                 0x00C0F0C0u, 0x00C0C0F0u, 0x00F0C0C0u};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EntryBackgroundColor(i), expected[i]);
    }
}

struct ExchangeCase {
    int source;
    int target;
    bool changed;
    std::vector<std::string> after;
};

TEST(ListRulesTest, ExchangeSwapsRatherThanMoves) {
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

TEST(ListRulesTest, DisplayedTextIsBareNameOrShortenedPath) {
    const auto bytes = [](const std::string& s) { return static_cast<int>(s.size()); };
    const std::string entry = "C:\\alpha\\beta\\gamma\\file.asm";
    // A bare name is never shortened, however narrow the list.
    EXPECT_EQ(DisplayedEntryText(entry, true, 1, bytes), "file.asm");
    EXPECT_EQ(DisplayedEntryText("C:\\a\\表", true, 0, bytes), "表");
    EXPECT_EQ(DisplayedEntryText("C:\\a\\" + std::string(100, 'n'), true, 10, bytes),
              std::string(100, 'n'));
    EXPECT_EQ(DisplayedEntryText(entry, false, 1000, bytes), entry);
    EXPECT_EQ(DisplayedEntryText(entry, false, 15, bytes), "C:\\...\\file.asm");
}

TEST(ListRulesTest, SelectedEntryTakesTheHighlightColoursWhateverItsIndex) {
    const unsigned hi = 0x00FF0000, hiText = 0x00FFFFFF, font = 0x00000000;
    for (int index = 0; index < 6; ++index) {
        EntryColors selected = ChooseEntryColors(index, true, hi, hiText, font);
        EXPECT_EQ(selected.back, hi) << index;
        EXPECT_EQ(selected.text, hiText) << index;
        EntryColors plain = ChooseEntryColors(index, false, hi, hiText, font);
        EXPECT_EQ(plain.back, EntryBackgroundColor(index)) << index;
        EXPECT_EQ(plain.text, font) << index;
    }
    EXPECT_EQ(ChooseEntryColors(0, false, hi, hiText, font).back, ChooseEntryColors(3, false, hi, hiText, font).back);
}
