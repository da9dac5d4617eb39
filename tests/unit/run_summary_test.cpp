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

TEST(RunSummary, ProductLinesNameTheFilesAndTheReason) {
    EXPECT_EQ(NotRenamedLine("C:\\p\\a.obj", "C:\\p\\a.hex", "reason"),
              "C:\\p\\a.obj を C:\\p\\a.hex に変更できません（reason）");
}

TEST(RunSummary, CutAndReadFailureLinesSayWhatWasNotShown) {
    EXPECT_EQ(OutputCutLine(1234567), "（出力が 2 MiB を超えたため、以降の 1234567 バイトは表示していません）");
    EXPECT_EQ(OutputCutLine(5000000000ull), "（出力が 2 MiB を超えたため、以降の 5000000000 バイトは表示していません）");
    EXPECT_EQ(FileCutLine("C:\\p\\a.lst", 1), "（C:\\p\\a.lst が 2 MiB を超えたため、以降の 1 バイトは表示していません）");
    EXPECT_EQ(OutputReadFailedLine("reason"), "（出力を読み取れなくなったため、以降は表示していません：reason）");
}

}  // namespace
