#include "output/help_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kRule(67, '-');

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Offset of needle at a character boundary at or after from, or npos; a byte search could
// match across the halves of two double-byte characters.
std::size_t SjisFind(const std::string& text, const std::string& needle, std::size_t from) {
    for (std::size_t i = 0; i < text.size(); i += IsLead(text[i]) ? 2 : 1) {
        if (i >= from && text.compare(i, needle.size(), needle) == 0) return i;
    }
    return std::string::npos;
}

TEST(HelpText, IsValidShiftJisWithCrLfLineEnds) {
    const std::string& text = BuiltinHelpText();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (IsLead(c)) {
            ASSERT_LT(i + 1, text.size()) << "cut double-byte character at " << i;
            EXPECT_TRUE(IsTrail(text[i + 1])) << "bad second byte at " << i + 1;
            ++i;
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "lone CR at " << i;
        } else if (c == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "lone LF at " << i;
        } else {
            // Printable ASCII or half-width katakana; '?' would be a lost character.
            EXPECT_TRUE((c >= 0x20 && c < 0x7F && c != '?') || (c >= 0xA1 && c <= 0xDF))
                << "unexpected byte " << int(c) << " at " << i;
        }
    }
}

TEST(HelpText, TitleSectionsAndClosingRule) {
    const std::vector<std::string> lines = Lines(BuiltinHelpText());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "・IDE_QUELMAR Ver 0.23");

    std::vector<std::string> headings;
    int rules = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == kRule) ++rules;
        if (i > 0 && i + 1 < lines.size() && lines[i - 1] == kRule && lines[i + 1] == kRule) {
            headings.push_back(lines[i]);
        }
    }
    const std::vector<std::string> expected = {
        "概要", "インストールおよびフォルダ構成", "初回起動時の各種設定およびコンパイル",
        "その他", "特殊フォルダ", "追加された機能", "更新履歴 ",
    };
    EXPECT_EQ(headings, expected);
    EXPECT_EQ(rules, 14) << "every rule line belongs to a heading";

    // Hyphens, 以上, hyphens: 67 columns with 以上 in the middle.
    const std::string& last = lines.back();
    const std::size_t mark = last.find("以上");
    ASSERT_NE(mark, std::string::npos);
    const std::size_t after = last.size() - mark - 4;
    EXPECT_EQ(last.size(), 67u);
    EXPECT_EQ(last.substr(0, mark), std::string(mark, '-'));
    EXPECT_EQ(last.substr(mark + 4), std::string(after, '-'));
    EXPECT_LE(mark > after ? mark - after : after - mark, 1u);
}

TEST(HelpText, IndentsWithFullWidthBlanks) {
    for (const std::string& line : Lines(BuiltinHelpText())) {
        EXPECT_TRUE(line.empty() || (line[0] != ' ' && line[0] != '\t')) << line;
    }
    EXPECT_NE(BuiltinHelpText().find("\r\n　"), std::string::npos);
}

TEST(HelpText, NumberedStepsAndHistoryInOrder) {
    const std::string& text = BuiltinHelpText();
    const struct {
        const char* after;
        std::vector<std::string> items;
    } sequences[] = {
        {"初回起動時の各種設定およびコンパイル", {"①", "②", "③", "④", "⑤"}},
        {"更新履歴 ", {"Ver 0.23", "Ver 0.22", "Ver 0.21", "Ver 0.20"}},
    };
    for (const auto& s : sequences) {
        std::size_t at = SjisFind(text, s.after, 0);
        ASSERT_NE(at, std::string::npos) << s.after;
        for (const std::string& item : s.items) {
            const std::size_t next = SjisFind(text, item, at);
            ASSERT_NE(next, std::string::npos) << item;
            at = next;
        }
    }
}

TEST(HelpText, TheAddedFeaturesDescribeTheToolsMenuWithAProgrammersCommandLine) {
    const std::string& text = BuiltinHelpText();
    const std::size_t added = SjisFind(text, "追加された機能", 0);
    const std::size_t history = SjisFind(text, "更新履歴 ", 0);
    ASSERT_NE(added, std::string::npos);
    for (const std::string& item : {std::string("［ツール］→［ツールの設定…］"), std::string("-PPIC16F84A -F%H -M"),
                                    std::string("pk2cmd -PPIC16F84A -F\"C:\\work\\prj1.hex\" -M"),
                                    std::string("「メイク成功後に自動実行」")}) {
        const std::size_t at = SjisFind(text, item, added);
        EXPECT_LT(at, history) << item;
    }
}

// One word for one thing, as the dialogs and the guide name them: the program runs a
// "compiler" whatever it is, an encoding has one spelling, and the legacy xc8 driver, which
// takes --chip=, is not among the names that choose XC8.
TEST(HelpText, NamesThingsAsTheProgramDoes) {
    const std::string& text = BuiltinHelpText();
    for (const std::string& word : {std::string("「コンパイラの種類」"), std::string("Unicode（UTF-16 LE）"),
                                    std::string("シフトJIS"), std::string("Japanese (Shift JIS)")}) {
        EXPECT_NE(SjisFind(text, word, 0), std::string::npos) << word;
    }
    for (const std::string& word : {std::string("アセンブラの種類"), std::string("Shift-JIS"), std::string("シフト JIS"),
                                    std::string("、xc8.exe")}) {
        EXPECT_EQ(SjisFind(text, word, 0), std::string::npos) << word;
    }
}

}  // namespace
