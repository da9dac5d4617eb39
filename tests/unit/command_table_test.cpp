// The table of what may run while a program runs: applied whole, each command as entered.
#include "platform/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

struct FakeControl {
    bool enabled = true;
    void SetEnabled(bool on) { enabled = on; }
};

struct FakeMenu {
    std::map<int, bool> items;  // command id -> choosable
    void SetItemEnabled(int id, bool on) {
        if (items.count(id)) items[id] = on;
    }
};

TEST(CommandTable, WhileAProgramRunsOnlyTheAvailableCommandsCanBeChosenAndAfterwardsAllAgain) {
    CommandTable table;
    FakeControl stop, option;
    FakeMenu menu{{{1000, true}, {1001, true}}};
    bool dragAllowed = true;
    table.AddControl(stop, WhileRunning::Available);
    table.AddControl(option, WhileRunning::Greyed);
    table.AddMenuItem(menu, 1000, WhileRunning::Greyed);
    table.AddMenuItem(menu, 1001, WhileRunning::Available);
    table.AddMenuItem(menu, 1002, WhileRunning::Greyed);  // not in the menu now
    table.Add(WhileRunning::Greyed, [&](bool enabled) { dragAllowed = enabled; });

    for (bool running : {true, false, true, false}) {
        SCOPED_TRACE(running);
        table.Apply(running);
        EXPECT_TRUE(stop.enabled);
        EXPECT_EQ(option.enabled, !running);
        EXPECT_EQ(menu.items, (std::map<int, bool>{{1000, !running}, {1001, true}}));
        EXPECT_EQ(dragAllowed, !running);
    }
}

}  // namespace
