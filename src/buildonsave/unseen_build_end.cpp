#include "buildonsave/unseen_build_end.h"

bool BuildFailed(const RunResult& result, int errorLines) {
    if (result.stopped) return false;
    return !result.Started() || (result.exitCode && *result.exitCode != 0) || errorLines > 0;
}

std::string CaptionBehind(std::string_view caption, bool failed, int errorLines) {
    std::string text(caption);
    if (errorLines > 0) return text + " - エラー " + std::to_string(errorLines) + " 件";
    return text + (failed ? " - 失敗" : " - 成功");
}
