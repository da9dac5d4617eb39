#include "assembler/quelmar_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ErrorLineCase {
    const char* label;
    std::string line;
    int32_t result;
    const char* fileName;  // nullptr: fileName must stay untouched
};

void PrintTo(const ErrorLineCase& c, std::ostream* os) { *os << c.label; }

const std::string kUntouched = "<untouched>";

class ParseQuelmarLineTable : public ::testing::TestWithParam<ErrorLineCase> {};

TEST_P(ParseQuelmarLineTable, GivesNumberAndName) {
    const ErrorLineCase& c = GetParam();
    std::string line = c.line;
    std::string name = kUntouched;
    EXPECT_EQ(ParseQuelmarLine(line, name), c.result);
    EXPECT_EQ(name, c.fileName ? std::string(c.fileName) : kUntouched);
    EXPECT_EQ(line, c.line);  // the caller's line is left as it was
}

// The assembler's documented examples, one row each, then the finer points of the shape.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ParseQuelmarLineTable,
    ::testing::Values(
        ErrorLineCase{"full_path", "C:\\work\\prj1.asm 25 : text", 25, "C:\\work\\prj1.asm"},
        ErrorLineCase{"several_blanks", "prj1.asm   7   :text", 7, "prj1.asm"},
        ErrorLineCase{"leading_blanks_kept", "  prj1.asm 7 : text", 7, "  prj1.asm"},
        ErrorLineCase{"blank_in_folder", "C:\\a b\\c.asm 10 : e", 10, "C:\\a b\\c.asm"},
        ErrorLineCase{"drive_only", "C: 5 : text", 5, "C:"},
        ErrorLineCase{"nothing_after_colon", "x.asm 5 :", 5, "x.asm"},
        ErrorLineCase{"line_zero", "x.asm 0 : text", 0, "x.asm"},
        ErrorLineCase{"leading_zeros", "x 007 : y", 7, "x"},
        ErrorLineCase{"more_colons_after", "x.asm 12 : a : b", 12, "x.asm"},
        ErrorLineCase{"no_blank_before_colon", "prj1.asm 7: text", -1, nullptr},
        ErrorLineCase{"first_colon_unblanked", "prj1.asm:7 : text", -1, nullptr},
        ErrorLineCase{"colon_after_drive", "C:\\a:b 5 : text", -1, nullptr},
        ErrorLineCase{"nothing_before_number", "7 : text", -1, nullptr},
        ErrorLineCase{"only_blanks_before_number", "  12 : text", -1, nullptr},
        ErrorLineCase{"tab_is_no_blank", "x.asm\t5 : text", -1, nullptr},
        ErrorLineCase{"no_digit_before_blank", "x.asm 12a : text", -1, nullptr},
        ErrorLineCase{"sixteen_digits", "a 1234567890123456 : text", -1, nullptr},
        ErrorLineCase{"fifteen_digits_wrap", "a 999999999999999 : text", -1530494977, "a"},
        ErrorLineCase{"empty_line", "", -1, nullptr}),
    [](const ::testing::TestParamInfo<ErrorLineCase>& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Shape, ParseQuelmarLineTable,
    ::testing::Values(
        // Wrapping: to exactly -1 (indistinguishable from "no error line", name still given),
        // to a positive value, and nine/ten digit edges.
        ErrorLineCase{"wraps_to_minus_one", "a 100004018520063 : t", -1, "a"},
        ErrorLineCase{"wraps_to_positive", "a 429496729600042 : t", 42, "a"},
        ErrorLineCase{"nine_digits_as_is", "a 999999999 : t", 999999999, "a"},
        ErrorLineCase{"ten_digits_to_int_min", "a 2147483648 : t", INT32_MIN, "a"},
        ErrorLineCase{"two_pow_32_is_zero", "a 4294967296 : t", 0, "a"},
        ErrorLineCase{"twenty_digits", "a 12345678901234567890 : t", -1, nullptr},
        ErrorLineCase{"blanks_only_line", "     ", -1, nullptr},
        ErrorLineCase{"colon_first", ": 5 : t", -1, nullptr},
        ErrorLineCase{"one_char_name", "a 1 : t", 1, "a"},
        ErrorLineCase{"drive_after_blanks", "  D:\\x.asm 3 : t", 3, "  D:\\x.asm"},
        ErrorLineCase{"drive_colon_then_unblanked", "C:x.asm:3 : t", -1, nullptr},
        ErrorLineCase{"digit_at_line_start_after_blank", " 5 : t", -1, nullptr},
        ErrorLineCase{"name_with_digits", "a1 2 3 : t", 3, "a1 2"},
        ErrorLineCase{"blank_then_tab_before_number", "x \t5 : t", -1, nullptr},
        ErrorLineCase{"number_then_tab", "x 5\t: t", -1, nullptr},
        ErrorLineCase{"no_colon", "x.asm 5 text", -1, nullptr},
        ErrorLineCase{"nul_ends_line", std::string("x.asm 5 \0: t", 12), -1, nullptr},
        // Shift-JIS names: trail bytes such as 0x5C ('\') and the full-width colon (0x81 0x46)
        // must not disturb the scan.
        ErrorLineCase{"sjis_folder", "C:\\ソース\\表.asm 3 : エラー", 3, "C:\\ソース\\表.asm"},
        ErrorLineCase{"sjis_fullwidth_colon", "ファイル：1.asm 4 : x", 4, "ファイル：1.asm"},
        ErrorLineCase{"sjis_fullwidth_blank_kept", "　名前.asm 8 : x", 8, "　名前.asm"},
        ErrorLineCase{"sjis_text_after_colon", "a.asm 9 : 未定義：ラベル", 9, "a.asm"},
        // A double-byte drive character is one character, so its colon is the drive colon.
        ErrorLineCase{"sjis_drive_character", "Ａ:\\x.asm 5 : t", 5, "Ａ:\\x.asm"}),
    [](const ::testing::TestParamInfo<ErrorLineCase>& info) { return std::string(info.param.label); });

TEST(ParseQuelmarLine, ExaminesLongLinesWhole) {
    const std::string longName = "D:\\" + std::string(10000, 'n') + ".asm";
    std::string longText(10000, 't');
    longText[5000] = ':';

    std::string line = longName + " 123 : " + longText;
    std::string name;
    EXPECT_EQ(ParseQuelmarLine(line, name), 123);
    EXPECT_EQ(name, longName);

    std::string noColon = longName + " 123 " + longText.substr(0, 4000);
    std::string untouched = kUntouched;
    EXPECT_EQ(ParseQuelmarLine(noColon, untouched), -1);
    EXPECT_EQ(untouched, kUntouched);

    std::string blanksOnly = std::string(10000, ' ') + "45 : x";
    EXPECT_EQ(ParseQuelmarLine(blanksOnly, untouched), -1);
    EXPECT_EQ(untouched, kUntouched);
}

}  // namespace
