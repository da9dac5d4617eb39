#include "firmware/devices.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string_view PoolName(uint16_t offset) { return std::string_view(kDeviceStrings + offset); }

AddressRange Range(uint32_t first, uint32_t last) { return AddressRange{first, last}; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The table's spelling of a name: trimmed, in capitals, with "PIC" in front of a bare part
// number ("16F84A") or in place of the include files' "P" ("p16f84a").
std::string TableSpelling(std::string_view name) {
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    std::string upper;
    upper.reserve(name.size() + 3);
    for (char c : name) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!upper.empty() && isDigit(upper[0])) return "PIC" + upper;
    if (upper.size() > 1 && upper[0] == 'P' && isDigit(upper[1])) return "PIC" + upper.substr(1);
    return upper;
}

}  // namespace

std::optional<Device> FindDevice(std::string_view name) {
    const std::string wanted = TableSpelling(name);
    if (wanted.empty()) return std::nullopt;
    const DeviceRow* end = kDeviceRows + kDeviceRowCount;
    const DeviceRow* row = std::lower_bound(kDeviceRows, end, wanted, [](const DeviceRow& r, const std::string& w) {
        return PoolName(r.name) < std::string_view(w);
    });
    if (row == end || PoolName(row->name) != wanted) return std::nullopt;
    Device device;
    device.name = PoolName(row->name);
    device.family = row->family;
    device.program = Range(0, row->programSize - 1);
    device.id = Range(row->idFirst, row->idLast);
    device.config = Range(row->configFirst, row->configLast);
    device.eeprom = Range(row->eepromFirst, row->eepromLast);
    device.highestAddress = row->highestAddress;
    device.row = row;
    return device;
}

std::string FormatDeviceAddress(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}
