#include "platform/quoted_argument.h"

#include <gtest/gtest.h>

#include "assembler/command_template.h"
#include "editor/editor_args.h"

namespace {

TEST(QuotedArgument, BackslashesBeforeTheClosingQuoteAreDoubled) {
    const struct {
        std::string path, quoted;
    } cases[] = {
        {"C:\\work\\a.asm", "\"C:\\work\\a.asm\""},
        {"C:\\Program Files\\x.exe", "\"C:\\Program Files\\x.exe\""},
        {"E:\\", "\"E:\\\\\""},                         // the drive's root
        {"\\\\server\\share\\", "\"\\\\server\\share\\\\\""},  // only the trailing run doubles
        {"C:\\a\\\\", "\"C:\\a\\\\\\\\\""},
        {"", "\"\""},
        // 0x95 0x5C is one character (表) whose second byte looks like a backslash: no doubling.
        {"C:\\\x95\x5C", "\"C:\\\x95\x5C\""},
        {"C:\\\x95\x5C\\", "\"C:\\\x95\x5C\\\\\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.path), c.quoted) << c.path;
}

TEST(QuotedArgument, EveryPlaceholderAndTheEditorsFileNameQuoteTheSameWay) {
    const ExpandedTemplate expanded = ExpandCommandTemplate("-d %D -x", {{'D', std::string("E:\\")}}, 100);
    EXPECT_EQ(expanded.text, "-d \"E:\\\\\" -x");

    std::string args;
    ASSERT_EQ(ExpandEditorArgs(args, "E:\\", "%F /j%L", 3, false), EditorArgsResult::Ok);
    EXPECT_EQ(args, "\"E:\\\\\" /j3");
    ASSERT_EQ(ExpandEditorArgs(args, "a.asm", "%F\\", 3, true), EditorArgsResult::Ok);
    EXPECT_EQ(args, "\"a.asm\\\\\"") << "Mifes quotes the whole string by the same rule";
    EXPECT_EQ(QuotedEntryArgs("E:\\"), "\"E:\\\\\"");
}

}  // namespace
