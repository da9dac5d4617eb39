#pragma once
// Which commands of a window can be chosen, in one table: each command (a menu item, a
// button, a drag) is entered once, where it is made, with whether it may run while the window
// runs a program in the background; after each change of that state the window applies the
// whole table. In the manner of an update-UI map.
#include <functional>
#include <vector>

// What becomes of a command while a program runs in the background.
enum class WhileRunning { Greyed, Available };

class CommandTable {
public:
    // Makes the command choosable (true) or greys it out (false).
    using Switch = std::function<void(bool enabled)>;
    void Add(WhileRunning whileRunning, Switch enable);
    // A control, which greys itself out (SetEnabled).
    template <class Greyable>
    void AddControl(Greyable& control, WhileRunning whileRunning) {
        Add(whileRunning, [&control](bool enabled) { control.SetEnabled(enabled); });
    }
    // The item of a command in menu or any of its submenus (SetItemEnabled); one that is not
    // in the menu at the time is left alone.
    template <class MenuOfItems>
    void AddMenuItem(MenuOfItems& menu, int commandId, WhileRunning whileRunning) {
        Add(whileRunning, [&menu, commandId](bool enabled) { menu.SetItemEnabled(commandId, enabled); });
    }

    // Every command as the state has it: while a program runs, only those Available.
    void Apply(bool running) const;

private:
    struct Entry {
        WhileRunning whileRunning;
        Switch enable;
    };
    std::vector<Entry> entries_;
};
