#pragma once
// Handling the window's messages from a test or a benchmark as the program's loop handles
// them (the keyboard navigation, the modeless dialogs), without blocking.
#include <windows.h>

#include <algorithm>
#include <functional>

#include "platform/application_win.h"

// Handles every message that is waiting, then returns.
inline void ProcessMessages(HWND keyboardRoot) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!PumpOneMessage(keyboardRoot)) return;
    }
}

// Handles messages one at a time until done() holds (asked before each one) or limitMs have
// passed; false when time ran out or WM_QUIT came. done() is asked at least every 20 ms, also
// when no message comes: it may turn true without one (another thread, another process).
inline bool PumpMessagesUntil(HWND keyboardRoot, const std::function<bool()>& done, DWORD limitMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!PumpOneMessage(keyboardRoot)) return false;
            continue;
        }
        const DWORD waited = GetTickCount() - start;
        if (waited >= limitMs) return false;
        constexpr DWORD kSlice = 20;
        MsgWaitForMultipleObjectsEx(0, nullptr, std::min(limitMs - waited, kSlice), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}
