#include "assembler/decimal_number.h"

std::optional<int32_t> ReadDecimal(std::string_view text, std::size_t at, std::size_t& end) {
    int64_t value = 0;
    bool tooLarge = false;
    end = at;
    while (end < text.size() && IsDigit(text[end])) {
        // Leading zeros are harmless; only the value counts.
        if (!tooLarge) value = value * 10 + (text[end] - '0');
        tooLarge = tooLarge || value > INT32_MAX;
        ++end;
    }
    if (end == at || tooLarge) return std::nullopt;
    return static_cast<int32_t>(value);
}
