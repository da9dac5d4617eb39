// Loaded into the program under test by a message hook: wine answers menu queries only inside
// the process that owns the menu, so the test cannot read the menu bar from outside.
#include "menu_probe/menu_probe.h"

namespace {

void Collect(menu_probe::Block& block) {
    HMENU bar = GetMenu(block.window);
    int n = 0;
    const int entries = bar ? GetMenuItemCount(bar) : 0;
    for (int i = 0; i < entries; ++i) {
        wchar_t barText[menu_probe::kMaxText] = {};
        GetMenuStringW(bar, static_cast<UINT>(i), barText, menu_probe::kMaxText, MF_BYPOSITION);
        HMENU sub = GetSubMenu(bar, i);
        const int items = sub ? GetMenuItemCount(sub) : 0;
        for (int j = 0; j < items && n < menu_probe::kMaxItems; ++j, ++n) {
            menu_probe::Item& item = block.items[n];
            item.id = GetMenuItemID(sub, j);
            wcsncpy(item.bar, barText, menu_probe::kMaxText - 1);
            item.text[0] = L'\0';
            GetMenuStringW(sub, static_cast<UINT>(j), item.text, menu_probe::kMaxText, MF_BYPOSITION);
        }
    }
    block.count = n;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM wp, LPARAM lp) {
    wchar_t name[64];
    menu_probe::BlockName(GetCurrentProcessId(), name);
    if (HANDLE map = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name)) {
        auto* block = static_cast<menu_probe::Block*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(menu_probe::Block)));
        if (block) {
            if (block->state == menu_probe::kRequest) {
                Collect(*block);
                InterlockedExchange(&block->state, menu_probe::kDone);
            }
            UnmapViewOfFile(block);
        }
        CloseHandle(map);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
