#include "assembler/build_outcome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BuildOutcome, TheCaptionCarriesTheResult) {
    EXPECT_EQ(CaptionBehind(" IDE_QUELMAR ", true, 2), " IDE_QUELMAR  - エラー 2 件");
    EXPECT_EQ(CaptionBehind(" IDE_QUELMAR ", true, 0), " IDE_QUELMAR  - 失敗");
    EXPECT_EQ(CaptionBehind(" IDE_QUELMAR ", false, 0), " IDE_QUELMAR  - 成功");
}

}  // namespace
