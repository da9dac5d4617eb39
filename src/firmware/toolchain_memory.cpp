#include "firmware/toolchain_memory.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

bool Take(std::string_view& text, std::string_view word) {
    SkipBlanks(text);
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

// Digits in the given base; false when there are none or too many.
bool TakeNumber(std::string_view& text, unsigned base, uint64_t& value) {
    SkipBlanks(text);
    value = 0;
    std::size_t n = 0;
    for (; n < text.size(); ++n) {
        const char c = text[n];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) break;
        if (n >= 15) return false;
        value = value * base + static_cast<unsigned>(digit);
    }
    text.remove_prefix(n);
    return n > 0;
}

}  // namespace

void ReadToolchainMemoryLine(std::string_view line, ToolchainMemory& into) {
    std::optional<SpaceUse>* target = nullptr;
    if (Take(line, "Program space")) target = &into.program;
    else if (Take(line, "Data space")) target = &into.data;
    else if (Take(line, "EEPROM space")) target = &into.eeprom;
    if (!target) return;
    SpaceUse use;
    uint64_t usedHex = 0;
    if (!Take(line, "used") || !TakeNumber(line, 16, usedHex) || !Take(line, "h") || !Take(line, "(") ||
        !TakeNumber(line, 10, use.used) || !Take(line, ")") || !Take(line, "of") || !TakeNumber(line, 16, use.size) ||
        !Take(line, "h"))
        return;
    if (Take(line, "word")) use.words = true;
    else if (!Take(line, "byte")) return;
    *target = use;
}

ToolchainMemory ReadToolchainMemory(const std::vector<std::string>& lines) {
    ToolchainMemory memory;
    for (const std::string& line : lines) ReadToolchainMemoryLine(line, memory);
    return memory;
}
