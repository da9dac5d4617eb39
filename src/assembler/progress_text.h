#pragma once
// What status panel 0 shows while the output's lines are checked for errors.
#include <string>

// " %5d 行判定中" (code page 932).
std::string ProgressText(int lineNumber);
