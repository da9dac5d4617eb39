#include "firmware/memory_use.h"

#include <algorithm>
#include <array>

namespace {

// The number of units (of unitBytes bytes, aligned) within range of which the image holds a byte.
uint32_t CountUnits(const HexImage& image, AddressRange range, uint32_t unitBytes) {
    if (range.Empty()) return 0;
    uint64_t count = 0;
    uint64_t lastUnit = UINT64_MAX;
    for (const HexSegment& s : image.segments) {
        if (s.End() <= range.first) continue;
        if (s.address > range.last) break;
        const uint64_t first = std::max<uint64_t>(s.address, range.first);
        const uint64_t last = std::min<uint64_t>(s.End() - 1, range.last);
        uint64_t firstUnit = first / unitBytes;
        const uint64_t lastUnitHere = last / unitBytes;
        // Two segments can share a word: one ends in its low byte, the next begins in its high byte.
        if (firstUnit == lastUnit) ++firstUnit;
        if (lastUnitHere >= firstUnit) count += lastUnitHere - firstUnit + 1;
        lastUnit = lastUnitHere;
    }
    return static_cast<uint32_t>(count);
}

}  // namespace

AddressRange HexBytesOf(const Device& device, AddressRange range) {
    if (range.Empty()) return range;
    const uint32_t per = HexBytesPerAddress(device.family);
    return AddressRange{range.first * per, range.last * per + (per - 1)};
}

MemoryUse CountMemoryUse(const HexImage& image, const Device& device) {
    const uint32_t per = HexBytesPerAddress(device.family);
    MemoryUse use;
    use.programSize = device.program.Size();
    use.programUsed = CountUnits(image, HexBytesOf(device, device.program), per);
    use.eepromSize = device.eeprom.Size();
    use.eepromUsed = CountUnits(image, HexBytesOf(device, device.eeprom), per);
    return use;
}

std::optional<uint32_t> FirstAddressOutside(const HexImage& image, const Device& device) {
    std::array<AddressRange, 4> ranges = {HexBytesOf(device, device.program), HexBytesOf(device, device.id),
                                          HexBytesOf(device, device.config), HexBytesOf(device, device.eeprom)};
    for (const HexSegment& s : image.segments) {
        uint64_t at = s.address;
        while (at < s.End()) {
            const AddressRange* holder = nullptr;
            for (const AddressRange& r : ranges)
                if (!r.Empty() && r.first <= at && at <= r.last) holder = &r;
            if (!holder) return static_cast<uint32_t>(at / HexBytesPerAddress(device.family));
            at = uint64_t{holder->last} + 1;
        }
    }
    return std::nullopt;
}

std::string OutsideAddressText(const Device& device, uint32_t address) {
    return "HEX ファイルのアドレス " + FormatDeviceAddress(address) + " は " + std::string(device.name) +
           " のメモリにありません（" + std::string(device.name) + ": " + FormatDeviceAddress(device.program.first) +
           "-" + FormatDeviceAddress(device.program.last) + "）。メイク後のツールは実行しませんでした";
}
