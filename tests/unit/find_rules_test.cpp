#include "output/find_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

using Range = std::pair<long, long>;

// Stands in for the pane's forward search: the first occurrence lying wholly inside the range,
// with the dialog's two options. Whole word: the characters around the occurrence (in the
// whole text) are no word characters. Every range asked for is recorded.
struct StubPane {
    StubPane(std::string t, std::string n, bool caseOn = false, bool wordOn = false)
        : text(std::move(t)), needle(std::move(n)), matchCase(caseOn), wholeWord(wordOn) {}

    std::string text;
    std::string needle;
    bool matchCase;
    bool wholeWord;
    std::vector<Range> calls;

    static bool IsWordChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    }
    bool SameChar(char a, char b) const {
        if (matchCase) return a == b;
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    }
    bool MatchesAt(long p) const {
        for (std::size_t i = 0; i < needle.size(); ++i) {
            if (!SameChar(text[p + i], needle[i])) return false;
        }
        if (!wholeWord) return true;
        const long end = p + static_cast<long>(needle.size());
        if (p > 0 && IsWordChar(text[p - 1])) return false;
        if (end < static_cast<long>(text.size()) && IsWordChar(text[end])) return false;
        return true;
    }
    SearchForward Search() {
        return [this](long start, long length) -> long {
            calls.emplace_back(start, length);
            const long n = static_cast<long>(needle.size());
            for (long p = start; p + n <= start + length; ++p) {
                if (MatchesAt(p)) return p;
            }
            return -1;
        };
    }
    long TextLength() const { return static_cast<long>(text.size()); }
};

TEST(FindRules, DownwardStepsThroughOverlappingOccurrences) {
    StubPane pane{"aaaa", "aa"};
    // Caret at 0, then each hit selected as the dialog leaves it.
    long selStart = 0, selLength = 0;
    std::vector<long> hits;
    for (;;) {
        const long hit = FindDownward(selStart, selLength, pane.TextLength(), pane.Search());
        if (hit < 0) break;
        hits.push_back(hit);
        selStart = hit;
        selLength = 2;
    }
    EXPECT_EQ(hits, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(pane.calls, (std::vector<Range>{{0, 4}, {1, 3}, {2, 2}, {3, 1}}));
}

TEST(FindRules, UpwardRepeatsForwardSearchesUpToTheSelection) {
    StubPane pane{"ab ab ab", "ab"};
    EXPECT_EQ(FindUpward(6, pane.Search()), 3);
    EXPECT_EQ(pane.calls, (std::vector<Range>{{0, 6}, {1, 5}, {4, 2}}));

    pane.calls.clear();
    EXPECT_EQ(FindUpward(0, pane.Search()), -1);
    EXPECT_TRUE(pane.calls.empty());
}

struct Case {
    const char* what;
    std::string text;
    std::string needle;
    bool matchCase;
    bool wholeWord;
    bool down;
    long selStart;
    long selLength;
    long expected;
};

TEST(FindRules, Cases) {
    const std::vector<Case> cases = {
        {"down finds at the caret", "xx ab", "ab", false, false, true, 3, 0, 3},
        {"down hit ends at the last character", "abc def", "def", false, false, true, 0, 0, 4},
        {"down past the last hit", "abc def", "def", false, false, true, 4, 3, -1},
        {"down from the end", "abc", "c", false, false, true, 3, 0, -1},
        {"down not found", "abc", "x", false, false, true, 0, 0, -1},
        {"up from a selected occurrence", "ab ab ab", "ab", false, false, false, 3, 2, 0},
        {"up from the caret", "ab ab ab", "ab", false, false, false, 5, 0, 3},
        {"up at position 0", "ab ab ab", "ab", false, false, false, 0, 2, -1},
        {"up ignores an occurrence crossing the caret", "xaab", "aa", false, false, false, 2, 0, -1},
        {"up overlapping", "aaaa", "aa", false, false, false, 3, 0, 1},
        {"case off finds upper case", "Label label", "LABEL", false, false, true, 0, 0, 0},
        {"case on skips other case", "Label label", "label", true, false, true, 0, 0, 6},
        {"case on up", "label Label", "label", true, false, false, 11, 0, 0},
        {"whole word skips inside a word", "labels label", "label", false, true, true, 0, 0, 7},
        {"whole word none left", "label labels", "label", false, true, true, 0, 5, -1},
        {"whole word up", "label labels", "label", false, true, false, 12, 0, 0},
        {"whole word and case", "LABEL_x label LABEL", "LABEL", true, true, true, 0, 0, 14},
    };
    for (const Case& c : cases) {
        StubPane pane{c.text, c.needle, c.matchCase, c.wholeWord};
        const long hit = c.down ? FindDownward(c.selStart, c.selLength, pane.TextLength(), pane.Search())
                                : FindUpward(c.selStart, pane.Search());
        EXPECT_EQ(hit, c.expected) << c.what;
    }
}

TEST(FindRules, MisbehavingSearchCannotStallTheUpwardWalk) {
    // A search that always answers 0 would repeat forever if taken at its word.
    int calls = 0;
    const SearchForward stuck = [&calls](long, long) -> long {
        ++calls;
        return 0;
    };
    EXPECT_EQ(FindUpward(10, stuck), 0);
    EXPECT_EQ(calls, 2);
}

}  // namespace
