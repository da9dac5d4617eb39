#pragma once
// The one case-insensitive comparison of code page 932 texts, as Windows compares names: the
// settings and project files' section and key names, paths (recent projects, editors found)
// and file names (a dropped .prj, gpasm.exe). Single-byte ASCII letters are folded; both bytes of a double-byte
// character are compared exactly, since a second byte that happens to be a letter belongs to
// a different character when its case differs.
#include <cstddef>
#include <string_view>

#include "platform/sjis.h"

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t len = SjisCharLength(a, i);
        if (len == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
        i += len;
    }
    return true;
}
