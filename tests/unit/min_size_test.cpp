#include "app/min_size.h"

#include <gtest/gtest.h>

struct MinSizeCase {
    const char* what;
    MinSizeInput in;
    MinSizeResult out;
};

TEST(MinSizeTest, AppliesWidthOutputPaneAndHeightRules) {
    // The source panel at its default: heading 18 + buttons 22 + list 20.
    const MinSizeCase cases[] = {
        {"300x200 grows to 400x288", {300, 200, 148, 131, 88, 60}, {400, 288, 131}},
        {"large enough stays", {800, 600, 500, 131, 88, 60}, {800, 600, 131}},
        {"exact minimum stays", {400, 288, 150, 131, 88, 60}, {400, 288, 131}},
        {"narrow output pane narrows the column", {500, 400, 100, 380, 88, 60}, {500, 400, 350}},
        {"widening not enough for the pane", {350, 400, 20, 310, 88, 60}, {400, 400, 250}},
        {"widening enough for the pane", {300, 400, 60, 220, 88, 60}, {400, 400, 220}},
        {"taller list panel", {600, 300, 400, 131, 88, 140}, {600, 368, 131}},
    };
    for (const MinSizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MinSizeResult r = ApplyMinimumSize(c.in);
        EXPECT_EQ(r.windowWidth, c.out.windowWidth);
        EXPECT_EQ(r.windowHeight, c.out.windowHeight);
        EXPECT_EQ(r.fileColumnWidth, c.out.fileColumnWidth);
    }
}

TEST(MinSizeTest, LimitsScaleWithTheWindowsDpi) {
    // The same window at 144 and 192 DPI: every input 1.5 or 2 times the 96 DPI one.
    struct Case {
        int dpi;
        MinSizeInput in;
        MinSizeResult out;
    };
    const Case cases[] = {
        {144, {450, 300, 222, 197, 132, 90, 144}, {600, 432, 197}},
        {144, {600, 432, 225, 197, 132, 90, 144}, {600, 432, 197}},
        {144, {700, 600, 150, 530, 132, 90, 144}, {700, 600, 475}},
        {192, {600, 400, 296, 262, 176, 120, 192}, {800, 576, 262}},
        {192, {800, 576, 300, 262, 176, 120, 192}, {800, 576, 262}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const MinSizeResult r = ApplyMinimumSize(c.in);
        EXPECT_EQ(r.windowWidth, c.out.windowWidth);
        EXPECT_EQ(r.windowHeight, c.out.windowHeight);
        EXPECT_EQ(r.fileColumnWidth, c.out.fileColumnWidth);
    }
}
