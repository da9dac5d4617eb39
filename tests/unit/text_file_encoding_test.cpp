#include "platform/text_file_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

TEST(TextFileEncoding, DetectsUtf16LeByItsByteOrderMark) {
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
        {"UTF-8 mark", "\xEF\xBB\xBF[", TextFileEncoding::Cp932},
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

TEST(TextFileEncoding, RoundTripsThroughBothEncodings) {
    const std::string texts[] = {
        "",
        "[Position]\r\nWidth=600\r\n",
        "[Font]\r\nName=ＭＳ　ゴシック\r\n",
        "C:\\表\\あー\r\nlast line without end",
        "\r\n\r\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (const TextFileEncoding encoding : {TextFileEncoding::Cp932, TextFileEncoding::Utf16Le}) {
            const std::string bytes = EncodeFromCp932(text, encoding, kTestConverter);
            EXPECT_EQ(DetectTextFileEncoding(bytes), encoding);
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
}

}  // namespace
