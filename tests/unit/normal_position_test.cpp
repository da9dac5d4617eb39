#include "platform/normal_position.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkAreaToScreen, MovesByTheTaskBarAtTheTopOrLeftOnly) {
    struct Case {
        const char* where;
        int workLeft, workTop, monitorLeft, monitorTop;
        ScreenBounds expected;
    };
    const ScreenBounds normal{100, 50, 700, 430};
    const Case cases[] = {
        {"task bar at the bottom", 0, 0, 0, 0, {100, 50, 700, 430}},
        {"task bar at the top, 40 px", 0, 40, 0, 0, {100, 90, 700, 470}},
        {"task bar at the left, 60 px", 60, 0, 0, 0, {160, 50, 760, 430}},
        {"second monitor left of the first, bar on top", -1280, 30, -1280, 0, {100, 80, 700, 460}},
    };
    for (const Case& c : cases) {
        const ScreenBounds b = WorkAreaToScreen(normal, c.workLeft, c.workTop, c.monitorLeft, c.monitorTop);
        EXPECT_EQ(b.left, c.expected.left) << c.where;
        EXPECT_EQ(b.top, c.expected.top) << c.where;
        EXPECT_EQ(b.right, c.expected.right) << c.where;
        EXPECT_EQ(b.bottom, c.expected.bottom) << c.where;
    }
}

}  // namespace
