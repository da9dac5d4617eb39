#include "assembler/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuildAssemblerCommandLine, QuotesSourceAndBlankedCompilerPath) {
    struct Case {
        std::string compiler;
        std::string source;
        bool listing;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\tools\\QUELMAR.exe", "C:\\prj\\a.asm", false, "C:\\tools\\QUELMAR.exe \"C:\\prj\\a.asm\""},
        {"C:\\tools\\QUELMAR.exe", "C:\\prj\\a.asm", true,
         "C:\\tools\\QUELMAR.exe \"C:\\prj\\a.asm\" obj_list"},
        {"QUELMAR.exe", "a.asm", false, "QUELMAR.exe \"a.asm\""},
        {"C:\\tools\\QUELMAR.exe", "C:\\my prj\\a b.asm", false,
         "C:\\tools\\QUELMAR.exe \"C:\\my prj\\a b.asm\""},
        // A blank in the compiler path would otherwise start C:\Program.exe.
        {"C:\\Program Files\\Q\\QUELMAR.exe", "a.asm", false, "\"C:\\Program Files\\Q\\QUELMAR.exe\" \"a.asm\""},
        {"C:\\Program Files\\Q\\QUELMAR.exe", "a.asm", true,
         "\"C:\\Program Files\\Q\\QUELMAR.exe\" \"a.asm\" obj_list"},
        // Shift-JIS: a trail byte 0x5C and the full-width blank are no blanks.
        {"C:\\ソフト\\QUELMAR.exe", "C:\\表\\a.asm", false, "C:\\ソフト\\QUELMAR.exe \"C:\\表\\a.asm\""},
        {"C:\\ツール　Q\\QUELMAR.exe", "a.asm", false, "C:\\ツール　Q\\QUELMAR.exe \"a.asm\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildAssemblerCommandLine(c.compiler, c.source, c.listing), c.expected) << c.compiler;
    }
}

}  // namespace
