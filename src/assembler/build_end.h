#pragma once
// How a build ended, for what tells the user about it when the window is out of sight.
#include "platform/run_result.h"

struct BuildEnd {
    bool stopped = false;  // by the user, who needs no telling
    // It could not start, its exit code was not 0, it marked an error line, or its products
    // could not be put in place.
    bool failed = false;
    int errorLines = 0;  // error lines marked in its output (warnings and messages aside)
};

BuildEnd SummariseBuildEnd(const RunResult& result, int errorLines, bool productsFailed);
