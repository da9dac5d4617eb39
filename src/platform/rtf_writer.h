#pragma once
// Plain text as rich text in one character format, with stretches underlined: the one way a
// long text with many marks goes into the rich edit control quickly (formatting ranges after
// the text is in costs the square of its length in wine's control).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A stretch of text to underline: solid, or dotted for what is less grave than an error.
struct UnderlinedRange {
    long start = 0;
    long length = 0;
    bool dotted = false;
};

// The format of the whole text, stated in full, since a reader's own defaults differ.
struct RtfFormat {
    std::string face;  // code page 932
    int charset = 128;
    int pitch = 0;                  // the low two bits of a LOGFONT's pitch and family
    int halfPoints = 20;            // the size in half points
    std::optional<uint32_t> color;  // 0x00BBGGRR; none for the reader's automatic colour
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

// ranges: ascending, in the text's positions where a CR LF counts once (the pane's positions);
// ranges that overlap an earlier one or are empty are passed over. Each line break becomes a
// paragraph; a text that ends in one keeps its empty last line.
std::string UnderlinedRtf(std::u16string_view text, const RtfFormat& format, const std::vector<UnderlinedRange>& ranges);
