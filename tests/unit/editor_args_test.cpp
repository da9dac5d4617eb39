#include "editor/editor_args.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

enum class Mode { Standard, Hidemaru, Mifes, Both };

bool HideOf(Mode m) { return m == Mode::Hidemaru || m == Mode::Both; }
bool MifesOf(Mode m) { return m == Mode::Mifes || m == Mode::Both; }

// What a jump does with a reported line: lower it for Hidemaru, then expand.
std::string Jump(const std::string& tmpl, const std::string& name, int32_t reported, Mode m) {
    std::string out = "junk";
    EXPECT_EQ(ExpandEditorArgs(out, name, tmpl, EditorLineNumber(reported, HideOf(m)), MifesOf(m)),
              EditorArgsResult::Ok);
    return out;
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

struct Case {
    const char* what;
    std::string tmpl;
    std::string name;
    int32_t reported;
    Mode mode;
    std::string expected;
};

TEST(EditorArgs, ExpandsTemplates) {
    const std::vector<Case> cases = {
        // The worked examples of the dialog's hint.
        {"terapad", "/jl=%L %F", "prj10.asm", 12, Mode::Standard, "/jl=12 \"prj10.asm\""},
        {"hidemaru", "/k%L %F", "prj10.asm", 12, Mode::Hidemaru, "/k11 \"prj10.asm\""},
        {"mifes", "%F+%L", "prj10.asm", 12, Mode::Mifes, "\"prj10.asm+12\""},
        {"default", "%F", "prj10.asm", 12, Mode::Standard, "\"prj10.asm\""},
        // One template in every mode; both flags lower the line and quote the whole.
        {"std", "-o %F(%L)", "a b.asm", 7, Mode::Standard, "-o \"a b.asm\"(7)"},
        {"hide", "-o %F(%L)", "a b.asm", 7, Mode::Hidemaru, "-o \"a b.asm\"(6)"},
        {"mifes blanks", "-o %F(%L)", "a b.asm", 7, Mode::Mifes, "\"-o a b.asm(7)\""},
        {"both flags", "-o %F(%L)", "a b.asm", 7, Mode::Both, "\"-o a b.asm(6)\""},
        {"hide line 1", "%L", "x", 1, Mode::Hidemaru, "0"},
        {"hide line 0", "%L", "x", 0, Mode::Hidemaru, "0"},
        // Placeholders anywhere, repeated, lower case.
        {"leading", "%L:%F", "x.asm", 3, Mode::Standard, "3:\"x.asm\""},
        {"adjacent", "%F%L%F", "x", 3, Mode::Standard, "\"x\"3\"x\""},
        {"repeated", "%F %F %L %L", "x", 42, Mode::Mifes, "\"x x 42 42\""},
        {"lower case", "/j%l %f", "x.asm", 5, Mode::Standard, "/j5 \"x.asm\""},
        // Percent rules.
        {"trailing %", "/a%", "x", 1, Mode::Standard, "/a"},
        {"lone %", "%", "x", 1, Mode::Standard, ""},
        {"lone % mifes", "%", "x", 1, Mode::Mifes, "\"\""},
        {"%%F", "%%F", "x", 1, Mode::Standard, "%%F"},
        {"%%", "%%", "x", 1, Mode::Standard, "%%"},
        {"%%%F", "%%%F", "x", 1, Mode::Standard, "%%\"x\""},
        {"%x", "%x%L", "x", 9, Mode::Standard, "%x9"},
        {"%% then L", "100%%L", "x", 9, Mode::Standard, "100%%L"},
        // Empty template.
        {"empty std", "", "x", 1, Mode::Standard, ""},
        {"empty hide", "", "x", 1, Mode::Hidemaru, ""},
        {"empty mifes", "", "x", 1, Mode::Mifes, "\"\""},
        // Negative numbers are written as "%d" writes them (no lowering without Hidemaru).
        {"negative", "%L", "x", -5, Mode::Standard, "-5"},
        {"min", "%L", "x", INT32_MIN, Mode::Standard, "-2147483648"},
        {"max", "%L", "x", INT32_MAX, Mode::Hidemaru, "2147483646"},
        // Double-byte text passes through byte for byte (ソ and 表 end in 0x5C).
        {"cp932", "表%F", "ソース.asm", 1, Mode::Standard, "表\"ソース.asm\""},
        // The zero-terminated buffers end at a zero byte.
        {"embedded zero", std::string("%F\0%L", 5), "x", 1, Mode::Standard, "\"x\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Jump(c.tmpl, c.name, c.reported, c.mode), c.expected) << c.what;
    }
}

TEST(EditorArgs, TheColumnOfAMarkOrOne) {
    const struct {
        const char* tmpl;
        int32_t column;
        bool mifes;
        const char* expected;
    } cases[] = {
        {"-g %F:%L:%C", EditorColumn(7), false, "-g \"a.c\":12:7"},
        {"-g %F:%L:%C", EditorColumn(0), false, "-g \"a.c\":12:1"},  // the line named no column
        {"-n%L -c%c %F", EditorColumn(3), false, "-n12 -c3 \"a.c\""},
        {"%F(%L,%C)", EditorColumn(2), true, "\"a.c(12,2)\""},
        {"%%C", EditorColumn(2), false, "%%C"},
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_EQ(ExpandEditorArgs(out, "a.c", c.tmpl, 12, c.mifes, c.column), EditorArgsResult::Ok) << c.tmpl;
        EXPECT_EQ(out, c.expected) << c.tmpl;
    }
}

TEST(EditorArgs, LineNumberLoweredOnlyForHidemaru) {
    struct {
        int32_t reported;
        bool hide;
        int32_t expected;
    } const cases[] = {
        {12, false, 12}, {12, true, 11}, {1, true, 0},          {0, true, 0},
        {0, false, 0},   {-3, true, 0},  {-3, false, -3},       {INT32_MIN, true, 0},
        {INT32_MAX, true, INT32_MAX - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditorLineNumber(c.reported, c.hide), c.expected) << c.reported << " " << c.hide;
    }
}

TEST(EditorArgs, LengthLimitsAtTheEdge) {
    struct {
        const char* what;
        std::string tmpl;
        std::string name;
        bool mifes;
        EditorArgsResult expected;
        std::size_t length;  // of the result when Ok
    } const cases[] = {
        {"template 79", std::string(79, 'a'), "x", false, EditorArgsResult::Ok, 79},
        {"template 80", std::string(80, 'a'), "x", false, EditorArgsResult::TemplateTooLong, 0},
        {"name 259", "%F", std::string(259, 'n'), false, EditorArgsResult::Ok, 261},
        {"name 260", "%F", std::string(260, 'n'), false, EditorArgsResult::FileNameTooLong, 0},
        {"name 260 unused", "-", std::string(260, 'n'), false, EditorArgsResult::FileNameTooLong, 0},
        // 4 x (250 + 2 quotes) + 15 = 1023.
        {"args 1023", "%F%F%F%F" + std::string(15, 'x'), std::string(250, 'n'), false,
         EditorArgsResult::Ok, 1023},
        {"args 1024", "%F%F%F%F" + std::string(16, 'x'), std::string(250, 'n'), false,
         EditorArgsResult::ExpansionTooLong, 0},
        // Mifes: 4 x 250 + 2 outer quotes + 21 = 1023.
        {"mifes 1023", "%F%F%F%F" + std::string(21, 'x'), std::string(250, 'n'), true,
         EditorArgsResult::Ok, 1023},
        {"mifes 1024", "%F%F%F%F" + std::string(22, 'x'), std::string(250, 'n'), true,
         EditorArgsResult::ExpansionTooLong, 0},
        // The worst case the buffers allow: 39 placeholders on a 259-byte name.
        {"worst", Repeat("%F", 39), std::string(259, 'n'), false,
         EditorArgsResult::ExpansionTooLong, 0},
    };
    for (const auto& c : cases) {
        std::string out = "left over";
        EXPECT_EQ(ExpandEditorArgs(out, c.name, c.tmpl, 1, c.mifes), c.expected) << c.what;
        EXPECT_EQ(out.size(), c.length) << c.what;
    }
}

TEST(EditorArgs, RegisteredFileIsQuotedAsStored) {
    EXPECT_EQ(QuotedEntryArgs("C:\\work\\prj 1\\prj10.asm"), "\"C:\\work\\prj 1\\prj10.asm\"");
    EXPECT_EQ(QuotedEntryArgs("prj1.h"), "\"prj1.h\"");
}

TEST(EditorArgs, FileNameWithQuoteIsUnsafe) {
    EXPECT_TRUE(FileNameIsSafe("prj10.asm"));
    EXPECT_TRUE(FileNameIsSafe("C:\\ソース\\表.asm"));
    EXPECT_FALSE(FileNameIsSafe("a.asm\" /evil \""));
    EXPECT_FALSE(FileNameIsSafe("\""));
}

TEST(EditorArgs, RefusalNoticesAreDistinctCp932Texts) {
    EXPECT_EQ(EditorArgsNotice(EditorArgsResult::Ok), "");
    const std::string texts[] = {
        EditorArgsNotice(EditorArgsResult::TemplateTooLong),
        EditorArgsNotice(EditorArgsResult::FileNameTooLong),
        EditorArgsNotice(EditorArgsResult::ExpansionTooLong),
        UnsafeFileNameNotice(),
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_FALSE(texts[i].empty());
        for (std::size_t j = i + 1; j < std::size(texts); ++j) EXPECT_NE(texts[i], texts[j]);
    }
    // "ファイル名" in code page 932.
    EXPECT_EQ(texts[1].substr(0, 10), "\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC");
}

}  // namespace
