#include "app/default_title.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DefaultWindowTitle, NameUpToTheFirstFullStopWithLaterLettersInLowerCase) {
    struct Case {
        const char* what;
        std::string fileName;
        std::string title;
    };
    // ア is 0x83 0x41 and ャ 0x83 0x61; 表 is 0x95 0x5C, whose second byte is '\'.
    const Case cases[] = {
        {"the program itself", "IDE_QUELMAR.exe", "Ide_quelmar"},
        {"only the first full stop counts", "My.Tool.v2.EXE", "My"},
        {"no full stop", "QUELMAR", "Quelmar"},
        {"first character lower case stays", "quelmar.exe", "quelmar"},
        {"digits and signs untouched", "A1_B-2.exe", "A1_b-2"},
        {"second byte 'A' after a double-byte start", "\x83\x41" "BC.exe", "\x83\x41" "bc"},
        {"double-byte first character", "ア.exe", "ア"},
        {"double-byte characters between letters", "XアYャZ.exe", "Xアyャz"},
        {"folders are left out", "C:\\Program Files\\Tools\\IDE_QUELMAR.exe", "Ide_quelmar"},
        {"a '\\' inside a double-byte character is no folder", "C:\\表X.exe", "表x"},
        {"empty", "", ""},
        {"only an extension", ".exe", ""},
        {"lone lead byte at the end", "AB\x83", "Ab\x83"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DefaultWindowTitle(c.fileName), c.title);
    }
}

}  // namespace
