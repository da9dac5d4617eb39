#pragma once
// UTF-8, as newer tools write their output and files: whether bytes are valid UTF-8, and
// whether they are worth reading as UTF-8 rather than code page 932 (plain ASCII reads the
// same either way).
#include <string>
#include <string_view>

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF, no sequence cut short at the end.
bool IsValidUtf8(std::string_view bytes);
// Valid UTF-8 with at least one byte of 0x80 or above: a multi-byte character.
bool HoldsMultiByteUtf8(std::string_view bytes);
// Valid UTF-8 in UTF-16 (the result for invalid bytes is unspecified).
std::u16string Utf16FromUtf8(std::string_view bytes);
