#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "assembler/error_masks.h"
#include "assembler/gpasm_lines.h"
#include "assembler/quelmar_lines.h"

namespace {

struct RecogniserCase {
    const char* label;
    const LineRecogniser* recogniser;
    std::string line;
    std::optional<RecognisedLine> expected;
};

void PrintTo(const RecogniserCase& c, std::ostream* os) { *os << c.label; }

const GpasmLineRecogniser kGpasm;
const QuelmarLineRecogniser kQuelmar;
// The older maker's .err layout and a C compiler's form, as the settings dialog offers them.
const MaskLineRecogniser kErrFile({{"Error[*] %F %L : *", Severity::Error},
                                   {"Warning[*] %F %L : *", Severity::Warning},
                                   {"Message[*] %F %L : *", Severity::Message}});
const MaskLineRecogniser kCompiler({{"%F:%L:%C: error: *", Severity::Error}, {"%F:%L:%C: warning: *", Severity::Warning}});
// Masks as users may write them: gpasm's form, a bare literal, a '%' of the text.
const MaskLineRecogniser kGpasmMasks({{"%F:%L:Error*", Severity::Error}, {"%F:%L:Warning*", Severity::Warning}});
const MaskLineRecogniser kPercent({{"100%% %F(%L)", Severity::Error}});

RecognisedLine At(const char* file, int32_t line, Severity severity = Severity::Error) { return {file, line, severity}; }

class RecogniserTable : public ::testing::TestWithParam<RecogniserCase> {};

TEST_P(RecogniserTable, ReadsFileLineAndSeverity) {
    const RecogniserCase& c = GetParam();
    const std::optional<RecognisedLine> got = c.recogniser->Recognise(c.line);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) return;
    EXPECT_EQ(got->file, c.expected->file);
    EXPECT_EQ(got->line, c.expected->line);
    EXPECT_EQ(got->severity, c.expected->severity);
}

// gpasm 1.4.0's own lines, verbatim, then the edges of its shape.
INSTANTIATE_TEST_SUITE_P(
    Gpasm, RecogniserTable,
    ::testing::Values(
        RecogniserCase{"error", &kGpasm, "prj1.asm:7:Error[113]   Symbol not previously defined: \"nowhere\"", At("prj1.asm", 7)},
        RecogniserCase{"second_error", &kGpasm, "prj1.asm:8:Error[181]   Unknown opcode: \"xyzzy\"", At("prj1.asm", 8)},
        RecogniserCase{"warning", &kGpasm,
                       "prj1.asm:9:Warning[202] Argument out of range. Least significant bits used. 4660 (0x1234) => 52 (0x34)",
                       At("prj1.asm", 9, Severity::Warning)},
        RecogniserCase{"message", &kGpasm,
                       "prj1.asm:11:Message[302] Register in operand not in bank 0. Ensure that bank bits are correct. "
                       "Bank_bits = 0x80, register{0x6}.",
                       At("prj1.asm", 11, Severity::Message)},
        RecogniserCase{"blank_in_name", &kGpasm, "my sub.inc:4:Error[181]   Unknown opcode: \"badop\"", At("my sub.inc", 4)},
        RecogniserCase{"relative_folder", &kGpasm, "lib\\deep.inc:3:Error[113]   Symbol not previously defined: \"undefined_in_deep\"",
                       At("lib\\deep.inc", 3)},
        RecogniserCase{"drive_and_blank", &kGpasm, "C:\\work\\my proj\\prj1.asm:5:Error[113]   Symbol not previously defined: \"missing_label\"",
                       At("C:\\work\\my proj\\prj1.asm", 5)},
        RecogniserCase{"kanji_with_5c_second_byte", &kGpasm, "C:\\表\\ソース.asm:12:Error[113]   x",
                       At("C:\\表\\ソース.asm", 12)},
        RecogniserCase{"no_blanks_after_bracket", &kGpasm, "prj1.asm:7:Error[113]x", At("prj1.asm", 7)},
        RecogniserCase{"colon_in_message_text", &kGpasm, "a.asm:2:Error[105]   Cannot open file. Include file \"b:3:Error[1]\"",
                       At("a.asm", 2)},
        RecogniserCase{"standard_error_line", &kGpasm, "nothere.asm: No such file or directory", std::nullopt},
        RecogniserCase{"option_error", &kGpasm, "Error: invalid warning level \"3\"", std::nullopt},
        RecogniserCase{"no_number", &kGpasm, "prj1.asm::Error[113] x", std::nullopt},
        RecogniserCase{"no_bracket_number", &kGpasm, "prj1.asm:7:Error[] x", std::nullopt},
        RecogniserCase{"unknown_kind", &kGpasm, "prj1.asm:7:Note[1] x", std::nullopt},
        RecogniserCase{"quelmar_line", &kGpasm, "prj1.asm 7 : text", std::nullopt},
        RecogniserCase{"number_too_long", &kGpasm, "a.asm:99999999999:Error[1] x", std::nullopt}));

