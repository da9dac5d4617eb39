#pragma once
// Whether the user has a window in front.
#include "platform/form_win.h"

// The foreground window is form or a window it owns (a dialog, a message box).
bool InForeground(const Form& form);
