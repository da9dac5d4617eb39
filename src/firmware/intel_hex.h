#pragma once
// Reading an Intel HEX file (what the assemblers write as the build's product) into the bytes
// it puts in memory. Records 00 (data), 01 (end of file), 02 (extended segment address) and
// 04 (extended linear address) are read; 03 and 05 (start addresses) are checked and passed
// over, since a PIC has no use for them. Lines may end in CR LF or LF; blank lines are passed
// over. Every record's checksum is checked; the file must end with its end-of-file record and
// hold nothing but blank lines after it.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "firmware/hex_image.h"

struct HexError {
    std::size_t line = 0;  // from 1
    std::string reason;    // short, Japanese: "チェックサムが合いません"
};

// The image of a whole file's text, or the first damaged record's line and reason.
std::variant<HexImage, HexError> ReadIntelHex(std::string_view text);

// The pane's line for a damaged file: "<product> の <n> 行目: <reason>".
std::string HexErrorText(std::string_view product, const HexError& error);