// A line that only looks like gpasm's is no error line of QUELMAR's shape.
INSTANTIATE_TEST_SUITE_P(
    Quelmar, RecogniserTable,
    ::testing::Values(RecogniserCase{"colon_after_number", &kQuelmar, "prj1.asm:7 : text", std::nullopt},
                      RecogniserCase{"gpasm_line", &kQuelmar, "prj1.asm:7:Error[113]   x", std::nullopt},
                      RecogniserCase{"own_shape", &kQuelmar, "prj1.asm 7 : text", At("prj1.asm", 7)}));

INSTANTIATE_TEST_SUITE_P(
    Masks, RecogniserTable,
    ::testing::Values(
        RecogniserCase{"err_file_error", &kErrFile, "Error[113]   prj1.asm 7 : Symbol not previously defined: \"nowhere\"",
                       At("prj1.asm", 7)},
        RecogniserCase{"err_file_blank_name", &kErrFile, "Error[181]   my sub.inc 4 : Unknown opcode: \"badop\"", At("my sub.inc", 4)},
        RecogniserCase{"err_file_warning", &kErrFile, "Warning[202] prj1.asm 9 : Argument out of range.",
                       At("prj1.asm", 9, Severity::Warning)},
        RecogniserCase{"err_file_message", &kErrFile, "Message[302] C:\\a b\\p.asm 11 : Register in operand",
                       At("C:\\a b\\p.asm", 11, Severity::Message)},
        RecogniserCase{"compiler_error", &kCompiler, "C:\\src\\main.c:12:5: error: expected ';'", At("C:\\src\\main.c", 12)},
        RecogniserCase{"compiler_warning", &kCompiler, "main.c:3:1: warning: unused", At("main.c", 3, Severity::Warning)},
        RecogniserCase{"compiler_note", &kCompiler, "main.c:3:1: note: here", std::nullopt},
        RecogniserCase{"file_takes_all_before", &kCompiler, "In file main.c:3:1: error: x", At("In file main.c", 3)},
        RecogniserCase{"gpasm_by_mask", &kGpasmMasks, "C:\\表\\ソース.asm:12:Error[113]   x", At("C:\\表\\ソース.asm", 12)},
        RecogniserCase{"gpasm_warning_by_mask", &kGpasmMasks, "a.asm:9:Warning[202] x", At("a.asm", 9, Severity::Warning)},
        RecogniserCase{"literal_percent", &kPercent, "100% a.asm(4)", At("a.asm", 4)},
        RecogniserCase{"mask_must_reach_the_end", &kPercent, "100% a.asm(4) more", std::nullopt}));

TEST(ErrorMasks, AMaskWithoutFileOrLineCannotMatch) {
    EXPECT_TRUE(MaskCanMatch("%F:%L:*"));
    EXPECT_TRUE(MaskCanMatch("Error[*] %F %L : *"));
    EXPECT_FALSE(MaskCanMatch("%F:*"));
    EXPECT_FALSE(MaskCanMatch("*:%L:*"));
    EXPECT_FALSE(MaskCanMatch("%%F %%L"));
    EXPECT_FALSE(MaskCanMatch(""));
    // Such a mask is left out, and marks nothing.
    EXPECT_FALSE(MaskLineRecogniser({{"*error*", Severity::Error}}).Recognise("a.asm 3 error").has_value());
}

TEST(ErrorMasks, ManyWildcardsOnALongLineEndQuickly) {
    // Remembered failures keep a mask of wildcards from trying every split of a long line.
    const MaskLineRecogniser masks({{"*%F*%F*%F*:%L:*x", Severity::Error}});
    const std::string line(2000, 'a');
    EXPECT_FALSE(masks.Recognise(line).has_value());
}

}  // namespace

