#pragma once
// The display scale of windows, through the calls newer Windows versions have (looked up at
// run time: the program also starts on Windows 7, where every window has the system's DPI).
#include <windows.h>

// The DPI of the monitor the window is on, as the window sees it.
int WindowDpi(HWND hwnd);
// The outer rectangle for a client rectangle, with the frame and menu sizes of this DPI.
void AdjustWindowRectForDpi(RECT& rc, DWORD style, bool menu, DWORD exStyle, int dpi);
