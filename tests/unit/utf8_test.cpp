#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* bytes;
    std::size_t size;
    bool valid;
    bool multiByte;
};

#define BYTES(s) s, sizeof(s) - 1

TEST(Utf8, ValidityAndMultiByteText) {
    const Case cases[] = {
        {BYTES(""), true, false},
        {BYTES("main.s:12:: error: (876) syntax error"), true, false},
        {BYTES("\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC"), true, true},        // エラー in UTF-8
        {BYTES("\x83\x47\x83\x89\x81\x5B"), false, false},                  // エラー in code page 932
        {BYTES("\x95\x5C.asm"), false, false},                              // 表 in code page 932
        {BYTES("\xC3\xA9"), true, true},                                    // two bytes
        {BYTES("\xF0\x9F\x98\x80"), true, true},                            // four bytes
        {BYTES("\xC0\xAF"), false, false},                                  // overlong
        {BYTES("\xE0\x80\xAF"), false, false},                              // overlong
        {BYTES("\xED\xA0\x80"), false, false},                              // a surrogate
        {BYTES("\xF4\x90\x80\x80"), false, false},                          // above U+10FFFF
        {BYTES("\xE3\x82"), false, false},                                  // cut short
        {BYTES("\x80"), false, false},                                      // a stray continuation
        {BYTES("a\xE3\x82\xA8\xFF"), false, false},
    };
    for (const Case& c : cases) {
        const std::string_view bytes(c.bytes, c.size);
        EXPECT_EQ(IsValidUtf8(bytes), c.valid) << c.bytes;
        EXPECT_EQ(HoldsMultiByteUtf8(bytes), c.multiByte) << c.bytes;
    }
}

TEST(Utf8, DecodesToUtf16WithSurrogatePairs) {
    EXPECT_EQ(Utf16FromUtf8("a\xE3\x82\xA8\xC3\xA9"), u"a\u30A8\u00E9");
    EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Utf16FromUtf8(""), u"");
}

}  // namespace
