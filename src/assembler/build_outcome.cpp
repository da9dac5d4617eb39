/*
 * Turns a finished run and the marks of its log into a verdict, then into short texts for the
 * user. OutcomeOf counts the marks first, because the verdict may rest on the number of errors. It
 * leaves summarised false, so a caller that wants the counts in the panel sets it before calling
 * WorkPanelText.
 */
#include "assembler/build_outcome.h"

#include "platform/paths.h"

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
    // Messages alone give an empty text; a single warning still writes both counts, with 0 errors.
    if (counts.errors == 0 && counts.warnings == 0) return {};
    return "エラー " + std::to_string(counts.errors) + " 件、警告 " + std::to_string(counts.warnings) + " 件";
}

BuildOutcome OutcomeOf(const RunResult& result, bool listing, int failure, const std::vector<ErrorMark>& marks,
                       bool productsFailed, const std::string& absentProduct) {
    BuildOutcome outcome;
    outcome.stopped = result.stopped;
    outcome.listing = listing;
    outcome.marks = CountMarks(marks);
    const bool exitFailed = result.exitCode && *result.exitCode != 0;
    const bool errorMarked = outcome.marks.errors > 0;
    const FailureRule rule = FailureRuleOf(failure);
    // With exit code 0 and one error mark, ExitCodeOnly passes while the other rules fail.
    const bool failedByRule = rule == FailureRule::ExitCodeOnly ? exitFailed
                              : rule == FailureRule::ErrorsOnly ? errorMarked
                                                                : exitFailed || errorMarked;
    const bool unmade = result.Started() && !result.stopped && !absentProduct.empty();
    // Not starting outweighs stopped; after a start, stopped masks every other cause.
    outcome.failed = !result.Started() || (!result.stopped && (failedByRule || productsFailed || unmade));
    // Errors or a product not put in place say why already.
    if (unmade && !failedByRule && !productsFailed) outcome.unmadeProduct = absentProduct;
    return outcome;
}

std::optional<std::string> WorkPanelText(const BuildOutcome& outcome) {
    // Without errors or warnings this is an empty string, which is distinct from nullopt.
    if (outcome.summarised) return MarkSummary(outcome.marks);
    // The panel is narrow: the file's name, without its folder.
    if (!outcome.unmadeProduct.empty()) return ExtractFileName(outcome.unmadeProduct) + " 未作成";
    return std::nullopt;
}

std::string CaptionBehind(std::string_view caption, bool failed, int errorLines) {
    std::string text(caption);
    // Marked errors take precedence over failed, even when it is false.
    if (errorLines > 0) return text + " - エラー " + std::to_string(errorLines) + " 件";
    return text + (failed ? " - 失敗" : " - 成功");
}
