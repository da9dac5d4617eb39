#pragma once
// What the two files of the floor benchmark share.
#include <windows.h>

#include <string>

#include "clock.h"

// The window class of the reference window (floor_bench.exe --reference-window).
extern const wchar_t kReferenceClass[];

// A bare rich edit of the program's pane style, font and colours.
HWND CreatePane(HWND parent, int width, int height);

struct Started {
    double seconds = -1;
    int paneWidth = 0, paneHeight = 0;
};
// Starts exe with arguments and times it until its visible top window of class cls answers;
// the process is ended afterwards.
Started TimeStart(const std::wstring& exe, const std::wstring& arguments, const wchar_t* cls);
// The reference window's own process: a window with the controls of a small front end.
int ReferenceWindowMain();
// The ways to empty a full pane of width x height, timed (floor_bench.exe --clear-ways).
int ClearWaysMain(int repetitions, int width, int height);
