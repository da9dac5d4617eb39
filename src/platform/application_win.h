#pragma once
// Process-wide pieces of the form layer: the error display for errors raised in event
// handlers, the message loop, and the modeless dialogs whose keys it must route.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

// Where errors raised inside event handlers go (the application's default error box).
void SetEventErrorSink(std::function<void(const std::string& cp932Text)> sink);
void ReportEventError(const std::exception& e);

// Modeless dialogs (the find dialog) need their keyboard messages routed to them.
void AddModelessDialog(HWND dialog);
void RemoveModelessDialog(HWND dialog);

// Handles one message in the manner of the main loop; false on WM_QUIT.
bool PumpOneMessage(HWND keyboardRoot);
// Runs until WM_QUIT; keyboard navigation (Tab, Enter, Space, access keys) for keyboardRoot.
int RunMessageLoop(HWND keyboardRoot);

// The application title, used as the caption of notices and error boxes.
void SetApplicationTitle(const std::string& cp932);
const std::string& ApplicationTitle();
