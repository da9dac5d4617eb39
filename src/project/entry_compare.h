#pragma once
// Entry comparison as the list control's own case-insensitive search does it, so that a
// file is not registered twice under two spellings the list itself treats as one.
#include <string_view>

// Equal when the two whole strings match with letter case ignored: single-byte ASCII
// letters, and the full-width Latin letters of code page 932 (Ａ..Ｚ, 0x82 0x60..0x79, equal
// to ａ..ｚ, 0x82 0x81..0x9A). Every other double-byte character must match in both bytes, a
// half-width letter never equals a full-width one, and a lead byte with nothing behind it
// is compared as a single byte.
bool SameEntryIgnoringCase(std::string_view a, std::string_view b);
