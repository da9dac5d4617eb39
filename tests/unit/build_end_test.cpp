#include "assembler/build_end.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

RunResult Ended(std::optional<int32_t> exitCode) {
    RunResult r;
    r.exitCode = exitCode;
    return r;
}

TEST(BuildEnd, AFailureIsAnErrorLineANonZeroExitCodeNoStartOrProductsNotInPlace) {
    RunResult notStarted;
    notStarted.startError = "見つかりません";
    RunResult stopped = Ended(std::nullopt);
    stopped.stopped = true;
    struct Case {
        const char* what;
        RunResult result;
        int errorLines;
        bool productsFailed;
        bool failed;
    };
    const Case cases[] = {
        {"exit code 0, no error line", Ended(0), 0, false, false},
        {"exit code unknown, no error line", Ended(std::nullopt), 0, false, false},
        {"exit code 0, an error line", Ended(0), 1, false, true},
        {"exit code 1, no error line", Ended(1), 0, false, true},
        {"negative exit code", Ended(-1), 0, false, true},
        {"the .obj did not become the .hex", Ended(0), 0, true, true},
        {"could not start", notStarted, 0, false, true},
        {"stopped by the user", stopped, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BuildEnd end = SummariseBuildEnd(c.result, c.errorLines, c.productsFailed);
        EXPECT_EQ(end.failed, c.failed);
        EXPECT_EQ(end.stopped, c.result.stopped);
        EXPECT_EQ(end.errorLines, c.errorLines);
    }
}

}  // namespace
