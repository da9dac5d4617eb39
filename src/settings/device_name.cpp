#include "settings/device_name.h"

#include "platform/sjis.h"

namespace {

constexpr std::string_view kFullWidthBlank = "\x81\x40";

// The length of the blank at i, or 0.
std::size_t BlankAt(std::string_view s, std::size_t i) {
    if (s[i] == ' ' || s[i] == '\t') return 1;
    return s.substr(i, 2) == kFullWidthBlank ? 2 : 0;
}

}  // namespace

std::string TrimmedDevice(std::string_view typed) {
    // Walked a whole character at a time: 0x81 0x40 may also end another double-byte character.
    std::size_t begin = typed.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t blank = BlankAt(typed, i);
        const std::size_t length = blank ? blank : SjisCharLength(typed, i);
        if (!blank) {
            if (begin == typed.size()) begin = i;
            end = i + length;
        }
        i += length;
    }
    return begin < end ? std::string(typed.substr(begin, end - begin)) : std::string();
}

std::optional<std::string> DeviceOf(const Settings& settings) {
    std::string device = TrimmedDevice(settings.device);
    if (device.empty()) return std::nullopt;
    return device;
}
