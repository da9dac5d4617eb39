#pragma once
// What the menu probe and the test share: a named memory block per program under test. The
// test writes the window and sets state to kRequest; the probe, running inside the program,
// fills the items and sets state to kDone.
#include <windows.h>

#include <cwchar>

namespace menu_probe {

constexpr LONG kRequest = 1;
constexpr LONG kDone = 2;
constexpr int kMaxItems = 64;
constexpr int kMaxText = 128;

struct Item {
    UINT id;                  // 0 for separators, (UINT)-1 for sub-menus
    wchar_t bar[kMaxText];    // caption of the menu-bar entry that holds the item
    wchar_t text[kMaxText];   // the item's own caption
};

struct Block {
    volatile LONG state;
    HWND window;
    int count;
    Item items[kMaxItems];
};

// The block's name for the program with this process id.
inline void BlockName(DWORD pid, wchar_t (&name)[64]) { std::swprintf(name, 64, L"QuelmarE2eMenuProbe_%lu", pid); }

}  // namespace menu_probe
