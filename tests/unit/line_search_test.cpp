#include "output/line_search.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FindWrappedLine, StepsToTheNextWantedLineAndWrapsRound) {
    struct Case {
        int count;
        std::set<int> wanted;
        int from;
        bool forward;
        int expected;
    };
    const Case cases[] = {
        {5, {1, 3}, 0, true, 1},
        {5, {1, 3}, 1, true, 3},
        {5, {1, 3}, 3, true, 1},   // past the last one: round to the first
        {5, {1, 3}, 4, true, 1},
        {5, {1, 3}, 4, false, 3},
        {5, {1, 3}, 3, false, 1},
        {5, {1, 3}, 1, false, 3},  // before the first one: round to the last
        {5, {1, 3}, 0, false, 3},
        {5, {2}, 2, true, 2},      // the only one is the caret's own line
        {5, {2}, 2, false, 2},
        {5, {}, 2, true, -1},
        {0, {}, 0, true, -1},
        {5, {0, 4}, 99, true, 0},  // a caret past the end counts as the last line
        {5, {0, 4}, -3, false, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindWrappedLine(c.count, c.from, c.forward, [&](int line) { return c.wanted.count(line) > 0; }),
                  c.expected)
            << "from " << c.from << (c.forward ? " forward" : " backward") << " among " << c.count;
    }
}

TEST(FindWrappedLine, LooksAtEachLineOnce) {
    int asked = 0;
    EXPECT_EQ(FindWrappedLine(7, 3, true, [&](int) { return ++asked, false; }), -1);
    EXPECT_EQ(asked, 7);
}

}  // namespace
