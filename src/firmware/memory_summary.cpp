#include "firmware/memory_summary.h"

#include "firmware/memory_use.h"

namespace {

constexpr const char* kFullMark = "▲ ";

bool NearlyFull(uint64_t used, uint64_t size) { return size > 0 && used * 10 >= size * 9; }

std::string Percent(uint64_t used, uint64_t size) {
    const uint64_t percent = size == 0 ? 0 : used * 100 / size;
    return "（" + std::to_string(percent) + "%）";
}

std::string Figure(const char* what, uint64_t used, uint64_t size, bool words, bool percent) {
    std::string text = std::string(what) + " " + std::to_string(used) + " / " + std::to_string(size) +
                       (words ? " ワード" : " バイト");
    if (percent) text += Percent(used, size);
    return text;
}

}  // namespace

std::string MemorySummaryText(const std::optional<Device>& device, const HexImage& image,
                              const ToolchainMemory& reported) {
    std::string text;
    bool full = false;
    if (device) {
        const MemoryUse use = CountMemoryUse(image, *device);
        const bool words = device->family != DeviceFamily::Pic18;
        text = Figure("プログラム", use.programUsed, use.programSize, words, true);
        full = NearlyFull(use.programUsed, use.programSize);
        if (use.eepromUsed > 0) {
            text += "、" + Figure("EEPROM", use.eepromUsed, use.eepromSize, false, false);
            full = full || NearlyFull(use.eepromUsed, use.eepromSize);
        }
    } else if (reported.program) {
        const SpaceUse& p = *reported.program;
        text = "デバイス不明、" + Figure("プログラム", p.used, p.size, p.words, true);
        full = NearlyFull(p.used, p.size);
    } else {
        text = "デバイス不明、HEX のデータ " + std::to_string(image.ByteCount()) + " バイト";
    }
    if (reported.data) {
        const SpaceUse& d = *reported.data;
        text += "、" + Figure("RAM", d.used, d.size, d.words, true);
        full = full || NearlyFull(d.used, d.size);
    }
    return full ? kFullMark + text : text;
}
