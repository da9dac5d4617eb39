#include "firmware/config_words.h"

#include <cstdio>

#include "firmware/memory_use.h"

namespace {

std::string_view PoolName(uint16_t offset) { return std::string_view(kDeviceStrings + offset); }

std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// The word at address from the image; erased bytes where it holds none. Nothing held: false.
bool WordFromImage(const HexImage& image, const Device& device, uint32_t address, uint32_t erased, uint32_t& value) {
    const AddressRange bytes = HexBytesOf(device, AddressRange{address, address});
    bool any = false;
    value = 0;
    for (uint32_t b = bytes.first, shift = 0; b <= bytes.last; ++b, shift += 8) {
        const auto byte = image.At(b);
        any = any || byte.has_value();
        value |= uint32_t{byte ? *byte : static_cast<uint8_t>(erased >> shift)} << shift;
    }
    return any;
}

void Name(ConfigWordReading& word, const ConfigLayoutRow& layout) {
    word.named = true;
    for (uint32_t s = layout.firstSetting; s < uint32_t{layout.firstSetting} + layout.settingCount; ++s) {
        const ConfigSettingRow& setting = kConfigSettingRows[s];
        const ConfigOptionRow* match = nullptr;
        for (uint32_t o = setting.firstOption; o < uint32_t{setting.firstOption} + setting.optionCount && !match; ++o)
            if ((word.value & setting.mask) == kConfigOptionRows[o].value) match = &kConfigOptionRows[o];
        if (!match) {
            word.named = false;
            word.settings.clear();
            return;
        }
        word.settings.push_back({PoolName(setting.name), PoolName(match->name)});
    }
}

bool IsWatchdogSetting(std::string_view s) { return s == "WDTE" || s == "WDT" || s == "WDTEN"; }

bool IsProtectionSetting(std::string_view s) {
    if (s == "CP" || s == "CPD" || s == "CPB") return true;
    if (s.size() < 3 || s.substr(0, 2) != "CP") return false;
    for (char c : s.substr(2))
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

ConfigReading ReadConfiguration(const HexImage& image, const Device& device) {
    ConfigReading reading;
    const uint32_t width = WordBits(device.family);
    const uint32_t wordMask = (uint32_t{1} << width) - 1;
    const AddressRange bytes = HexBytesOf(device, device.config);
    for (uint32_t b = bytes.first; !bytes.Empty() && b <= bytes.last && !reading.anyInImage; ++b)
        reading.anyInImage = image.At(b).has_value();

    const DeviceRow* row = device.row;
    if (row && row->configWordCount > 0) {
        for (uint32_t i = row->firstConfigWord; i < uint32_t{row->firstConfigWord} + row->configWordCount; ++i) {
            const ConfigWordRow& w = kConfigWordRows[i];
            ConfigWordReading word;
            word.address = w.address;
            word.isByte = device.family == DeviceFamily::Pic18;
            uint32_t value = 0;
            word.inImage = WordFromImage(image, device, w.address, w.erased, value);
            word.value = (word.inImage ? value : w.erased) & wordMask;
            Name(word, kConfigLayoutRows[w.layout]);
            reading.words.push_back(std::move(word));
        }
        return reading;
    }
    for (uint32_t a = device.config.first; !device.config.Empty() && a <= device.config.last; ++a) {
        ConfigWordReading word;
        word.address = a;
        word.isByte = device.family == DeviceFamily::Pic18;
        uint32_t value = 0;
        if (!WordFromImage(image, device, a, wordMask, value)) continue;
        word.inImage = true;
        word.value = value & wordMask;
        reading.words.push_back(std::move(word));
    }
    return reading;
}

std::string ConfigWordText(const ConfigWordReading& word) {
    std::string text = Hex(word.address, 4) + " = " + Hex(word.value, word.isByte ? 2 : 4);
    if (word.named) {
        text += ":";
        for (const ConfigSettingReading& s : word.settings) {
            text += ' ';
            text.append(s.setting).append("=").append(s.option);
        }
    }
    if (!word.inImage) text += "（未設定）";
    if (!word.named) text += "（設定の名前では読めません）";
    return text;
}

std::vector<std::string> ConfigWarnings(const ConfigReading& reading, bool sourceClearsWatchdog) {
    std::vector<std::string> warnings;
    if (!reading.anyInImage)
        warnings.push_back("HEX ファイルにコンフィグレーションワードがありません（チップは消去状態の値で動きます）");
    std::string watchdog;
    std::string protection;
    for (const ConfigWordReading& word : reading.words) {
        for (const ConfigSettingReading& s : word.settings) {
            const std::string named = std::string(s.setting) + "=" + std::string(s.option);
            if (IsWatchdogSetting(s.setting) && s.option == "ON" && watchdog.empty()) watchdog = named;
            if (IsProtectionSetting(s.setting) && s.option != "OFF") protection += (protection.empty() ? "" : " ") + named;
        }
    }
    if (!watchdog.empty() && !sourceClearsWatchdog)
        warnings.push_back("ウォッチドッグタイマーが有効（" + watchdog + "）ですが、ソースに clrwdt がありません");
    if (!protection.empty())
        warnings.push_back("コードプロテクトが有効です（" + protection + "）。書き込んだプログラムは読み出せません");
    return warnings;
}
