#pragma once
// Small helpers shared by the fuzz targets: a property check that stops the run with a
// message, and code page 932 character stepping written independently of the sources.
//
// The fuzz build compiles the sources without -fexec-charset=CP932 (clang accepts only
// UTF-8 there), so Japanese literals in the sources are UTF-8 bytes in these binaries. No
// property checked here looks at such a literal: every text compared is built from the
// fuzz input or from ASCII.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: property violated: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(cond)                                       \
    do {                                                       \
        if (!(cond)) ::fuzz::Fail(__FILE__, __LINE__, #cond);  \
    } while (0)

inline bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Byte length of the character starting at i: a lead byte takes the byte after it, whatever
// that byte is; a lead byte in the last position stands alone.
inline std::size_t CharLen(std::string_view s, std::size_t i) {
    return (IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

// Position of the last single-byte character c in s, or npos.
inline std::size_t LastWhole(std::string_view s, char c) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); i += CharLen(s, i))
        if (CharLen(s, i) == 1 && s[i] == c) found = i;
    return found;
}

// Position of the first single-byte character c in s at or after from (from must be the
// start of a character), or npos.
inline std::size_t FirstWhole(std::string_view s, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); i += CharLen(s, i))
        if (CharLen(s, i) == 1 && s[i] == c) return i;
    return std::string_view::npos;
}

inline bool ContainsWhole(std::string_view s, char c) {
    return FirstWhole(s, c) != std::string_view::npos;
}

// True when s, read as code page 932, ends with a lead byte that has nothing behind it: a
// character appended after s would become its second byte.
inline bool EndsInDanglingLead(std::string_view s) {
    std::size_t i = 0;
    std::size_t last = 0;
    while (i < s.size()) {
        last = i;
        i += CharLen(s, i);
    }
    return !s.empty() && CharLen(s, last) == 1 && IsLead(static_cast<unsigned char>(s[last]));
}

// ASCII letters folded to lower case for single-byte characters only.
inline std::string FoldName(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t len = CharLen(s, i);
        if (len == 1 && out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
        i += len;
    }
    return out;
}

// FoldName, and full-width Latin capitals (0x82 0x60..0x79) folded to their small letters
// (0x82 0x81..0x9A), as the file lists compare entries.
inline std::string FoldEntry(std::string_view s) {
    std::string out = FoldName(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t len = CharLen(s, i);
        if (len == 2 && static_cast<unsigned char>(out[i]) == 0x82) {
            const unsigned char c = static_cast<unsigned char>(out[i + 1]);
            if (c >= 0x60 && c <= 0x79) out[i + 1] = static_cast<char>(c + 0x21);
        }
        i += len;
    }
    return out;
}

// The case of single-byte ASCII letters swapped; second bytes stay as they are.
inline std::string SwapCase(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t len = CharLen(s, i);
        char& c = out[i];
        if (len == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (len == 1 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        i += len;
    }
    return out;
}

inline bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlankOrTab(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankOrTab(s.back())) s.remove_suffix(1);
    return s;
}

// True when s is enclosed whole in a matching pair of double or single quotes, which profile
// reads drop.
inline bool EnclosedInQuotes(std::string_view s) {
    return s.size() >= 2 && (s[0] == '"' || s[0] == '\'') && s[s.size() - 1] == s[0];
}

// s without the pair of quotes enclosing it, if it has one.
inline std::string_view Unquoted(std::string_view s) {
    return EnclosedInQuotes(s) ? s.substr(1, s.size() - 2) : s;
}

inline std::string UpToNul(std::string_view s) {
    return std::string(s.substr(0, s.find('\0')));
}

}  // namespace fuzz
