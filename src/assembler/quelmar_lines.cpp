#include "assembler/quelmar_lines.h"

#include "assembler/decimal_number.h"
#include "platform/sjis.h"

namespace {

constexpr char kBlank = ' ';
constexpr std::size_t kMaxDigits = 15;

}  // namespace

int32_t ParseQuelmarLine(const std::string& line, std::string& fileName) {
    // The pane never holds a NUL; should one come, the line ends there as a C string would.
    const std::string_view s(line.c_str());
    const std::size_t n = s.size();

    std::size_t p = 0;
    while (p < n && s[p] == kBlank) ++p;

    // A drive letter and its colon are stepped over before the colon search.
    if (p < n) {
        const std::size_t next = p + SjisCharLength(s, p);
        if (next < n && s[next] == ':') p = next + 1;
    }

    std::size_t colon = std::string_view::npos;
    for (std::size_t i = p; i < n; i += SjisCharLength(s, i)) {
        if (s[i] == ':') {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos || colon == 0 || s[colon - 1] != kBlank) return -1;

    // From here the scan runs leftwards. Blanks and digits are never the second byte of a
    // double-byte character, so a byte scan is safe.
    std::size_t q = colon - 1;
    while (q > 0 && s[q] == kBlank) --q;

    std::size_t digits = 0;
    const std::size_t lastDigit = q;
    while (IsDigit(s[q])) {
        if (q == 0) return -1;  // nothing would precede the number
        ++digits;
        --q;
        if (digits > kMaxDigits) return -1;
    }
    if (digits == 0 || s[q] != kBlank) return -1;

    uint32_t value = 0;
    for (std::size_t i = q + 1; i <= lastDigit; ++i) {
        value = value * 10u + static_cast<uint32_t>(s[i] - '0');
    }

    while (q > 0 && s[q] == kBlank) --q;
    const std::string_view name = s.substr(0, q + 1);
    if (name.find_first_not_of(kBlank) == std::string_view::npos) return -1;

    fileName.assign(name);
    return static_cast<int32_t>(value);
}

std::optional<RecognisedLine> QuelmarLineRecogniser::Recognise(std::string_view text) const {
    std::string line(text);
    RecognisedLine found;
    const int32_t number = ParseQuelmarLine(line, found.file);
    if (number == -1) return std::nullopt;
    found.line = number;
    return found;
}
