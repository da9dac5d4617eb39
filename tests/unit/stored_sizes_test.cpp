#include "app/stored_sizes.h"

#include <gtest/gtest.h>

#include "settings/settings_format.h"

namespace {

// A full-HD screen less a 40 px task bar. With the window's default figures and a 9-point list
// font the height is at least 88 + 40 + 18 (a row of 14 px and the list's frame) + 140 = 286.
const StoredSizeLimits kScreen{.workAreaWidth = 1920, .workAreaHeight = 1040};

struct SizeCase {
    const char* what;
    StoredSizes stored;
    StoredSizes fitted;
};

void ExpectFitted(const SizeCase& c, const StoredSizeLimits& limits) {
    SCOPED_TRACE(c.what);
    const StoredSizes r = FitStoredSizes(c.stored, limits);
    EXPECT_EQ(r.windowWidth, c.fitted.windowWidth);
    EXPECT_EQ(r.windowHeight, c.fitted.windowHeight);
    EXPECT_EQ(r.columnWidth, c.fitted.columnWidth);
    EXPECT_EQ(r.sourceListHeight, c.fitted.sourceListHeight);
    EXPECT_EQ(r.listFontPoints, c.fitted.listFontPoints);
    EXPECT_EQ(r.paneFontPoints, c.fitted.paneFontPoints);
}

TEST(FitStoredSizes, EachFieldBelowInsideAndAboveItsRange) {
    // Fields: width, height, column width, source list height, list font, pane font.
    const SizeCase cases[] = {
        {"defaults stay", {600, 380, 131, 20, 9, 10}, {600, 380, 131, 20, 9, 10}},

        {"width 0 falls back to the default", {0, 380, 131, 20, 9, 10}, {600, 380, 131, 20, 9, 10}},
        {"negative width falls back to the default", {-600, 380, 131, 20, 9, 10}, {600, 380, 131, 20, 9, 10}},
        {"width below the minimum", {399, 380, 131, 20, 9, 10}, {400, 380, 131, 20, 9, 10}},
        {"width at the minimum", {400, 380, 131, 20, 9, 10}, {400, 380, 131, 20, 9, 10}},
        {"width filling the work area", {1920, 380, 131, 20, 9, 10}, {1920, 380, 131, 20, 9, 10}},
        {"width beyond the work area", {3840, 380, 131, 20, 9, 10}, {1920, 380, 131, 20, 9, 10}},

        {"height 0 falls back to the default", {600, 0, 131, 20, 9, 10}, {600, 380, 131, 20, 9, 10}},
        {"negative height falls back to the default", {600, -1, 131, 20, 9, 10}, {600, 380, 131, 20, 9, 10}},
        {"height below the minimum", {600, 285, 131, 18, 9, 10}, {600, 286, 131, 18, 9, 10}},
        {"height at the minimum", {600, 286, 131, 18, 9, 10}, {600, 286, 131, 18, 9, 10}},
        {"height filling the work area", {600, 1040, 131, 20, 9, 10}, {600, 1040, 131, 20, 9, 10}},
        {"height beyond the work area", {600, 2160, 131, 20, 9, 10}, {600, 1040, 131, 20, 9, 10}},

        {"column below its minimum", {600, 380, 29, 20, 9, 10}, {600, 380, 30, 20, 9, 10}},
        {"negative column", {600, 380, -131, 20, 9, 10}, {600, 380, 30, 20, 9, 10}},
        {"column at its minimum", {600, 380, 30, 20, 9, 10}, {600, 380, 30, 20, 9, 10}},
        {"column leaving the pane 150 px", {600, 380, 430, 20, 9, 10}, {600, 380, 430, 20, 9, 10}},
        {"column leaving the pane less", {600, 380, 431, 20, 9, 10}, {600, 380, 430, 20, 9, 10}},
        {"column measured against the fitted width", {300, 380, 300, 20, 9, 10}, {400, 380, 230, 20, 9, 10}},
        {"column measured against a clamped width", {4000, 380, 3000, 20, 9, 10}, {1920, 380, 1750, 20, 9, 10}},

        {"negative source list", {600, 380, 131, -1, 9, 10}, {600, 380, 131, 18, 9, 10}},
        {"source list of no height", {600, 380, 131, 0, 9, 10}, {600, 380, 131, 18, 9, 10}},
        {"source list a pixel lower than a row", {600, 380, 131, 17, 9, 10}, {600, 380, 131, 18, 9, 10}},
        {"source list one row high", {600, 380, 131, 18, 9, 10}, {600, 380, 131, 18, 9, 10}},
        {"source list as high as the window allows", {600, 380, 131, 112, 9, 10}, {600, 380, 131, 112, 9, 10}},
        {"source list higher than the window allows", {600, 380, 131, 113, 9, 10}, {600, 380, 131, 112, 9, 10}},
        {"source list measured against the fitted height", {600, 200, 131, 20, 9, 10}, {600, 286, 131, 18, 9, 10}},
        {"source list measured against a clamped height", {600, 2000, 131, 1500, 9, 10}, {600, 1040, 131, 772, 9, 10}},

        {"list font 0", {600, 380, 131, 20, 0, 10}, {600, 380, 131, 20, 6, 10}},
        {"list font below its minimum", {600, 380, 131, 20, 5, 10}, {600, 380, 131, 20, 6, 10}},
        {"list font at its minimum", {600, 380, 131, 20, 6, 10}, {600, 380, 131, 20, 6, 10}},
        // A 72-point row is 98 px: each list at least 102 px; below the source list 120 + 102.
        {"list font at its maximum", {600, 380, 131, 20, 72, 10}, {600, 452, 131, 102, 72, 10}},
        {"list font above its maximum", {600, 380, 131, 20, 73, 10}, {600, 452, 131, 102, 72, 10}},
        {"large list font in a tall window", {600, 700, 131, 20, 72, 10}, {600, 700, 131, 102, 72, 10}},
        {"large list font, source list as high as allowed", {600, 700, 131, 400, 72, 10}, {600, 700, 131, 350, 72, 10}},
        {"list font at its minimum, a row of 10 px", {600, 380, 131, 0, 6, 10}, {600, 380, 131, 14, 6, 10}},

        {"pane font negative", {600, 380, 131, 20, 9, -10}, {600, 380, 131, 20, 9, 8}},
        {"pane font below its minimum", {600, 380, 131, 20, 9, 7}, {600, 380, 131, 20, 9, 8}},
        {"pane font at its minimum", {600, 380, 131, 20, 9, 8}, {600, 380, 131, 20, 9, 8}},
        {"pane font at its maximum", {600, 380, 131, 20, 9, 72}, {600, 380, 131, 20, 9, 72}},
        {"pane font above its maximum", {600, 380, 131, 20, 9, 1000}, {600, 380, 131, 20, 9, 72}},
    };
    for (const SizeCase& c : cases) ExpectFitted(c, kScreen);
}

TEST(FitStoredSizes, SmallWorkAreas) {
    const SizeCase smallerThanTheDefault[] = {
        {"the default shrinks to the work area", {0, 0, 131, 20, 9, 10}, {500, 300, 131, 20, 9, 10}},
        {"column and source list follow", {600, 380, 400, 100, 9, 10}, {500, 300, 330, 32, 9, 10}},
    };
    for (const SizeCase& c : smallerThanTheDefault)
        ExpectFitted(c, StoredSizeLimits{.workAreaWidth = 500, .workAreaHeight = 300});

    const SizeCase smallerThanTheMinimum[] = {
        {"the minimum wins over the work area", {600, 380, 131, 20, 9, 10}, {400, 286, 131, 18, 9, 10}},
    };
    for (const SizeCase& c : smallerThanTheMinimum)
        ExpectFitted(c, StoredSizeLimits{.workAreaWidth = 320, .workAreaHeight = 200});
}

TEST(FitStoredSizes, TheWindowsOwnFiguresAreUsed) {
    // A taller upper panel, a wider frame and the pane's font limits of the caller.
    const StoredSizeLimits limits{.workAreaWidth = 1024, .workAreaHeight = 768, .upperPanelHeight = 120,
                                  .frameWidth = 30, .minPaneFontPoints = 10, .maxPaneFontPoints = 20};
    const SizeCase cases[] = {
        {"height at least 120 + 40 + 18 + 140", {600, 290, 131, 20, 9, 10}, {600, 318, 131, 18, 9, 10}},
        {"column at most 600 - 150 - 30", {600, 380, 500, 20, 9, 10}, {600, 380, 420, 20, 9, 10}},
        {"source list at most 380 - 300", {600, 380, 131, 81, 9, 10}, {600, 380, 131, 80, 9, 10}},
        {"pane font within the caller's range", {600, 380, 131, 20, 9, 21}, {600, 380, 131, 20, 9, 20}},
    };
    for (const SizeCase& c : cases) ExpectFitted(c, limits);

    // More below the source list than the other list: 200 + 18 above the least 140.
    const StoredSizeLimits tallChrome{.workAreaWidth = 1024, .workAreaHeight = 768, .belowPanelsChrome = 200};
    const SizeCase chromeCases[] = {
        {"height at least 88 + 40 + 18 + 218", {600, 300, 131, 20, 9, 10}, {600, 364, 131, 18, 9, 10}},
        {"source list at most 380 - 346", {600, 380, 131, 100, 9, 10}, {600, 380, 131, 34, 9, 10}},
    };
    for (const SizeCase& c : chromeCases) ExpectFitted(c, tallChrome);
}

TEST(ListRowHeight, TheTextAndTwoPixels) {
    EXPECT_EQ(ListRowHeight(6), 10);
    EXPECT_EQ(ListRowHeight(9), 14);
    EXPECT_EQ(ListRowHeight(10), 15);  // 13.33 px rounds down
    EXPECT_EQ(ListRowHeight(11), 17);  // 14.67 px rounds up
    EXPECT_EQ(ListRowHeight(72), 98);
}

TEST(FitStoredSizes, SettingsFieldsAreFittedInPlace) {
    Settings s;
    s.windowWidth = 5000;
    s.windowHeight = 0;
    s.fileColumnWidth = 4000;
    s.sourceListHeight = -3;
    s.listFontSize = 100;
    s.paneFont.sizePoints = 1;
    s.windowLeft = -7;  // not a size: untouched
    FitStoredSizes(s, kScreen);
    EXPECT_EQ(s.windowWidth, 1920);
    EXPECT_EQ(s.windowHeight, 452);  // the default, raised to hold 72-point rows
    EXPECT_EQ(s.fileColumnWidth, 1750);
    EXPECT_EQ(s.sourceListHeight, 102);
    EXPECT_EQ(s.listFontSize, 72);
    EXPECT_EQ(s.paneFont.sizePoints, 8);
    EXPECT_EQ(s.windowLeft, -7);

    Settings defaults;
    FitStoredSizes(defaults, kScreen);
    const Settings untouched;
    EXPECT_EQ(defaults.windowWidth, untouched.windowWidth);
    EXPECT_EQ(defaults.windowHeight, untouched.windowHeight);
    EXPECT_EQ(defaults.fileColumnWidth, untouched.fileColumnWidth);
    EXPECT_EQ(defaults.sourceListHeight, untouched.sourceListHeight);
    EXPECT_EQ(defaults.listFontSize, untouched.listFontSize);
    EXPECT_EQ(defaults.paneFont.sizePoints, untouched.paneFont.sizePoints);
}

}  // namespace
