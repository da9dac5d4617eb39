#pragma once
// The end of a build that the user cannot see, because the window is behind another one (the
// editor's): a failed build flashes the taskbar button, and the caption carries the result
// until the window is activated.
#include <string>
#include <string_view>

#include "platform/run_result.h"

// A build failed when it could not start, its exit code was not 0, or it marked an error line.
// A stopped build is none of the user's surprises: it neither failed nor succeeded here.
bool BuildFailed(const RunResult& result, int errorLines);

// The caption while the window is behind: caption, then " - エラー N 件" when error lines were
// marked, " - 失敗" for a failure without any, or " - 成功".
std::string CaptionBehind(std::string_view caption, bool failed, int errorLines);
