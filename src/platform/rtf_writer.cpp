#include "platform/rtf_writer.h"

#include <cstdio>

namespace {

void AppendNumber(std::string& out, const char* format, long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

}  // namespace

std::string UnderlinedRtf(std::u16string_view text, const RtfFormat& format, const std::vector<UnderlinedRange>& ranges) {
    std::string rtf;
    rtf.reserve(text.size() + text.size() / 8 + 256);
    rtf += "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil";
    AppendNumber(rtf, "\\fcharset%ld", format.charset);
    AppendNumber(rtf, "\\fprq%ld ", format.pitch & 3);
    for (char ch : format.face) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80 || c == '\\' || c == '{' || c == '}' || c == ';') {
            AppendNumber(rtf, "\\'%02lx", c);
        } else {
            rtf += ch;
        }
    }
    rtf += ";}}";
    if (format.color) {
        rtf += "{\\colortbl;";
        AppendNumber(rtf, "\\red%ld", static_cast<long>(*format.color & 0xFF));
        AppendNumber(rtf, "\\green%ld", static_cast<long>((*format.color >> 8) & 0xFF));
        AppendNumber(rtf, "\\blue%ld;}", static_cast<long>((*format.color >> 16) & 0xFF));
    }
    rtf += "\\uc0\\pard\\plain\\f0";
    AppendNumber(rtf, "\\fs%ld", format.halfPoints);
    if (format.color) rtf += "\\cf1";
    if (format.bold) rtf += "\\b";
    if (format.italic) rtf += "\\i";
    if (format.strikeOut) rtf += "\\strike";
    if (format.underline) rtf += "\\ul";
    rtf += ' ';

    size_t next = 0;
    long pos = 0;
    long rangeEnd = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        while (rangeEnd < 0 && next < ranges.size() && (ranges[next].start < pos || ranges[next].length <= 0)) ++next;
        if (rangeEnd < 0 && next < ranges.size() && ranges[next].start == pos) {
            rtf += ranges[next].dotted ? "{\\uld " : "{\\ul ";
            rangeEnd = pos + ranges[next].length;
            ++next;
        }
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            rtf += "\\par\n";
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else if (c == u'\t') {
            rtf += "\\tab ";
        } else if (c < 0x20 || c >= 0x80) {
            // RTF's \u takes a signed 16-bit number.
            AppendNumber(rtf, "\\u%ld ", static_cast<int16_t>(c));
        } else {
            rtf += static_cast<char>(c);
        }
        ++pos;
        if (pos == rangeEnd) {
            rtf += '}';
            rangeEnd = -1;
        }
    }
    if (rangeEnd >= 0) rtf += '}';
    // The last paragraph mark read becomes the document's own end: one more keeps the empty
    // last line that plain text ending in a line break has.
    if (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) rtf += "\\par";
    rtf += '}';
    return rtf;
}
