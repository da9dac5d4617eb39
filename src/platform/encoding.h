#pragma once
// The code page 932 <-> UTF-16 boundary. Everything inside the program is CP932; every call
// into Windows gets UTF-16 made here, whatever the system's own code page is.
#include <string>

std::wstring Widen(const std::string& cp932);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int length);
// Whether the text can be written in code page 932 exactly (no character replaced).
bool FitsCodePage932(const std::wstring& utf16);
