#pragma once
// The code page 932 <-> UTF-16 boundary. Everything inside the program is CP932; every call
// into Windows gets UTF-16 made here, whatever the system's own code page is.
#include <string>
#include <string_view>

std::wstring Widen(const std::string& cp932);
// Widen into the end of an existing text: one conversion, no copy of a long text.
void AppendWidened(std::wstring& utf16, std::string_view cp932);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int length);

// True when every character of utf16 has a code page 932 form, so that Narrow loses nothing.
bool FitsCodePage932(const std::wstring& utf16);
