#include "assembler/firmware_report.h"

#include <optional>
#include <variant>

#include "firmware/config_words.h"
#include "firmware/devices.h"
#include "firmware/intel_hex.h"
#include "firmware/memory_summary.h"
#include "firmware/memory_use.h"
#include "firmware/source_facts.h"
#include "firmware/toolchain_memory.h"
#include "platform/paths.h"
#include "settings/device_name.h"

namespace {

// The status bar is narrow: a file there goes by its name alone.
std::string NameFor(const FirmwareFacts& facts, std::string_view path) {
    return facts.paneHoldsOutputAlone ? ExtractFileName(std::string(path)) : std::string(path);
}

// Everything for one status bar text, the most urgent first.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "　") + part;
    return text;
}

}  // namespace

FirmwareReport ReportFirmware(const FirmwareFacts& facts) {
    FirmwareReport report;
    const auto fail = [&](std::string why) {
        report.failed = true;
        report.toolMayRun = false;
        if (facts.paneHoldsOutputAlone) {
            report.summary = std::move(why);
        } else {
            report.paneLines.push_back(std::move(why));
        }
        return report;
    };
    if (!facts.unreadable.empty()) return fail(NameFor(facts, facts.product) + " を読めません：" + facts.unreadable);
    if (facts.tooBig) {
        return fail(NameFor(facts, facts.product) + " は " + std::to_string(kProductReadLimit / (1024 * 1024)) +
                    " MiB を超えるため HEX ファイルとして読めません");
    }
    std::variant<HexImage, HexError> read = ReadIntelHex(facts.hex);
    if (const HexError* error = std::get_if<HexError>(&read)) return fail(HexErrorText(NameFor(facts, facts.product), *error));
    const HexImage& image = std::get<HexImage>(read);

    const std::optional<Device> device = FindDevice(BuildDeviceName(TrimmedDevice(facts.device), facts.source));
    std::vector<std::string> lines;
    if (device) {
        if (const std::optional<uint32_t> outside = FirstAddressOutside(image, *device)) {
            report.toolMayRun = false;
            lines.push_back(OutsideAddressText(*device, *outside));
        }
    }
    report.summary = MemorySummaryText(device, image, ReadToolchainMemory(facts.output));
    lines.push_back(report.summary);
    if (device) {
        const ConfigReading config = ReadConfiguration(image, *device);
        for (const ConfigWordReading& word : config.words) lines.push_back(ConfigWordText(word));
        for (std::string& warning : ConfigWarnings(config, SourceClearsWatchdog(facts.source)))
            lines.push_back("注意: " + warning);
    }
    if (facts.paneHoldsOutputAlone) {
        report.summary = Joined(lines);
    } else {
        report.paneLines = std::move(lines);
    }
    return report;
}

std::vector<std::string> AsciiLines(std::u16string_view text) {
    std::vector<std::string> lines(1);
    for (const char16_t c : text) {
        if (c == u'\r' || c == u'\n') {
            if (!lines.back().empty()) lines.emplace_back();
        } else if (c < 0x80) {
            lines.back().push_back(static_cast<char>(c));
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}