namespace {

TEST(ErrorMasks, TheDialogsLinesRoundTripWithTheirSeverities) {
    const std::vector<ErrorMask> masks = {{"Error[*] %F %L : *", Severity::Error},
                                          {"Warning[*] %F %L : *", Severity::Warning},
                                          {"%F(%L) メッセージ*", Severity::Message}};
    const std::string text = FormatMaskLines(masks);
    EXPECT_EQ(text, "Error[*] %F %L : *\r\n警告 Warning[*] %F %L : *\r\nメッセージ %F(%L) メッセージ*");
    const ParsedMaskLines parsed = ParseMaskLines(text, 8);
    ASSERT_EQ(parsed.masks.size(), 3u);
    for (std::size_t i = 0; i < masks.size(); ++i) {
        EXPECT_EQ(parsed.masks[i].mask, masks[i].mask);
        EXPECT_EQ(parsed.masks[i].severity, masks[i].severity);
    }
    EXPECT_EQ(parsed.unusableLine, 0);
    EXPECT_FALSE(parsed.tooMany);
}

TEST(ErrorMasks, TheDialogsLinesSayWhatCannotBeKept) {
    const struct {
        const char* text;
        std::size_t masks;
        int unusableLine;
        bool tooMany;
    } cases[] = {
        {"", 0, 0, false},
        {"\r\n  \r\n", 0, 0, false},
        {"エラー %F:%L:*\n\n警告\t%F %L w*", 2, 0, false},
        {"%F:%L:*\r\n警告 %F:*", 2, 2, false},
        {"警告", 1, 1, false},
        {"エラー表示 %F %L", 1, 0, false},  // a mask that only begins like a severity word
        {"%F %L\n%F %L\n%F %L", 3, 0, true},
    };
    for (const auto& c : cases) {
        const ParsedMaskLines parsed = ParseMaskLines(c.text, 2);
        EXPECT_EQ(parsed.masks.size(), c.masks) << c.text;
        EXPECT_EQ(parsed.unusableLine, c.unusableLine) << c.text;
        EXPECT_EQ(parsed.tooMany, c.tooMany) << c.text;
    }
}

}  // namespace

namespace {

// Masks for today's toolchains: a column that may be missing, text after the column, literal
// brackets, padding, and names with a drive's colon and blanks.
TEST(ErrorMasks, ColumnsMissingColumnsAndTextAfterThem) {
    const MaskLineRecogniser compiler({{"%F:%L:%C: error: *", Severity::Error}});
    const MaskLineRecogniser sdcc({{"%F:%L: syntax error: *; column %C", Severity::Error}});
    const MaskLineRecogniser padded({{"Error[*]*%F %L : *", Severity::Error}});
    const struct {
        const MaskLineRecogniser* masks;
        const char* line;
        const char* file;  // null: no match
        int32_t number;
        int32_t column;
    } cases[] = {
        {&compiler, "C:\\my work\\main.s:12:7: error: (876) syntax error", "C:\\my work\\main.s", 12, 7},
        {&compiler, "main.s:12:: error: (876) syntax error", "main.s", 12, 0},
        {&compiler, "::: error: (908) exit status = 1", nullptr, 0, 0},
        {&compiler, "main.s:: error: x", nullptr, 0, 0},
        {&compiler, "main.c:3:4: error: 'a:5:6: error: b'", "main.c", 3, 4},
        {&sdcc, "led.c:9: syntax error: token -> 'x' ; column 21", "led.c", 9, 21},
        {&sdcc, "led.c:9: syntax error: token -> 'x' ; column", nullptr, 0, 0},
        {&padded, "Error[113]   C:\\PIC\\LED 2\\LED.ASM 12 : Symbol not previously defined (w)", "C:\\PIC\\LED 2\\LED.ASM", 12, 0},
        {&padded, "Error113   C:\\LED.ASM 12 : x", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<RecognisedLine> got = c.masks->Recognise(c.line);
        ASSERT_EQ(got.has_value(), c.file != nullptr) << c.line;
        if (!got) continue;
        EXPECT_EQ(got->file, c.file) << c.line;
        EXPECT_EQ(got->line, c.number) << c.line;
        EXPECT_EQ(got->column, c.column) << c.line;
    }
}

}  // namespace
