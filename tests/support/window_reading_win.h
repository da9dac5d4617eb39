#pragma once
// What the program's controls show, read back from the windows themselves: what a test
// checks and a benchmark waits for. The program never reads its controls this way.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls_win.h"
#include "platform/encoding.h"
#include "platform/richedit_win.h"

inline bool IsEnabled(const Control& control) { return control.Handle() && IsWindowEnabled(control.Handle()); }

// Whether the menu item of a command can be chosen.
inline bool MenuItemEnabled(const Menu& menu, int command) {
    const UINT state = GetMenuState(menu.Handle(), static_cast<UINT>(command), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

inline void CollectMenuItemIds(HMENU menu, std::vector<int>& ids) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            CollectMenuItemIds(sub, ids);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id != 0 && id != static_cast<UINT>(-1)) ids.push_back(static_cast<int>(id));  // separators have none
    }
}

// The commands of the items of a menu and its submenus, in menu order.
inline std::vector<int> MenuItemIds(const Menu& menu) {
    std::vector<int> ids;
    CollectMenuItemIds(menu.Handle(), ids);
    return ids;
}

inline int ItemHeight(const ListBox& list) {
    return static_cast<int>(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0));
}

inline std::string ItemText(const ComboBox& combo, int index) {
    const LRESULT n = SendMessageW(combo.Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR) return {};
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    const LRESULT got =
        SendMessageW(combo.Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.data()));
    w.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
    return Narrow(w);
}

inline int ItemCount(const ComboBox& combo) {
    return static_cast<int>(SendMessageW(combo.Handle(), CB_GETCOUNT, 0, 0));
}

// Whether an entry of the list is being dragged: a list holds the mouse while it drags,
// from the first move past the system's drag distance to the release.
inline bool Dragging(const ListBox& list) { return list.Handle() && GetCapture() == list.Handle(); }

struct OwnedDialogSearch {
    HWND owner;
    HWND found;
};

inline BOOL CALLBACK FindOwnedDialog(HWND w, LPARAM p) {
    auto* search = reinterpret_cast<OwnedDialogSearch*>(p);
    wchar_t cls[16] = {};
    GetClassNameW(w, cls, 16);
    if (GetWindow(w, GW_OWNER) != search->owner || std::wstring_view(cls) != L"#32770") return TRUE;
    search->found = w;
    return FALSE;
}

// The open find dialog that owner owns (a common dialog, of class "#32770"); nullptr when
// none is open.
inline HWND OwnedFindDialog(HWND owner) {
    OwnedDialogSearch search{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::string PanelText(const StatusBar& bar, int panel) {
    const LRESULT n = SendMessageW(bar.Handle(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0);
    std::wstring w(static_cast<size_t>(LOWORD(n)) + 1, L'\0');
    SendMessageW(bar.Handle(), SB_GETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(w.data()));
    w.resize(LOWORD(n));
    return Narrow(w);
}

inline int ActivePage(const PageControl& pages) {
    return static_cast<int>(SendMessageW(pages.Handle(), TCM_GETCURSEL, 0, 0));
}

inline HFONT FontHandle(const Control& control) {
    return reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0));
}

// The font a window shows its text in.
inline LOGFONTW FontOf(HWND hwnd) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
    return lf;
}
inline LOGFONTW FontOf(const Control& control) { return FontOf(control.Handle()); }

// A window's rectangle in screen coordinates.
inline RECT WindowRect(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return rc;
}

// The pane's whole text; each line break is one CR, as the control keeps it.
inline std::wstring PaneTextW(const RichEdit& pane) {
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LRESULT n = SendMessageW(pane.Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    if (n <= 0) return {};
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GETTEXTEX request{};
    request.cb = static_cast<DWORD>((n + 1) * sizeof(wchar_t));
    request.flags = GT_DEFAULT;
    request.codepage = 1200;
    const LRESULT got =
        SendMessageW(pane.Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}
