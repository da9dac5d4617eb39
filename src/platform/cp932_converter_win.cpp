#include <string>

#include "platform/encoding.h"
#include "platform/text_file_encoding.h"

const Cp932Converter& SystemCp932Converter() {
    static const Cp932Converter converter{
        [](std::string_view cp932) {
            const std::wstring wide = Widen(std::string(cp932));
            return std::u16string(wide.begin(), wide.end());
        },
        [](std::u16string_view utf16) {
            return Narrow(reinterpret_cast<const wchar_t*>(utf16.data()), static_cast<int>(utf16.size()));
        }};
    return converter;
}
