#include "platform/text_file_encoding.h"

#include <cstddef>
#include <cstdint>

#include "platform/utf8.h"

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// What a malformed UTF-8 byte becomes: no code page 932 character, so '?' in the end.
constexpr char16_t kReplacement = 0xFFFD;

bool IsUtf8(TextFileEncoding encoding) {
    return encoding == TextFileEncoding::Utf8 || encoding == TextFileEncoding::Utf8WithMark;
}

std::string_view WithoutMark(std::string_view bytes, TextFileEncoding encoding) {
    // A file without the mark is UTF-8 all the same once it was recognised as such.
    const std::string_view mark = encoding == TextFileEncoding::Utf8 ? kUtf8Mark : ByteOrderMark(encoding);
    if (!mark.empty() && bytes.starts_with(mark)) bytes.remove_prefix(mark.size());
    return bytes;
}

std::u16string Utf16LeUnits(std::string_view bytes) {
    std::u16string utf16;
    utf16.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        utf16 += static_cast<char16_t>(low | (high << 8));
    }
    return utf16;
}

std::string Utf16LeBytes(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 2);
    for (const char16_t unit : utf16) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

void AppendUtf16(std::u16string& out, std::uint32_t codePoint) {
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// Each well-formed character as its code point; each byte of a malformed one as the
// replacement character.
std::u16string Utf8ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view sequence = bytes.substr(i, length);
        if (sequence.size() != length || !IsValidUtf8(sequence)) {
            out += kReplacement;
            ++i;
            continue;
        }
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
        AppendUtf16(out, codePoint);
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // half a pair has no UTF-8 form
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

TextFileEncoding DetectTextFileEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeMark)) return TextFileEncoding::Utf16Le;
    if (bytes.starts_with(kUtf8Mark)) return TextFileEncoding::Utf8WithMark;
    if (HoldsMultiByteUtf8(bytes)) return TextFileEncoding::Utf8;
    return TextFileEncoding::Cp932;
}

std::string_view ByteOrderMark(TextFileEncoding encoding) {
    switch (encoding) {
        case TextFileEncoding::Utf16Le: return kUtf16LeMark;
        case TextFileEncoding::Utf8WithMark: return kUtf8Mark;
        case TextFileEncoding::Cp932:
        case TextFileEncoding::Utf8: break;
    }
    return {};
}

std::string DecodeToCp932(std::string_view bytes, TextFileEncoding encoding,
                          const Cp932Converter& converter) {
    if (encoding == TextFileEncoding::Cp932) return std::string(bytes);
    bytes = WithoutMark(bytes, encoding);
    const std::u16string utf16 = IsUtf8(encoding) ? Utf8ToUtf16(bytes) : Utf16LeUnits(bytes);
    return utf16.empty() ? std::string() : converter.toCp932(utf16);
}

std::string EncodeText(std::string_view cp932, TextFileEncoding encoding, const Cp932Converter& converter) {
    if (encoding == TextFileEncoding::Cp932) return std::string(cp932);
    const std::u16string utf16 = cp932.empty() ? std::u16string() : converter.toUtf16(cp932);
    return IsUtf8(encoding) ? Utf16ToUtf8(utf16) : Utf16LeBytes(utf16);
}

std::string EncodeFromCp932(std::string_view cp932, TextFileEncoding encoding,
                            const Cp932Converter& converter) {
    return std::string(ByteOrderMark(encoding)) + EncodeText(cp932, encoding, converter);
}

std::vector<std::string> SplitEncodedLines(std::string_view bytes, TextFileEncoding encoding) {
    bytes = WithoutMark(bytes, encoding);
    // Code units of one byte, or of two for UTF-16 (an odd last byte is none).
    const std::size_t unit = encoding == TextFileEncoding::Utf16Le ? 2 : 1;
    const std::size_t size = bytes.size() - bytes.size() % unit;
    const auto isUnit = [&](std::size_t at, char c) {
        return bytes[at] == c && (unit == 1 || bytes[at + 1] == '\0');
    };
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t at = 0;
    for (; at < size; at += unit) {
        if (!isUnit(at, '\n')) continue;
        std::size_t stop = at;
        if (stop > start && isUnit(stop - unit, '\r')) stop -= unit;
        lines.emplace_back(bytes.substr(start, stop - start));
        start = at + unit;
    }
    if (start < size) lines.emplace_back(bytes.substr(start, size - start));
    return lines;
}
