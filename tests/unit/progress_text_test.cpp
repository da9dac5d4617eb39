#include "assembler/progress_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgressText, RightAlignsNumberInFiveBeforeCp932Words) {
    const std::string words = "\x8D\x73\x94\xBB\x92\xE8\x92\x86";  // 行判定中 in code page 932
    EXPECT_EQ(ProgressText(7), "     7 " + words);
    EXPECT_EQ(ProgressText(12345), " 12345 " + words);
    EXPECT_EQ(ProgressText(123456), " 123456 " + words);
}

}  // namespace
