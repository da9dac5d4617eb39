#include "platform/palette_win.h"

COLORREF ColourOf(ColourRole role) {
    switch (role) {
        case ColourRole::Face: return GetSysColor(COLOR_BTNFACE);
        case ColourRole::FaceText: return GetSysColor(COLOR_BTNTEXT);
        case ColourRole::ListText: return GetSysColor(COLOR_WINDOWTEXT);
        case ColourRole::Selection: return GetSysColor(COLOR_HIGHLIGHT);
        case ColourRole::SelectionText: return GetSysColor(COLOR_HIGHLIGHTTEXT);
        case ColourRole::Splitter: return RGB(128, 128, 0);
        case ColourRole::Hint: return GetSysColor(COLOR_INACTIVEBORDER);
        case ColourRole::ListBack: return GetSysColor(COLOR_WINDOW);
    }
    return GetSysColor(COLOR_WINDOW);
}

HBRUSH BrushOf(HDC dc, ColourRole role) {
    SetDCBrushColor(dc, ColourOf(role));
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}
