#include "assembler/build_outcome.h"

MarkCounts CountMarks(const std::vector<ErrorMark>& marks) {
    MarkCounts counts;
    for (const ErrorMark& m : marks) {
        switch (m.place.severity) {
            case Severity::Error: ++counts.errors; break;
            case Severity::Warning: ++counts.warnings; break;
            case Severity::Message: ++counts.messages; break;
        }
    }
    return counts;
}

std::string MarkSummary(const MarkCounts& counts) {
    if (counts.errors == 0 && counts.warnings == 0) return {};
    return "エラー " + std::to_string(counts.errors) + " 件、警告 " + std::to_string(counts.warnings) + " 件";
}

BuildOutcome OutcomeOf(const RunResult& result, bool listing, int failure, const std::vector<ErrorMark>& marks,
                       bool productsFailed) {
    BuildOutcome outcome;
    outcome.stopped = result.stopped;
    outcome.listing = listing;
    outcome.marks = CountMarks(marks);
    const bool exitFailed = result.exitCode && *result.exitCode != 0;
    const bool errorMarked = outcome.marks.errors > 0;
    const bool failedByRule = failure == 1 ? exitFailed : failure == 2 ? errorMarked : exitFailed || errorMarked;
    outcome.failed = !result.Started() || (!result.stopped && (failedByRule || productsFailed));
    return outcome;
}
