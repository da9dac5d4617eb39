#include "platform/text_file_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// ASCII plus a few fixed characters. The narrow literals are code page 932 (the sources are
// compiled that way), the u"" ones UTF-16. Anything else becomes '?', as the system's
// conversion does with a character it cannot map.
const std::pair<char16_t, std::string> kJapanese[] = {
    {u'あ', "あ"}, {u'表', "表"}, {u'ア', "ア"}, {u'ー', "ー"}, {u'ゴ', "ゴ"},
    {u'シ', "シ"}, {u'ッ', "ッ"}, {u'ク', "ク"}, {u'Ｍ', "Ｍ"}, {u'Ｓ', "Ｓ"},
    {u'　', "　"},
};

std::u16string TestToUtf16(std::string_view cp932) {
    std::u16string out;
    for (std::size_t i = 0; i < cp932.size();) {
        const auto c = static_cast<unsigned char>(cp932[i]);
        if (c < 0x80) {
            out += static_cast<char16_t>(c);
            ++i;
            continue;
        }
        char16_t found = u'?';
        for (const auto& [unit, bytes] : kJapanese)
            if (cp932.substr(i, 2) == bytes) found = unit;
        out += found;
        i += 2;
    }
    return out;
}

std::string TestToCp932(std::u16string_view utf16) {
    std::string out;
    for (const char16_t unit : utf16) {
        if (unit < 0x80) {
            out += static_cast<char>(unit);
            continue;
        }
        std::string found = "?";
        for (const auto& [u, bytes] : kJapanese)
            if (u == unit) found = bytes;
        out += found;
    }
    return out;
}

const Cp932Converter kTestConverter{TestToUtf16, TestToCp932};

TEST(TextFileEncoding, TheCharactersOfTheTestConverterAreWhatTheyClaim) {
    ASSERT_EQ(std::string("表"), "\x95\x5C");
    ASSERT_EQ(std::string("あ"), "\x82\xA0");
    ASSERT_EQ(std::u16string(u"表あ"), std::u16string({char16_t{0x8868}, char16_t{0x3042}}));
}

TEST(TextFileEncoding, DetectsTheEncodingByItsMarkOrItsUtf8) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        TextFileEncoding encoding;
    };
    const Case cases[] = {
        {"empty file", "", TextFileEncoding::Cp932},
        {"byte-order mark only", "\xFF\xFE", TextFileEncoding::Utf16Le},
        {"UTF-16LE text", "\xFF\xFE[\0S\0]\0"s, TextFileEncoding::Utf16Le},
        {"code page 932 text", "[Setting]\r\nName=表\r\n", TextFileEncoding::Cp932},
        {"half a mark", "\xFF", TextFileEncoding::Cp932},
        {"big-endian mark is not ours", "\xFE\xFF\0["s, TextFileEncoding::Cp932},
        {"mark further in", "a\xFF\xFE", TextFileEncoding::Cp932},
        {"UTF-8 mark", "\xEF\xBB\xBF[", TextFileEncoding::Utf8WithMark},
        {"UTF-8 mark only", "\xEF\xBB\xBF", TextFileEncoding::Utf8WithMark},
        {"UTF-8 mark before code page 932", "\xEF\xBB\xBF" "k=\x95\x5C", TextFileEncoding::Utf8WithMark},
        {"half a UTF-8 mark", "\xEF\xBB", TextFileEncoding::Cp932},
        {"UTF-8 without a mark", "[S]\r\nk=\xE8\xA1\xA8\r\n", TextFileEncoding::Utf8},
        {"UTF-8 with a character beyond code page 932", "k=\xF0\x9F\x98\x80", TextFileEncoding::Utf8},
        {"ASCII alone is code page 932", "[S]\r\nk=v\r\n", TextFileEncoding::Cp932},
        {"code page 932 that is valid UTF-8 only in its ASCII", "[S]\r\nk=C:\\\x95\x5C\r\n",
         TextFileEncoding::Cp932},
        {"UTF-8 broken at the end", "k=\xE8\xA1\xA8\xE8\xA1", TextFileEncoding::Cp932},
        // Half-width katakana pairs can be well-formed UTF-8: a whole file of them is rare.
        {"code page 932 that happens to be valid UTF-8", "k=\xC3\xA9", TextFileEncoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetectTextFileEncoding(c.bytes), c.encoding);
    }
}

TEST(TextFileEncoding, Utf16LeBytesDecodeToCodePage932) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"byte-order mark only", "\xFF\xFE"s, ""},
        {"ASCII with CR LF kept", "\xFF\xFE" "k\0=\0" "1\0\r\0\n\0"s, "k=1\r\n"},
        {"Japanese", "\xFF\xFE" "\x42\x30" "\x68\x88" "\xA2\x30"s, "あ表ア"},
        {"odd trailing byte dropped", "\xFF\xFE" "a\0b"s, "a"},
        {"odd byte right after the mark dropped", "\xFF\xFE" "a"s, ""},
        {"no mark: all bytes are text", "a\0b\0"s, "ab"},
        {"unknown character", "\xFF\xFE" "\x00\x4E"s, "?"},
        {"a second mark is text", "\xFF\xFE\xFF\xFE" "a\0"s, "?a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeToCp932(c.bytes, TextFileEncoding::Utf16Le, kTestConverter), c.text);
    }
}

