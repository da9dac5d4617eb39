// Error-line recogniser and pane line splitting on arbitrary output text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/quelmar_lines.h"
#include "pane_lines.h"
#include "fuzz_support.h"

namespace {

using fuzz::CharLen;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape of an error line read straight off its description: returns -1 or the value,
// and the name for a line of that shape.
int32_t ReferenceParse(std::string_view s, std::string& name) {
    const std::size_t n = s.size();
    std::size_t p = 0;
    while (p < n && s[p] == ' ') ++p;
    if (p < n) {
        const std::size_t next = p + CharLen(s, p);
        if (next < n && s[next] == ':') p = next + 1;
    }
    const std::size_t colon = fuzz::FirstWhole(s, ':', p);
    if (colon == std::string_view::npos) return -1;
    std::string_view before = s.substr(0, colon);
    // blanks, digits, blanks, from the right
    std::size_t blanks = 0;
    while (!before.empty() && before.back() == ' ') { before.remove_suffix(1); ++blanks; }
    if (blanks == 0) return -1;
    std::size_t digits = 0;
    while (!before.empty() && IsDigit(before.back())) { before.remove_suffix(1); ++digits; }
    if (digits < 1 || digits > 15) return -1;
    const std::string_view number = s.substr(before.size(), digits);
    blanks = 0;
    while (!before.empty() && before.back() == ' ') { before.remove_suffix(1); ++blanks; }
    if (blanks == 0 || before.empty()) return -1;
    uint64_t value = 0;
    for (char c : number) value = value * 10 + static_cast<uint64_t>(c - '0');
    name.assign(before);
    return static_cast<int32_t>(static_cast<uint32_t>(value % (uint64_t{1} << 32)));
}

void CheckParse(const std::string& input) {
    const std::string sentinel = "\x01untouched\x02";
    std::string line = input;
    std::string fileName = sentinel;
    const int32_t result = ParseQuelmarLine(line, fileName);
    FUZZ_CHECK(line == input);

    const std::string s = fuzz::UpToNul(input);
    std::string refName = sentinel;
    const int32_t ref = ReferenceParse(s, refName);
    FUZZ_CHECK(result == ref);

    // A result of -1 can also come from a number that wraps to -1; only then is a name given.
    if (result == -1 && fileName == sentinel) return;
    FUZZ_CHECK(fileName == refName);

    // The name: never empty or all blanks, a prefix of the line.
    FUZZ_CHECK(!fileName.empty());
    FUZZ_CHECK(fileName.find_first_not_of(' ') != std::string::npos);
    FUZZ_CHECK(s.compare(0, fileName.size(), fileName) == 0);
    FUZZ_CHECK(fileName.back() != ' ');

    // No colon as a character of the name, except right after its first non-blank character.
    // The drive step passes over whatever character stands before that colon, so "::x" keeps
    // both of its colons.
    const std::size_t first = fileName.find_first_not_of(' ');
    const std::size_t driveColon = first + CharLen(fileName, first);
    const bool hasDrive = driveColon < fileName.size() && fileName[driveColon] == ':';
    for (std::size_t i = 0; i < fileName.size(); i += CharLen(fileName, i)) {
        if (CharLen(fileName, i) == 1 && fileName[i] == ':')
            FUZZ_CHECK(i == driveColon || (i == first && hasDrive));
    }

    // After the name: blanks, 1..15 digits, blanks, ':'.
    std::size_t i = fileName.size();
    const std::size_t blank1 = i;
    while (i < s.size() && s[i] == ' ') ++i;
    FUZZ_CHECK(i > blank1);
    const std::size_t digitStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    const std::size_t digits = i - digitStart;
    FUZZ_CHECK(digits >= 1 && digits <= 15);
    const std::size_t blank2 = i;
    while (i < s.size() && s[i] == ' ') ++i;
    FUZZ_CHECK(i > blank2);
    FUZZ_CHECK(i < s.size() && s[i] == ':');

    uint32_t value = 0;
    for (std::size_t k = digitStart; k < digitStart + digits; ++k)
        value = value * 10u + static_cast<uint32_t>(s[k] - '0');
    FUZZ_CHECK(result == static_cast<int32_t>(value));
}

void CheckSplit(const uint8_t* data, size_t size) {
    // Bytes become UTF-16 units; a byte from 0xF0 up takes the next byte to make a unit
    // beyond the ASCII range.
    std::u16string text;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] >= 0xF0 && i + 1 < size) {
            text.push_back(static_cast<char16_t>(((data[i] & 0x0F) << 12) | (data[i + 1] << 4)));
            ++i;
        } else {
            text.push_back(static_cast<char16_t>(data[i]));
        }
    }
    const std::vector<PaneLine> lines = SplitPaneLines(text);
    FUZZ_CHECK(!lines.empty());
    FUZZ_CHECK(lines.front().start == 0);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const PaneLine& l = lines[k];
        FUZZ_CHECK(l.start <= text.size() && l.length <= text.size() - l.start);
        for (std::size_t j = l.start; j < l.start + l.length; ++j)
            FUZZ_CHECK(text[j] != u'\r' && text[j] != u'\n');
        const std::size_t end = l.start + l.length;
        if (k + 1 == lines.size()) {
            FUZZ_CHECK(end == text.size());
            break;
        }
        const std::u16string_view gap =
            std::u16string_view(text).substr(end, lines[k + 1].start - end);
        FUZZ_CHECK(lines[k + 1].start > end);
        FUZZ_CHECK(gap == u"\r\n" || gap == u"\r" || gap == u"\n");
        // A lone '\r' before '\n' would have made one break with it.
        if (gap == u"\r") FUZZ_CHECK(lines[k + 1].start >= text.size() || text[lines[k + 1].start] != u'\n');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckParse(input);
    // Every line of a multi-line input too, as the pane hands them over one by one.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\n') {
            if (start > 0 || i < input.size()) CheckParse(input.substr(start, i - start));
            start = i + 1;
        }
    }
    CheckSplit(data, size);
    return 0;
}
