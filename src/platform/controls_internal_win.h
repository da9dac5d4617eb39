#pragma once
// What the control files share inside the form layer.
#include <windows.h>

class Control;

inline constexpr wchar_t kFormClass[] = L"QuelmarForm";
inline constexpr wchar_t kPanelClass[] = L"QuelmarPanel";
inline constexpr wchar_t kSplitterClass[] = L"QuelmarSplitter";

// The control object of one of our windows; nullptr for any other window.
Control* ControlOf(HWND hwnd);
