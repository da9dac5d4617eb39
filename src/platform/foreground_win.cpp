#include "platform/foreground_win.h"

#include <windows.h>

bool InForeground(const Form& form) {
    const HWND foreground = GetForegroundWindow();
    return foreground && GetAncestor(foreground, GA_ROOTOWNER) == form.Handle();
}
