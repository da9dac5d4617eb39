#include "firmware/memory_summary.h"

#include <gtest/gtest.h>

#include "firmware/intel_hex.h"

namespace {

HexImage Image(std::string_view hex) { return std::get<HexImage>(ReadIntelHex(hex)); }

HexImage ProgramBytes(uint32_t address, uint32_t n) {
    HexImageBuilder builder;
    const std::vector<uint8_t> bytes(n, 0);
    builder.Add(address, bytes.data(), bytes.size());
    return builder.Finish();
}

}  // namespace

TEST(ToolchainMemory, ReadsXc8sMemorySummary) {
    const std::vector<std::string> lines = {
        "Memory Summary:",
        "    Program space        used    18h (    24) of   400h words   (  2.3%)",
        "    Data space           used     5h (     5) of    44h bytes   (  7.4%)",
        "    EEPROM space         used     0h (     0) of    40h bytes   (  0.0%)",
        "    Configuration bits   used     1h (     1) of     1h word    (100.0%)",
        "    ID Location space    used     0h (     0) of     4h bytes   (  0.0%)",
    };
    const ToolchainMemory memory = ReadToolchainMemory(lines);
    ASSERT_TRUE(memory.program && memory.data && memory.eeprom);
    EXPECT_EQ(memory.program->used, 24u);
    EXPECT_EQ(memory.program->size, 0x400u);
    EXPECT_TRUE(memory.program->words);
    EXPECT_EQ(memory.data->used, 5u);
    EXPECT_EQ(memory.data->size, 0x44u);
    EXPECT_FALSE(memory.data->words);
    EXPECT_EQ(memory.eeprom->size, 0x40u);

    for (const char* other : {"main.s:12:5: error: (876) syntax error", "Data space used", "",
                              "    Data space           used     5h (     5) of    44h",
                              "    Data space           used     5h (      ) of    44h bytes   (  7.4%)"}) {
        ToolchainMemory none;
        ReadToolchainMemoryLine(other, none);
        EXPECT_FALSE(none.program || none.data || none.eeprom) << other;
    }
}

TEST(MemorySummary, SumsUpWhatTheBuildTakes) {
    ToolchainMemory ram;
    ram.data = SpaceUse{5, 0x44, false};
    ToolchainMemory fullRam;
    fullRam.data = SpaceUse{62, 68, false};
    ToolchainMemory program;
    program.program = SpaceUse{24, 0x400, true};
    struct Case {
        const char* name;
        std::optional<Device> device;
        HexImage image;
        ToolchainMemory reported;
        std::string text;
    };
    const Case cases[] = {
        {"words", FindDevice("PIC16F84A"), ProgramBytes(0, 246), {}, "プログラム 123 / 1024 ワード（12%）"},
        {"bytes for PIC18", FindDevice("PIC18F452"), ProgramBytes(0, 1234), {}, "プログラム 1234 / 32768 バイト（3%）"},
        {"with the data EEPROM",
         FindDevice("PIC16F84A"),
         Image(":020000000428D2\n:084200000100020003000400AC\n:00000001FF\n"),
         {},
         "プログラム 1 / 1024 ワード（0%）、EEPROM 4 / 64 バイト"},
        {"with the RAM reported", FindDevice("PIC16F84A"), ProgramBytes(0, 2), ram,
         "プログラム 1 / 1024 ワード（0%）、RAM 5 / 68 バイト（7%）"},
        {"90 % of the program memory", FindDevice("PIC16F84A"), ProgramBytes(0, 1844), {},
         "▲ プログラム 922 / 1024 ワード（90%）"},
        {"just under 90 %", FindDevice("PIC16F84A"), ProgramBytes(0, 1842), {}, "プログラム 921 / 1024 ワード（89%）"},
        {"nearly full RAM", FindDevice("PIC16F84A"), ProgramBytes(0, 2), fullRam,
         "▲ プログラム 1 / 1024 ワード（0%）、RAM 62 / 68 バイト（91%）"},
        {"unknown device", std::nullopt, ProgramBytes(0, 246), {}, "デバイス不明、HEX のデータ 246 バイト"},
        {"unknown device, the toolchain's figure", std::nullopt, ProgramBytes(0, 246), program,
         "デバイス不明、プログラム 24 / 1024 ワード（2%）"},
    };
    for (const Case& c : cases) EXPECT_EQ(MemorySummaryText(c.device, c.image, c.reported), c.text) << c.name;
}