TEST(TextFileEncoding, Utf8BytesDecodeToCodePage932) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        TextFileEncoding encoding;
        std::string text;
    };
    const Case cases[] = {
        {"mark only", "\xEF\xBB\xBF", TextFileEncoding::Utf8WithMark, ""},
        {"ASCII with CR LF kept", "\xEF\xBB\xBFk=1\r\n", TextFileEncoding::Utf8WithMark, "k=1\r\n"},
        {"Japanese", "\xE3\x81\x82\xE8\xA1\xA8\xE3\x82\xA2", TextFileEncoding::Utf8, "あ表ア"},
        // A character beyond U+FFFF is two UTF-16 units, each unknown to the test converter.
        {"a character code page 932 lacks", "a\xF0\x9F\x98\x80" "b", TextFileEncoding::Utf8, "a??b"},
        {"malformed bytes after a mark", "\xEF\xBB\xBF" "a\x95\x5C", TextFileEncoding::Utf8WithMark, "a?\\"},
        {"cut short at the end", "\xEF\xBB\xBF" "a\xE8\xA1", TextFileEncoding::Utf8WithMark, "a??"},
        {"a second mark is text", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", TextFileEncoding::Utf8WithMark, "?a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeToCp932(c.bytes, c.encoding, kTestConverter), c.text);
    }
}

TEST(TextFileEncoding, RoundTripsThroughEveryEncoding) {
    const std::string texts[] = {
        "",
        "[Position]\r\nWidth=600\r\n",
        "[Font]\r\nName=ＭＳ　ゴシック\r\n",
        "C:\\表\\あー\r\nlast line without end",
        "\r\n\r\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (const TextFileEncoding encoding : {TextFileEncoding::Cp932, TextFileEncoding::Utf16Le,
                                                TextFileEncoding::Utf8, TextFileEncoding::Utf8WithMark}) {
            const std::string bytes = EncodeFromCp932(text, encoding, kTestConverter);
            // UTF-8 without a mark is recognised by its multi-byte characters only.
            const bool multiByte =
                std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            const bool recognisable = encoding != TextFileEncoding::Utf8 || multiByte;
            if (recognisable) {
                EXPECT_EQ(DetectTextFileEncoding(bytes), encoding);
            }
            EXPECT_EQ(DecodeToCp932(bytes, encoding, kTestConverter), text);
        }
    }
}

TEST(TextFileEncoding, EncodedBytes) {
    using namespace std::string_literals;
    EXPECT_EQ(EncodeFromCp932("", TextFileEncoding::Utf16Le, kTestConverter), "\xFF\xFE"s);
    EXPECT_EQ(EncodeFromCp932("a=表\r\n", TextFileEncoding::Utf16Le, kTestConverter),
              "\xFF\xFE" "a\0=\0\x68\x88\r\0\n\0"s);
    // Code page 932 text is written as it is, whatever it holds.
    const std::string raw = "\x95\x5C\xFF\xFE\r\n\x82";
    EXPECT_EQ(EncodeFromCp932(raw, TextFileEncoding::Cp932, kTestConverter), raw);
    EXPECT_EQ(DecodeToCp932(raw, TextFileEncoding::Cp932, kTestConverter), raw);

    EXPECT_EQ(EncodeFromCp932("", TextFileEncoding::Utf8WithMark, kTestConverter), "\xEF\xBB\xBF"s);
    EXPECT_EQ(EncodeFromCp932("", TextFileEncoding::Utf8, kTestConverter), ""s);
    EXPECT_EQ(EncodeFromCp932("a=表\r\n", TextFileEncoding::Utf8WithMark, kTestConverter),
              "\xEF\xBB\xBF" "a=\xE8\xA1\xA8\r\n"s);
    EXPECT_EQ(EncodeText("a=表", TextFileEncoding::Utf16Le, kTestConverter), "a\0=\0\x68\x88"s);
    EXPECT_EQ(EncodeText("a=表", TextFileEncoding::Utf8, kTestConverter), "a=\xE8\xA1\xA8"s);
}

TEST(TextFileEncoding, SplitsTheLinesOfAFileInItsOwnEncoding) {
    using namespace std::string_literals;
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string bytes;
        TextFileEncoding encoding;
        Lines lines;
    };
    const Case cases[] = {
        {"empty", "", TextFileEncoding::Cp932, {}},
        {"CR LF and LF, no end after the last", "a\r\nb\nc", TextFileEncoding::Cp932, {"a", "b", "c"}},
        {"empty lines, none after the last end", "\r\n\r\n", TextFileEncoding::Cp932, {"", ""}},
        {"a CR inside a line stays", "a\rb\r\n", TextFileEncoding::Cp932, {"a\rb"}},
        {"UTF-8 without its mark", "\xEF\xBB\xBF" "k=\xF0\x9F\x98\x80\r\nx\r\n", TextFileEncoding::Utf8WithMark,
         {"k=\xF0\x9F\x98\x80", "x"}},
        {"UTF-16 units", "\xFF\xFE" "a\0\r\0\n\0\x0A\x0D\n\0"s, TextFileEncoding::Utf16Le, {"a\0"s, "\x0A\x0D"s}},
        {"UTF-16 odd last byte dropped", "\xFF\xFE" "a\0\n"s, TextFileEncoding::Utf16Le, {"a\0"s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitEncodedLines(c.bytes, c.encoding), c.lines);
    }
}

}  // namespace
