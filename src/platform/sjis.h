#pragma once
// Shift-JIS (code page 932) byte classes. A second byte may be 0x5C ('\'), '[' , ']' or a
// letter, so every scan for one of those must step over double-byte characters.
#include <cstddef>
#include <string_view>

inline bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Length in bytes of the character at i: two for a lead byte with a byte behind it; a lead
// byte in the last position stands alone.
inline std::size_t SjisCharLength(std::string_view s, std::size_t i) {
    return (IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}
