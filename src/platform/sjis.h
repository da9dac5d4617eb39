#pragma once
// Shift-JIS (code page 932) byte classes. A second byte may be 0x5C ('\'), '[' , ']' or a
// letter, so every scan for one of those must step over double-byte characters.

inline bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
