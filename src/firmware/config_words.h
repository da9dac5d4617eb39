#pragma once
// The device's configuration words (PIC18: configuration bytes) as a build's image sets them,
// read by the names of data/devices/pic_config.csv: "FOSC=XT WDTE=OFF PWRTE=ON CP=OFF".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/devices.h"
#include "firmware/hex_image.h"

struct ConfigSettingReading {
    std::string_view setting;  // "FOSC"
    std::string_view option;   // "XT"
};

struct ConfigWordReading {
    uint32_t address = 0;  // in the device's units: 0x2007, 0x300001
    uint32_t value = 0;    // only the word's own bits (14 of a 14-bit word)
    bool isByte = false;   // a PIC18 configuration byte
    bool inImage = false;  // else the erased value the chip runs with
    bool named = false;    // every setting matched one of its options
    std::vector<ConfigSettingReading> settings;  // when named
};

struct ConfigReading {
    std::vector<ConfigWordReading> words;  // by address
    bool anyInImage = false;  // the image holds a byte of the configuration range
};

// Every configuration word the table knows for the device. A device the table has no words
// for gives the words of its configuration range that the image holds, unnamed.
ConfigReading ReadConfiguration(const HexImage& image, const Device& device);

// One word's line: "0x2007 = 0x3FF1: FOSC=XT WDTE=OFF PWRTE=ON CP=OFF", with "（未設定）" after
// an erased word; a word that cannot be read by name gives its value and says so.
std::string ConfigWordText(const ConfigWordReading& word);

// One Japanese line for each thing to look at: no configuration word in the .hex at all; the
// watchdog on while the source never clears it; code protection on.
std::vector<std::string> ConfigWarnings(const ConfigReading& reading, bool sourceClearsWatchdog);
