// Native stand-in of the system's code page 932 conversion, through iconv.
#include <iconv.h>

#include <cerrno>

#include <string>

#include "platform/text_file_encoding.h"

namespace {

// Characters that do not convert become '?', as the system's conversion makes them.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    std::size_t unit) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[4096];
    while (left > 0) {
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += replacement;
            const std::size_t skip = left < unit ? left : unit;
            src += skip;
            left -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

const Cp932Converter& SystemCp932Converter() {
    static const Cp932Converter converter{
        [](std::string_view cp932) {
            const std::string bytes = Convert("UTF-16LE", "CP932", cp932, std::string("?\0", 2), 1);
            std::u16string out;
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
                out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8));
            return out;
        },
        [](std::u16string_view utf16) {
            std::string bytes;
            for (const char16_t unit : utf16) {
                bytes += static_cast<char>(unit & 0xFF);
                bytes += static_cast<char>(unit >> 8);
            }
            return Convert("CP932", "UTF-16LE", bytes, "?", 2);
        }};
    return converter;
}
