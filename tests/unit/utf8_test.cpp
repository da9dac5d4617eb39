#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
    bool multiByte;
};

// Narrow literals are code page 932 here: UTF-8 is written byte by byte.
const Utf8Case kCases[] = {
    {"empty", "", true, false},
    {"ASCII", "[Setting]\r\nName=x\r\n", true, false},
    {"NUL is ASCII", "a\0b"s, true, false},
    {"two bytes (e-acute)", "caf\xC3\xA9", true, true},
    {"three bytes (hyo)", "\xE8\xA1\xA8", true, true},
    {"four bytes (U+1F600)", "\xF0\x9F\x98\x80", true, true},
    {"byte-order mark", "\xEF\xBB\xBF", true, true},
    {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", true, true},
    {"highest before the surrogates U+D7FF", "\xED\x9F\xBF", true, true},
    {"lowest after the surrogates U+E000", "\xEE\x80\x80", true, true},
    {"stray continuation byte", "a\x80", false, false},
    {"cut short at the end", "\xE8\xA1", false, false},
    {"cut short by ASCII", "\xE8" "a\xA1", false, false},
    {"overlong two bytes", "\xC0\xAF", false, false},
    {"overlong two bytes, C1", "\xC1\xBF", false, false},
    {"overlong three bytes", "\xE0\x80\xAF", false, false},
    {"overlong four bytes", "\xF0\x80\x80\xAF", false, false},
    {"surrogate U+D800", "\xED\xA0\x80", false, false},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, false},
    {"no lead F5", "\xF5\x80\x80\x80", false, false},
    {"FF", "\xFF", false, false},
    {"code page 932 hyo", "\x95\x5C", false, false},
    {"code page 932 katakana so and a", "\x83\x5C\x82\xA0", false, false},
    {"code page 932 half-width katakana", "\xB1\xB2", false, false},
    {"valid text, then a broken sequence", "\xE8\xA1\xA8\xE8", false, false},
    {"an assembler's line in ASCII", "main.s:12:: error: (876) syntax error", true, false},
    {"UTF-8 text, then FF", "a\xE3\x82\xA8\xFF", false, false},
};

TEST(Utf8, ValidityAndMultiByteCharacters) {
    for (const Utf8Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(HoldsMultiByteUtf8(c.bytes), c.multiByte);
    }
}

TEST(Utf8, DecodesToUtf16WithSurrogatePairs) {
    EXPECT_EQ(Utf16FromUtf8("a\xE3\x82\xA8\xC3\xA9"), u"a\u30A8\u00E9");
    EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Utf16FromUtf8(""), u"");
}

}  // namespace
