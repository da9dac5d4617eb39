#include "assembler/build_end.h"

BuildEnd SummariseBuildEnd(const RunResult& result, int errorLines, bool productsFailed) {
    BuildEnd end;
    end.stopped = result.stopped;
    end.errorLines = errorLines;
    // A stopped build neither failed nor succeeded: the user ended it.
    end.failed = !result.stopped && (!result.Started() || (result.exitCode && *result.exitCode != 0) ||
                                     errorLines > 0 || productsFailed);
    return end;
}
