#include "filelists/list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ListRulesTest, BackgroundColourByIndexModThree) {
    const unsigned expected[] = {0x00C0F0C0u, 0x00C0C0F0u, 0x00F0C0C0u,
                                 0x00C0F0C0u, 0x00C0C0F0u, 0x00F0C0C0u};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EntryBackgroundColor(i), expected[i]);
    }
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
