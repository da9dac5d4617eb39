#include "platform/encoding.h"

#include <windows.h>

namespace {
constexpr UINT kCodePage = 932;
}

void AppendWidened(std::wstring& utf16, std::string_view cp932) {
    if (cp932.empty()) return;
    const int n = MultiByteToWideChar(kCodePage, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
    const std::size_t at = utf16.size();
    utf16.resize(at + static_cast<std::size_t>(n));
    MultiByteToWideChar(kCodePage, 0, cp932.data(), static_cast<int>(cp932.size()), utf16.data() + at, n);
}

std::wstring Widen(const std::string& cp932) {
    std::wstring out;
    AppendWidened(out, cp932);
    return out;
}

std::string Narrow(const wchar_t* utf16, int length) {
    if (length <= 0) return {};
    int n = WideCharToMultiByte(kCodePage, 0, utf16, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(kCodePage, 0, utf16, length, out.data(), n, nullptr, nullptr);
    return out;
}

std::string Narrow(const std::wstring& utf16) {
    return Narrow(utf16.data(), static_cast<int>(utf16.size()));
}

bool FitsCodePage932(const std::wstring& utf16) {
    if (utf16.empty()) return true;
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS: a look-alike (é for e) is a changed name as much as a '?'.
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, &usedDefault);
    return n > 0 && !usedDefault;
}
