#pragma once
// The restored bounds a window placement reports (rcNormalPosition) are in work-area
// coordinates: with the task bar at the top or left of the monitor they are off by its size
// from the screen coordinates that SetWindowPos takes.

struct ScreenBounds {
    int left, top, right, bottom;
};

// bounds moved from the work area's coordinates into the screen's: by the distance of the
// work area's corner from its monitor's corner (both in screen coordinates).
ScreenBounds WorkAreaToScreen(ScreenBounds bounds, int workLeft, int workTop, int monitorLeft, int monitorTop);
