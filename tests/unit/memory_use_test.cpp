#include "firmware/memory_use.h"

#include <gtest/gtest.h>

#include "firmware/intel_hex.h"

namespace {

HexImage Image(std::string_view hex) { return std::get<HexImage>(ReadIntelHex(hex)); }

Device Named(const char* name) { return *FindDevice(name); }

}  // namespace

TEST(MemoryUse, CountsAsGpasmsListingDoes) {
    struct Case {
        const char* name;
        const char* device;
        std::string_view hex;
        uint32_t program, programSize, eeprom, eepromSize;
    };
    const Case cases[] = {
        // gpasm: "Program Memory Words Used: 4" (ID, configuration and EEPROM not counted).
        {"midrange", "PIC16F84A",
         ":020000040000FA\n:020000000428D2\n:060008000130860004280F\n:0440000001000200B9\n"
         ":02400E00F13F80\n:084200000100020003000400AC\n:00000001FF\n",
         4, 1024, 4, 64},
        {"PIC18 in bytes", "PIC18F452",
         ":020000040000FA\n:0400000010EF00F00D\n:06002000010E01000203C5\n:020000040030CA\n"
         ":03000100220F0EBD\n:0200000400F00A\n:03000000010203F7\n:00000001FF\n",
         10, 32768, 3, 256},
        {"a word counts once for either of its bytes", "PIC16F84A", ":0100010011ED\n:0100020022DB\n:00000001FF\n", 2,
         1024, 0, 64},
        {"baseline", "PIC10F200", ":0400000001020304F2\n:00000001FF\n", 2, 256, 0, 0},
        {"nothing", "PIC16F84A", ":00000001FF\n", 0, 1024, 0, 64},
    };
    for (const Case& c : cases) {
        const MemoryUse use = CountMemoryUse(Image(c.hex), Named(c.device));
        EXPECT_EQ(use.programUsed, c.program) << c.name;
        EXPECT_EQ(use.programSize, c.programSize) << c.name;
        EXPECT_EQ(use.eepromUsed, c.eeprom) << c.name;
        EXPECT_EQ(use.eepromSize, c.eepromSize) << c.name;
    }
}

TEST(MemoryUse, FindsTheFirstAddressOutsideTheDevice) {
    struct Case {
        const char* device;
        std::string_view hex;
        std::optional<uint32_t> outside;
    };
    const Case cases[] = {
        // Program memory, ID, configuration word and EEPROM all fit.
        {"PIC16F84A",
         ":020000000428D2\n:0440000001000200B9\n:02400E00F13F80\n:084200000100020003000400AC\n:00000001FF\n",
         std::nullopt},
        {"PIC16F84A", ":020000000428D2\n:020800000428CA\n:00000001FF\n", 0x400},  // org 0x400
        {"PIC16F84A", ":02400A000000B4\n:00000001FF\n", 0x2005},                    // between ID and config
        {"PIC16F84A", ":0242800001003B\n:00000001FF\n", 0x2140},                    // past the EEPROM
        {"PIC18F452", ":020000040030CA\n:03000100220F0EBD\n:00000001FF\n", std::nullopt},
        {"PIC18F452", ":020000040001F9\n:0100000011EE\n:00000001FF\n", 0x10000},
        {"PIC18F452", ":020000040030CA\n:02000D000102EE\n:00000001FF\n", 0x30000E},  // one past CONFIG7H
    };
    for (const Case& c : cases) EXPECT_EQ(FirstAddressOutside(Image(c.hex), Named(c.device)), c.outside) << c.hex;
}

TEST(MemoryUse, SaysWhereTheAddressFallsOutsideAndThatTheToolDidNotRun) {
    EXPECT_EQ(OutsideAddressText(Named("PIC16F84A"), 0x400),
              "HEX ファイルのアドレス 0x0400 は PIC16F84A のメモリにありません（PIC16F84A: 0x0000-0x03FF）。"
              "メイク後のツールは実行しませんでした");
}
