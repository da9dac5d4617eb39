#pragma once
// The whole form layer, for the parts that build windows from it: each family of controls has
// a header of its own.
#include "platform/buttons_win.h"
#include "platform/control_win.h"
#include "platform/form_win.h"
#include "platform/listbox_win.h"
#include "platform/panels_win.h"
#include "platform/text_controls_win.h"
