#pragma once
// The benchmarks' command-line paths, which arrive in the system's code page.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

inline std::wstring WidenAcp(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(n, 1)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(wcslen(out.c_str()));
    return out;
}
