#include "platform/modal_win.h"

bool ModalWindowOpen(HWND mainWindow) { return mainWindow && !IsWindowEnabled(mainWindow); }

HWND WindowInUse(HWND mainWindow) {
    if (!ModalWindowOpen(mainWindow)) return mainWindow;
    // A box owned by a window behind the modal one would leave the modal one usable.
    const HWND active = GetActiveWindow();
    for (HWND w = active; w; w = GetWindow(w, GW_OWNER))
        if (w == mainWindow) return active == mainWindow ? mainWindow : active;
    return mainWindow;
}

void HideModalWindow(HWND modal) {
    // Windows hands the activation to the owner only when the owner is enabled as the modal
    // window goes; enabled later, it would leave another program in front.
    if (const HWND owner = GetWindow(modal, GW_OWNER)) EnableWindow(owner, TRUE);
    ShowWindow(modal, SW_HIDE);
}
