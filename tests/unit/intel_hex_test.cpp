#include "firmware/intel_hex.h"

#include <gtest/gtest.h>

#include <map>

#include "hex_writer.h"

namespace {

// The image as address -> byte, to compare whole images in a line.
std::map<uint32_t, int> Bytes(const HexImage& image) {
    std::map<uint32_t, int> bytes;
    for (const HexSegment& s : image.segments)
        for (std::size_t i = 0; i < s.bytes.size(); ++i) bytes[s.address + static_cast<uint32_t>(i)] = s.bytes[i];
    return bytes;
}

// gpasm's .hex of a PIC16F84A program: code, the configuration word, data EEPROM.
constexpr std::string_view kMidrangeHex =
    ":020000040000FA\r\n"
    ":020000000428D2\r\n"
    ":060008000130860004280F\r\n"
    ":02400E00F13F80\r\n"
    ":084200000100020003000400AC\r\n"
    ":00000001FF\r\n";

}  // namespace

TEST(IntelHex, ReadsGoodFilesIntoSortedSegments) {
    struct Case {
        const char* name;
        std::string_view text;
        std::map<uint32_t, int> bytes;
        std::size_t segments;
    };
    const Case cases[] = {
        {"CR LF, linear address 0", kMidrangeHex,
         {{0, 0x04}, {1, 0x28}, {8, 0x01}, {9, 0x30}, {10, 0x86}, {11, 0x00}, {12, 0x04}, {13, 0x28},
          {0x400E, 0xF1}, {0x400F, 0x3F}, {0x4200, 1}, {0x4201, 0}, {0x4202, 2}, {0x4203, 0},
          {0x4204, 3}, {0x4205, 0}, {0x4206, 4}, {0x4207, 0}},
         4},
        {"LF, no address record, blank lines", "\n:0100000055AA\n\n:00000001FF\n\n", {{0, 0x55}}, 1},
        {"no line end after the end record", ":0100000055AA\n:00000001FF", {{0, 0x55}}, 1},
        {"extended linear address", ":020000040030CA\n:0100010022DC\n:00000001FF\n", {{0x300001, 0x22}}, 1},
        {"extended segment address", ":020000021000EC\n:0100020011EC\n:00000001FF\n", {{0x10002, 0x11}}, 1},
        {"a segment's offset wraps at 64 KiB", ":020000021000EC\n:02FFFF00AABB9B\n:00000001FF\n",
         {{0x10000, 0xBB}, {0x1FFFF, 0xAA}}, 2},
        {"a word split across records, out of order", ":0100050022D8\n:0100040011EA\n:00000001FF\n",
         {{4, 0x11}, {5, 0x22}}, 1},
        {"a byte written twice: the later holds", ":020000001122CB\n:0100010033CB\n:00000001FF\n",
         {{0, 0x11}, {1, 0x33}}, 1},
        {"start address records are passed over", ":0400000300001234B3\n:0400000500001234B1\n:00000001FF\n", {}, 0},
        {"lower-case digits", ":0100000055aa\n:00000001ff\n", {{0, 0x55}}, 1},
    };
    for (const Case& c : cases) {
        const auto result = ReadIntelHex(c.text);
        ASSERT_TRUE(std::holds_alternative<HexImage>(result)) << c.name << ": " << std::get<HexError>(result).reason;
        const HexImage& image = std::get<HexImage>(result);
        EXPECT_EQ(Bytes(image), c.bytes) << c.name;
        EXPECT_EQ(image.segments.size(), c.segments) << c.name;
    }
}

TEST(IntelHex, GivesTheLineAndReasonOfTheFirstDamagedRecord) {
    struct Case {
        const char* name;
        std::string_view text;
        std::size_t line;
        std::string reason;
    };
    const Case cases[] = {
        {"bad start code", ":0100000055AA\n0100000055AA\n:00000001FF\n", 2, "行が「:」で始まっていません"},
        {"odd number of digits", ":0100000055A\n:00000001FF\n", 1, "16 進数の桁数が奇数です"},
        {"bad hex digit", ":01000000G5AA\n:00000001FF\n", 1, "16 進数でない文字があります"},
        {"bad checksum", "\n:0100000055AB\n:00000001FF\n", 2, "チェックサムが合いません（AA のはずが AB）"},
        {"short record", ":00000001\n", 1, "レコードが短すぎます"},
        {"length byte says more than the record holds", ":02000000559F\n:00000001FF\n", 1,
         "データの長さ 2 バイトとレコードの長さが合いません"},
        {"unknown record type", ":00000006FA\n:00000001FF\n", 1, "不明なレコード種別 06 です"},
        {"address record of the wrong length", ":03000004000000F9\n:00000001FF\n", 1,
         "アドレスのレコードの長さが 2 バイトではありません"},
        {"a record after the end", ":00000001FF\r\n:0100000055AA\r\n", 2, "終了レコードの後に行があります"},
        {"no end record", ":0100000055AA\r\n:0100010055A9\r\n", 3, "終了レコード（:00000001FF）がありません"},
        {"empty file", "", 1, "終了レコード（:00000001FF）がありません"},
    };
    for (const Case& c : cases) {
        const auto result = ReadIntelHex(c.text);
        ASSERT_TRUE(std::holds_alternative<HexError>(result)) << c.name;
        EXPECT_EQ(std::get<HexError>(result).line, c.line) << c.name;
        EXPECT_EQ(std::get<HexError>(result).reason, c.reason) << c.name;
    }
}

TEST(IntelHex, NamesTheProductAndLineOfADamagedRecord) {
    EXPECT_EQ(HexErrorText("C:\\work\\led.hex", HexError{12, "チェックサムが合いません（AA のはずが AB）"}),
              "C:\\work\\led.hex の 12 行目: チェックサムが合いません（AA のはずが AB）");
}

TEST(IntelHex, AnImageWrittenBackReadsTheSame) {
    const HexImage image = std::get<HexImage>(ReadIntelHex(kMidrangeHex));
    const auto again = ReadIntelHex(WriteIntelHex(image));
    ASSERT_TRUE(std::holds_alternative<HexImage>(again));
    EXPECT_EQ(Bytes(std::get<HexImage>(again)), Bytes(image));
    EXPECT_EQ(image.At(0x400F), std::optional<uint8_t>(0x3F));
    EXPECT_EQ(image.At(0x4010), std::nullopt);
    EXPECT_EQ(image.ByteCount(), 18u);
}
