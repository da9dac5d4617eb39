#include "assembler/decimal_number.h"

#include <gtest/gtest.h>

TEST(DecimalNumber, ReadsTheDigitsAtAPlaceAndSaysWhereTheyEnd) {
    struct Case {
        std::string_view text;
        std::size_t at;
        std::optional<int32_t> value;
        std::size_t end;
    };
    const Case cases[] = {
        {"a.asm:12:x", 6, 12, 8},
        {"007]", 0, 7, 3},
        {"x", 0, std::nullopt, 0},
        {"", 0, std::nullopt, 0},
        {"2147483647 ", 0, 2147483647, 10},
        {"2147483648", 0, std::nullopt, 10},
        {"99999999999999999999:", 0, std::nullopt, 20},
    };
    for (const Case& c : cases) {
        std::size_t end = 99;
        EXPECT_EQ(ReadDecimal(c.text, c.at, end), c.value) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}
