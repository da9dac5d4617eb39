#include "app/command_line_arguments.h"

#include <gtest/gtest.h>

namespace {

TEST(MayHoldArguments, OnlyTextAfterTheProgramsNameCounts) {
    struct Case {
        const wchar_t* commandLine;
        bool mayHold;
    };
    const Case cases[] = {
        {L"", false},
        {L"IDE_QUELMAR.exe", false},
        {L"IDE_QUELMAR.exe   ", false},
        {L"IDE_QUELMAR.exe \t ", false},
        {L"IDE_QUELMAR.exe demo.prj", true},
        {L"IDE_QUELMAR.exe\tdemo.prj", true},
        {L"IDE_QUELMAR.exe \"\"", true},  // an empty argument: the parser decides
        {L"\"C:\\Program Files\\IDE_QUELMAR.exe\"", false},
        {L"\"C:\\Program Files\\IDE_QUELMAR.exe\"  ", false},
        {L"\"C:\\Program Files\\IDE_QUELMAR.exe\" \"C:\\My Projects\\a.prj\"", true},
        {L"\"C:\\Program Files\\IDE_QUELMAR.exe\"a.prj", true},  // right after the closing quote
        {L"\"C:\\Program Files\\IDE_QUELMAR.exe a.prj", false},  // unclosed: all of it is the name
        {L"C:\\Tools\\IDE_QUELMAR.exe\"x y\"", true},            // a quote inside a bare name ends nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayHoldArguments(c.commandLine), c.mayHold) << testing::PrintToString(std::wstring(c.commandLine));
}

}  // namespace
