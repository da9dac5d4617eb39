#include "buildonsave/unseen_build_end.h"

#include <gtest/gtest.h>

#include <string>

namespace {

RunResult Ended(std::optional<int32_t> exitCode) {
    RunResult r;
    r.exitCode = exitCode;
    return r;
}

TEST(UnseenBuildEnd, AFailureIsAnErrorLineANonZeroExitCodeOrNoStart) {
    RunResult notStarted;
    notStarted.startError = "見つかりません";
    RunResult stopped = Ended(std::nullopt);
    stopped.stopped = true;
    struct Case {
        const char* what;
        RunResult result;
        int errorLines;
        bool failed;
    };
    const Case cases[] = {
        {"exit code 0, no error line", Ended(0), 0, false},
        {"exit code unknown, no error line", Ended(std::nullopt), 0, false},
        {"exit code 0, an error line", Ended(0), 1, true},
        {"exit code 1, no error line", Ended(1), 0, true},
        {"negative exit code", Ended(-1), 0, true},
        {"could not start", notStarted, 0, true},
        {"stopped by the user", stopped, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildFailed(c.result, c.errorLines), c.failed);
    }
}

TEST(UnseenBuildEnd, TheCaptionCarriesTheResult) {
    EXPECT_EQ(CaptionBehind(" IDE_QUELMAR ", true, 2), " IDE_QUELMAR  - エラー 2 件");
    EXPECT_EQ(CaptionBehind(" IDE_QUELMAR ", true, 0), " IDE_QUELMAR  - 失敗");
    EXPECT_EQ(CaptionBehind(" IDE_QUELMAR ", false, 0), " IDE_QUELMAR  - 成功");
}

}  // namespace
