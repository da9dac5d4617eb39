#include "platform/text_file_encoding.h"

#include <cstddef>

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

}  // namespace

TextFileEncoding DetectTextFileEncoding(std::string_view bytes) {
    return bytes.starts_with(kUtf16LeMark) ? TextFileEncoding::Utf16Le : TextFileEncoding::Cp932;
}

std::string DecodeToCp932(std::string_view bytes, TextFileEncoding encoding,
                          const Cp932Converter& converter) {
    if (encoding == TextFileEncoding::Cp932) return std::string(bytes);
    if (bytes.starts_with(kUtf16LeMark)) bytes.remove_prefix(kUtf16LeMark.size());
    std::u16string utf16;
    utf16.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        utf16 += static_cast<char16_t>(low | (high << 8));
    }
    return utf16.empty() ? std::string() : converter.toCp932(utf16);
}

std::string EncodeFromCp932(std::string_view cp932, TextFileEncoding encoding,
                            const Cp932Converter& converter) {
    if (encoding == TextFileEncoding::Cp932) return std::string(cp932);
    const std::u16string utf16 = cp932.empty() ? std::u16string() : converter.toUtf16(cp932);
    std::string out(kUtf16LeMark);
    out.reserve(out.size() + utf16.size() * 2);
    for (const char16_t unit : utf16) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}
