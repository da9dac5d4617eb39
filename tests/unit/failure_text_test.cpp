#include "platform/failure_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureText, EachSentenceNamesThePathAndGivesTheSystemsReasonInParentheses) {
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {StartFailureLine("C:\\x\\QUELMAR.exe", "reason"), "C:\\x\\QUELMAR.exe を起動できません（reason）"},
        {StartFailureLine("C:\\x\\a.txt", "%1 は有効な Win32 アプリケーションではありません。"),
         "C:\\x\\a.txt を起動できません（C:\\x\\a.txt は有効な Win32 アプリケーションではありません。）"},
        {NotDeletedLine("C:\\p\\a.hex", "reason"), "C:\\p\\a.hex を削除できません（reason）"},
        {NotWrittenText("C:\\p\\IDE_QUELMAR.ini", "アクセスが拒否されました。"),
         "C:\\p\\IDE_QUELMAR.ini に書き込めません（アクセスが拒否されました。）"},
        // A name with a trail byte that is a backslash stays as it is.
        {NotWrittenText("C:\\\x95\x5C\\a.prj", "reason"), "C:\\\x95\x5C\\a.prj に書き込めません（reason）"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
