#pragma once
// The device tables as cmake/device_tables.cmake generates them at build time from
// data/devices/pic_devices.csv and pic_config.csv. Addresses are in the device's own units
// (words for the 12-, 14- and 16-bit word families, bytes for PIC18). Names are offsets into
// kDeviceStrings, a pool of NUL-terminated names in which each name is spelled once; the
// settings of a configuration word are stored once for every word that has the same ones.
// Read them through devices.h and config_words.h rather than here.
#include <cstddef>
#include <cstdint>

enum class DeviceFamily : uint8_t {
    Baseline,  // 12-bit words
    Midrange,  // 14-bit words
    Enhanced,  // 14-bit words, enhanced mid-range
    Pic17,     // 16-bit words
    Pic18,     // 16-bit words at byte addresses; configuration bytes
};

struct DeviceRow {
    uint16_t name;
    DeviceFamily family;
    uint32_t programSize;  // words; bytes for PIC18
    uint32_t idFirst, idLast;
    uint32_t configFirst, configLast;
    uint32_t eepromFirst, eepromLast;  // first > last: no data EEPROM
    uint32_t highestAddress;
    uint16_t firstConfigWord, configWordCount;  // rows of kConfigWordRows, by address
};

struct ConfigWordRow {
    uint32_t address;
    uint16_t erased;  // as the table records it: bits beyond the word's width may be set
    uint16_t layout;  // row of kConfigLayoutRows
};

struct ConfigLayoutRow {
    uint16_t firstSetting;
    uint16_t settingCount;
};

struct ConfigSettingRow {
    uint16_t name;
    uint16_t mask;
    uint16_t firstOption;
    uint16_t optionCount;
};

// A word w reads as this option when (w & mask) == value.
struct ConfigOptionRow {
    uint16_t name;
    uint16_t value;
};

extern const char kDeviceStrings[];
extern const DeviceRow kDeviceRows[];  // sorted by name
extern const std::size_t kDeviceRowCount;
extern const ConfigWordRow kConfigWordRows[];
extern const ConfigLayoutRow kConfigLayoutRows[];
extern const ConfigSettingRow kConfigSettingRows[];
extern const ConfigOptionRow kConfigOptionRows[];
