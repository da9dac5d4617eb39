#pragma once
// What a build's image takes of the device's memory, and whether all of it fits the device.
#include <cstdint>
#include <optional>
#include <string>

#include "firmware/devices.h"
#include "firmware/hex_image.h"

// The bytes of the image that fall on the device addresses of range (2 bytes an address for the
// word families, 1 for PIC18), as a range of byte addresses.
AddressRange HexBytesOf(const Device& device, AddressRange range);

struct MemoryUse {
    uint32_t programUsed = 0;  // words (PIC18: bytes) of which the image holds any byte
    uint32_t programSize = 0;
    uint32_t eepromUsed = 0;   // data EEPROM locations (one data byte each) the image holds
    uint32_t eepromSize = 0;
};

// Counted as gpasm's listing counts "Program Memory Words Used".
MemoryUse CountMemoryUse(const HexImage& image, const Device& device);

// The first address of the image outside the device's program memory, ID locations,
// configuration words and data EEPROM, in the device's units; nothing when all of it fits.
std::optional<uint32_t> FirstAddressOutside(const HexImage& image, const Device& device);

// The pane's line for such an address: it names the address as a source writes it, the device
// with its program memory range ("PIC16F84A: 0x0000-0x03FF"), and that the tool set to run
// after a make was not run.
std::string OutsideAddressText(const Device& device, uint32_t address);
