#include "firmware/config_words.h"

#include <gtest/gtest.h>

#include "firmware/intel_hex.h"

namespace {

HexImage Image(std::string_view hex) { return std::get<HexImage>(ReadIntelHex(hex)); }

std::vector<std::string> Lines(const ConfigReading& reading) {
    std::vector<std::string> lines;
    for (const ConfigWordReading& word : reading.words) lines.push_back(ConfigWordText(word));
    return lines;
}

}  // namespace

TEST(ConfigWords, ReadsEachWordByTheDevicesNames) {
    struct Case {
        const char* name;
        const char* device;
        std::string_view hex;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a 14-bit word", "PIC16F84A", ":02400E00F13F80\n:00000001FF\n",
         {"0x2007 = 0x3FF1: FOSC=XT WDTE=OFF PWRTE=ON CP=OFF"}},
        {"the high bits beyond the word's 14 are dropped", "PIC16F84A", ":02400E00F1FFC0\n:00000001FF\n",
         {"0x2007 = 0x3FF1: FOSC=XT WDTE=OFF PWRTE=ON CP=OFF"}},
        {"an erased word", "PIC16F84A", ":00000001FF\n",
         {"0x2007 = 0x3FFF: FOSC=EXTRC WDTE=ON PWRTE=OFF CP=OFF（未設定）"}},
        {"no option matches", "PIC16F84A", ":02400E00F1338C\n:00000001FF\n",
         {"0x2007 = 0x33F1（設定の名前では読めません）"}},
        {"PIC18 configuration bytes, set and erased", "PIC18F452",
         ":020000040030CA\n:03000100220F0EBD\n:02000500018573\n:060008000FC00FE00F40E5\n:00000001FF\n",
         {"0x300001 = 0x22: OSC=HS OSCS=OFF", "0x300002 = 0x0F: PWRT=OFF BOR=ON BORV=20",
          "0x300003 = 0x0E: WDT=OFF WDTPS=128", "0x300005 = 0x01: CCP2MUX=ON",
          "0x300006 = 0x85: STVR=ON LVP=ON DEBUG=OFF", "0x300008 = 0x0F: CP0=OFF CP1=OFF CP2=OFF CP3=OFF",
          "0x300009 = 0xC0: CPB=OFF CPD=OFF", "0x30000A = 0x0F: WRT0=OFF WRT1=OFF WRT2=OFF WRT3=OFF",
          "0x30000B = 0xE0: WRTC=OFF WRTB=OFF WRTD=OFF", "0x30000C = 0x0F: EBTR0=OFF EBTR1=OFF EBTR2=OFF EBTR3=OFF",
          "0x30000D = 0x40: EBTRB=OFF"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(ReadConfiguration(Image(c.hex), *FindDevice(c.device))), c.lines) << c.name;
}

TEST(ConfigWords, ADeviceWithoutNamesGivesTheValuesTheImageHolds) {
    // The table has no settings for the PIC16C61: its word is shown as a value.
    const ConfigReading reading = ReadConfiguration(Image(":02400E00F13F80\n:00000001FF\n"), *FindDevice("PIC16C61"));
    EXPECT_EQ(Lines(reading), std::vector<std::string>{"0x2007 = 0x3FF1（設定の名前では読めません）"});
    EXPECT_TRUE(reading.anyInImage);
}

TEST(ConfigWords, WarnsOfWhatToLookAt) {
    struct Case {
        const char* name;
        const char* device;
        std::string_view hex;
        bool clearsWatchdog;
        std::vector<std::string> warnings;
    };
    const std::string none = "HEX ファイルにコンフィグレーションワードがありません（チップは消去状態の値で動きます）";
    const Case cases[] = {
        {"all well", "PIC16F84A", ":02400E00F13F80\n:00000001FF\n", false, {}},
        {"no configuration word: the erased one runs the watchdog", "PIC16F84A", ":00000001FF\n", false,
         {none, "ウォッチドッグタイマーが有効（WDTE=ON）ですが、ソースに clrwdt がありません"}},
        {"the source clears the watchdog", "PIC16F84A", ":00000001FF\n", true, {none}},
        {"code protection", "PIC16F84A", ":02400E000100AF\n:00000001FF\n", true,
         {"コードプロテクトが有効です（CP=ON）。書き込んだプログラムは読み出せません"}},
        {"PIC18 code protection of two blocks and the data EEPROM", "PIC18F452",
         ":020000040030CA\n:020008000C40AA\n:00000001FF\n", true,
         {"コードプロテクトが有効です（CP0=ON CP1=ON CPD=ON）。書き込んだプログラムは読み出せません"}},
    };
    for (const Case& c : cases) {
        const ConfigReading reading = ReadConfiguration(Image(c.hex), *FindDevice(c.device));
        EXPECT_EQ(ConfigWarnings(reading, c.clearsWatchdog), c.warnings) << c.name;
    }
}
