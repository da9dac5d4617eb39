#pragma once
// Menus whose items run callbacks through the form that owns them.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/form_win.h"

class Menu {
public:
    enum Kind { MenuBar, Popup };
    explicit Menu(Kind kind);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // An item whose choice runs onClick (the form dispatches the command).
    int AddItem(Form& form, const std::string& caption, std::function<void()> onClick);
    void AddSeparator();
    // An item for a command of the form (Form::AddCommand) at a position (0 = first); and
    // taken off again. Removing an item that is not there does nothing.
    void InsertItem(int position, int commandId, const std::string& caption);
    void RemoveItem(int commandId);
    // Takes every item off, separators included.
    void RemoveAll();
    // Greys an item out (or makes it choosable again), by the id AddItem gave, in this menu
    // or any of its submenus.
    void SetItemEnabled(int id, bool enabled);
    // Hands the submenu over: it is destroyed with this menu.
    void AddSubmenu(const std::string& caption, Menu& submenu);
    // Makes this menu the form's menu bar; the window destroys it from then on.
    void AttachTo(Form& form);
    // Shows a popup menu at a screen point; the choice reaches the form.
    void Track(const Form& form, POINT screenPt) const;

    HMENU Handle() const { return menu_; }

private:
    HMENU menu_ = nullptr;
    bool owned_ = true;  // destroyed by us, not with a window or a parent menu
};
