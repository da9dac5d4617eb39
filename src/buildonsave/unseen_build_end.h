#pragma once
// The end of a build that the user cannot see, because the window is behind another one (the
// editor's): the caption carries the result until the window is in front.
#include <string>
#include <string_view>

// The caption while the window is behind: caption, then " - エラー N 件" when error lines were
// marked, " - 失敗" for a failure without any, or " - 成功".
std::string CaptionBehind(std::string_view caption, bool failed, int errorLines);
