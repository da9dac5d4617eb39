#include "project/entry_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CompareCase {
    const char* what;
    std::string a;
    std::string b;
    bool same;
};

// ア is 0x83 0x41 and ャ 0x83 0x61: second bytes that differ only as 'A' and 'a'.
// Ａ is 0x82 0x60, Ｚ 0x82 0x79, ａ 0x82 0x81, ｚ 0x82 0x9A; ０ is 0x82 0x4F.
TEST(SameEntryIgnoringCase, FoldsAsciiAndFullWidthLettersOnly) {
    const CompareCase cases[] = {
        {"identical", "C:\\prj\\main.asm", "C:\\prj\\main.asm", true},
        {"ASCII case ignored", "C:\\PRJ\\Main.ASM", "c:\\prj\\main.asm", true},
        {"different text", "main.asm", "main.inc", false},
        {"prefix only", "main.asm", "main.asm2", false},
        {"empty and empty", "", "", true},
        {"empty and something", "", "a", false},
        {"full-width capital equals full-width small", "\x82\x60\x82\x79", "\x82\x81\x82\x9A", true},
        {"full-width mixed case", "ＡｂＣ.asm", "ａＢｃ.ASM", true},
        {"full-width letter against half-width", "Ａ", "A", false},
        {"full-width small against half-width", "ａ", "a", false},
        {"katakana second bytes are not folded", "ア", "ャ", false},
        {"katakana against itself", "ア表", "ア表", true},
        {"byte before full-width capitals is not folded", "\x82\x5F", "\x82\x80", false},
        {"byte after full-width capitals is not folded", "\x82\x7A", "\x82\x9B", false},
        {"same second byte, other lead", "\x83\x60", "\x83\x81", false},
        {"full-width digit against a full-width letter", "\x82\x4F", "\x82\x70", false},
        {"trailing lone lead byte equal", "ab\x82", "AB\x82", true},
        {"trailing lone lead byte different", "ab\x82", "ab\x83", false},
        {"lone lead byte against a whole character", "a\x82", "a\x82\x60", false},
        {"ASCII-letter second bytes are compared exactly", "\x82" "A", "\x82" "a", false},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SameEntryIgnoringCase(c.a, c.b), c.same);
        EXPECT_EQ(SameEntryIgnoringCase(c.b, c.a), c.same);
    }
}

}  // namespace
