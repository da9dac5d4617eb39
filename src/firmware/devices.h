#pragma once
// The PIC devices the program knows (data/devices/pic_devices.csv): where each kind of memory
// lies, in the device's own units as a source writes them (org, __CONFIG): words for the 12-,
// 14- and 16-bit word families, bytes for PIC18. A .hex holds each word of the word families
// as two bytes, little end first, at twice its address; PIC18 addresses are byte addresses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "firmware/device_table.h"

// An inclusive range of addresses; first > last is the empty range.
struct AddressRange {
    uint32_t first = 1;
    uint32_t last = 0;

    bool Empty() const { return first > last; }
    bool Contains(uint32_t address) const { return first <= address && address <= last; }
    uint32_t Size() const { return Empty() ? 0 : last - first + 1; }
};

struct Device {
    std::string_view name;  // as the table spells it: "PIC16F84A"
    DeviceFamily family = DeviceFamily::Midrange;
    AddressRange program;   // 0 .. program size - 1
    AddressRange id;
    AddressRange config;
    AddressRange eeprom;    // empty when the device has none
    uint32_t highestAddress = 0;
    const DeviceRow* row = nullptr;  // its table row, for the configuration words
};

// The device of a name in any of the forms sources and tools write: "PIC16F84A", "16f84a",
// "p16f84a", in any letter case, blanks around it dropped. Nothing for an unknown name.
std::optional<Device> FindDevice(std::string_view name);

// How many bytes of a .hex one address of the device takes: 2 for the word families, 1 for PIC18.
inline uint32_t HexBytesPerAddress(DeviceFamily family) { return family == DeviceFamily::Pic18 ? 1 : 2; }

// The bits of one program or configuration word (PIC18: of a configuration byte).
inline uint32_t WordBits(DeviceFamily family) {
    switch (family) {
    case DeviceFamily::Baseline: return 12;
    case DeviceFamily::Midrange:
    case DeviceFamily::Enhanced: return 14;
    case DeviceFamily::Pic17: return 16;
    case DeviceFamily::Pic18: return 8;
    }
    return 16;
}

// An address in the device's units as a source writes it: "0x0400", at least four digits.
std::string FormatDeviceAddress(uint32_t address);
