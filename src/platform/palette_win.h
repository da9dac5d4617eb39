#pragma once
// The palette's colours on Windows: system colours follow the user's choices; the splitters
// keep the program's own olive.
#include <windows.h>

#include "platform/palette.h"

COLORREF ColourOf(ColourRole role);
// A brush of the role's colour, valid while the DC is (the DC's own brush: nothing to free).
HBRUSH BrushOf(HDC dc, ColourRole role);
