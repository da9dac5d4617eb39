#include "project/entry_compare.h"

#include <cstddef>

#include "platform/sjis.h"

namespace {

constexpr unsigned char kFullWidthLatinLead = 0x82;
constexpr unsigned char kFullWidthCapitalA = 0x60;
constexpr unsigned char kFullWidthCapitalZ = 0x79;
constexpr unsigned char kFullWidthSmallA = 0x81;

unsigned char FoldSingle(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The second byte of a double-byte character, a full-width capital turned small.
unsigned char FoldSecond(unsigned char lead, unsigned char second) {
    if (lead == kFullWidthLatinLead && second >= kFullWidthCapitalA && second <= kFullWidthCapitalZ)
        return static_cast<unsigned char>(second - kFullWidthCapitalA + kFullWidthSmallA);
    return second;
}

}  // namespace

bool SameEntryIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t lenA = SjisCharLength(a, i);
        const std::size_t lenB = SjisCharLength(b, j);
        if (lenA != lenB) return false;
        const auto a0 = static_cast<unsigned char>(a[i]);
        const auto b0 = static_cast<unsigned char>(b[j]);
        if (lenA == 1) {
            if (FoldSingle(a0) != FoldSingle(b0)) return false;
        } else {
            const auto a1 = static_cast<unsigned char>(a[i + 1]);
            const auto b1 = static_cast<unsigned char>(b[j + 1]);
            if (a0 != b0 || FoldSecond(a0, a1) != FoldSecond(b0, b1)) return false;
        }
        i += lenA;
        j += lenB;
    }
    return i == a.size() && j == b.size();
}
