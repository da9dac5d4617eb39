#include "firmware/source_facts.h"

#include "platform/ascii_case.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\n')) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// The next blank-separated word of rest, taken off it.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    std::size_t n = 0;
    while (n < rest.size() && !IsBlank(rest[n])) ++n;
    const std::string_view word = rest.substr(0, n);
    rest.remove_prefix(n);
    return word;
}

// "p=16f84a, r=dec": the value of the option p.
std::string ListDevice(std::string_view options) {
    while (!options.empty()) {
        const std::size_t comma = options.find(',');
        std::string_view option = Trim(options.substr(0, comma));
        options = comma == std::string_view::npos ? std::string_view() : options.substr(comma + 1);
        const std::size_t equals = option.find('=');
        if (equals == std::string_view::npos) continue;
        if (!EqualsIgnoringAsciiCase(Trim(option.substr(0, equals)), "p")) continue;
        std::string_view value = Trim(option.substr(equals + 1));
        std::size_t n = 0;
        while (n < value.size() && !IsBlank(value[n])) ++n;
        return std::string(value.substr(0, n));
    }
    return {};
}

// "<p16f84a.inc>" or "\"p16f84a.inc\"": "p16f84a" when it is a device's header.
std::string IncludedDevice(std::string_view operand) {
    operand = Trim(operand);
    if (operand.size() < 2) return {};
    const char close = operand.front() == '<' ? '>' : operand.front() == '"' ? '"' : 0;
    if (!close) return {};
    const std::size_t end = operand.find(close, 1);
    if (end == std::string_view::npos) return {};
    std::string_view file = operand.substr(1, end - 1);
    const std::size_t slash = file.find_last_of("/\\");
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (file.size() < 6 || !EqualsIgnoringAsciiCase(file.substr(file.size() - 4), ".inc")) return {};
    file.remove_suffix(4);
    const char p = file[0];
    if ((p != 'p' && p != 'P') || file[1] < '0' || file[1] > '9') return {};
    return std::string(file);
}

// The device a directive names, or empty when the word is none of them.
std::string DirectiveDevice(std::string_view word, std::string_view rest) {
    if (EqualsIgnoringAsciiCase(word, "list")) return ListDevice(rest);
    if (EqualsIgnoringAsciiCase(word, "processor")) return std::string(NextWord(rest));
    if (EqualsIgnoringAsciiCase(word, "#include") || EqualsIgnoringAsciiCase(word, "include"))
        return IncludedDevice(rest);
    // "#include<p16f84a.inc>": the file name needs no blank before it.
    constexpr std::string_view kInclude = "#include";
    if (word.size() > kInclude.size() && EqualsIgnoringAsciiCase(word.substr(0, kInclude.size()), kInclude))
        return IncludedDevice(std::string(word.substr(kInclude.size())) + std::string(rest));
    return {};
}

}  // namespace

std::string DeviceNamedInSource(std::string_view source) {
    source = source.substr(0, kDeviceDirectiveWindow);
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        // ';' is never the second byte of a double-byte character, so the cut is safe.
        line = line.substr(0, line.find(';'));
        std::string_view rest = line;
        const std::string_view first = NextWord(rest);
        std::string device = DirectiveDevice(first, rest);
        // A label in the first column may stand before the directive.
        if (device.empty() && !line.empty() && !IsBlank(line.front())) {
            const std::string_view second = NextWord(rest);
            device = DirectiveDevice(second, rest);
        }
        if (!device.empty()) return device;
    }
    return {};
}

std::string BuildDeviceName(std::string_view deviceField, std::string_view source) {
    const std::string_view field = Trim(deviceField);
    if (!field.empty()) return std::string(field);
    return DeviceNamedInSource(source);
}

bool SourceClearsWatchdog(std::string_view source) {
    constexpr std::string_view kWord = "clrwdt";
    for (std::size_t i = 0; i + kWord.size() <= source.size(); ++i) {
        if (AsciiLower(source[i]) != 'c') continue;
        if (EqualsIgnoringAsciiCase(source.substr(i, kWord.size()), kWord)) return true;
    }
    return false;
}
