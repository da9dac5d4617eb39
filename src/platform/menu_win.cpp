#include "platform/menu_win.h"

#include "platform/encoding.h"

Menu::Menu(Kind kind) : menu_(kind == MenuBar ? CreateMenu() : CreatePopupMenu()) {}

Menu::~Menu() {
    if (owned_ && menu_) DestroyMenu(menu_);
}

int Menu::AddItem(Form& form, const std::string& caption, std::function<void()> onClick) {
    return form.AddMenuItem(menu_, caption, std::move(onClick));
}

void Menu::AddSeparator() { AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr); }

void Menu::InsertItem(int position, int commandId, const std::string& caption) {
    InsertMenuW(menu_, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(commandId),
                Widen(caption).c_str());
}

void Menu::RemoveItem(int commandId) { DeleteMenu(menu_, static_cast<UINT>(commandId), MF_BYCOMMAND); }

void Menu::RemoveAll() {
    while (GetMenuItemCount(menu_) > 0) DeleteMenu(menu_, 0, MF_BYPOSITION);
}

void Menu::SetItemEnabled(int id, bool enabled) {
    EnableMenuItem(menu_, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Menu::AddSubmenu(const std::string& caption, Menu& submenu) {
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.menu_), Widen(caption).c_str());
    submenu.owned_ = false;
}

void Menu::AttachTo(Form& form) {
    form.SetMenu(menu_);
    owned_ = false;
}

void Menu::Track(const Form& form, POINT screenPt) const {
    TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPt.x, screenPt.y, 0, form.Handle(), nullptr);
}
