#pragma once
// Handing a text (a file to open) from a second start of the program to the running one.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/form_win.h"

// Gives text to the visible form captioned caption of another process, lets that process
// take the foreground, and waits at most timeoutMs for it to take the text. False when there
// is no such window or it did not answer.
bool HandTextToRunningForm(const std::string& caption, const std::string& text, DWORD timeoutMs);
// The same for a form already found (the window tests hand texts to their own window).
bool HandTextToForm(HWND form, const std::string& text, DWORD timeoutMs);

// Makes form take texts handed over by HandTextToRunningForm. The sender is released at once;
// onText runs afterwards from the form's own message queue, so that it may ask questions,
// once no modal window is open and canTakeNow (when given) agrees.
void AcceptHandedTexts(Form& form, std::function<void(const std::string& text)> onText,
                       std::function<bool()> canTakeNow = nullptr);
