#pragma once
// The program's modal windows (the settings dialog, the boxes and the common dialogs) run over
// the main window, which is disabled while one is open.
#include <windows.h>

// A modal window of the program is open over the main window.
bool ModalWindowOpen(HWND mainWindow);
// The window the user is in, to own a new box or dialog: the active modal window of this
// thread while one is open over the main window, else the main window.
HWND WindowInUse(HWND mainWindow);
// Hides a modal window so that its owner gets the activation back.
void HideModalWindow(HWND modal);
