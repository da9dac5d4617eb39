#include <windows.h>

#include <string>

#include "platform/encoding.h"
#include "platform/text_file_encoding.h"

const Cp932Converter& SystemCp932Converter() {
    static const Cp932Converter converter{
        [](std::string_view cp932) {
            const std::wstring wide = Widen(std::string(cp932));
            return std::u16string(wide.begin(), wide.end());
        },
        [](std::u16string_view utf16) -> std::string {
            if (utf16.empty()) return {};
            // WC_NO_BEST_FIT_CHARS: a file's "Müller" read as "Muller" names another file; '?'
            // at least names none.
            const auto* wide = reinterpret_cast<const wchar_t*>(utf16.data());
            const int length = static_cast<int>(utf16.size());
            const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, nullptr);
            std::string out(static_cast<std::size_t>(n), '\0');
            WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, length, out.data(), n, nullptr, nullptr);
            return out;
        }};
    return converter;
}
