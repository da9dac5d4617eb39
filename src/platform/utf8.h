#pragma once
// Whether bytes are UTF-8, the encoding today's editors and programs write by default.
#include <string_view>

// True when the bytes are well-formed UTF-8: no stray continuation byte, no sequence cut
// short, no overlong form, no surrogate, nothing beyond U+10FFFF. Empty and ASCII text is.
bool IsValidUtf8(std::string_view bytes);

// True when the bytes are valid UTF-8 and hold at least one multi-byte character (a byte of
// 0x80 or above): ASCII alone tells nothing about an encoding.
bool HoldsMultiByteUtf8(std::string_view bytes);
