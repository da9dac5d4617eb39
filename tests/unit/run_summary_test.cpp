#include "assembler/run_summary.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSummary, ExitCodeLineGivesTheCodeOrUnknownAndTheSecondsToTwoPlaces) {
    const struct {
        std::optional<int32_t> code;
        double seconds;
        const char* expected;
    } cases[] = {
        {0, 0.123, "終了コード 0（0.12 秒）"},
        {1, 4.0, "終了コード 1（4.00 秒）"},
        {-1073741819, 12.346, "終了コード -1073741819（12.35 秒）"},
        {std::nullopt, 0.5, "終了コード 不明（0.50 秒）"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExitCodeLine(c.code, c.seconds), c.expected) << c.expected;
}

TEST(RunSummary, StartFailureLineNamesTheProgramAndTheReason) {
    EXPECT_EQ(StartFailureLine("C:\\x\\QUELMAR.exe", "reason"), "C:\\x\\QUELMAR.exe を起動できません（reason）");
}

TEST(RunSummary, ProductLinesNameTheFilesAndTheReason) {
    EXPECT_EQ(NotDeletedLine("C:\\p\\a.hex", "reason"), "C:\\p\\a.hex を削除できません（reason）");
    EXPECT_EQ(NotRenamedLine("C:\\p\\a.obj", "C:\\p\\a.hex", "reason"),
              "C:\\p\\a.obj を C:\\p\\a.hex に変更できません（reason）");
}

}  // namespace
