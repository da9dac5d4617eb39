#pragma once
// How a build ended, as the status bar and whoever else tells the user sum it up: the marks
// of its log counted by severity, and whether it failed by its assembler's rule.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/build_log.h"
#include "platform/run_result.h"

struct MarkCounts {
    int errors = 0;
    int warnings = 0;
    int messages = 0;
};
MarkCounts CountMarks(const std::vector<ErrorMark>& marks);

// "エラー 2 件、警告 1 件", or empty when there are neither errors nor warnings.
std::string MarkSummary(const MarkCounts& counts);

struct BuildOutcome {
    bool stopped = false;  // the user stopped it (it neither failed nor succeeded)
    bool failed = false;   // it could not start, or failed by its assembler's rule
    bool listing = false;  // a listing build, whose output is not searched for marks
    MarkCounts marks;
    // The work panel sums the marks up: for every assembler but QUELMAR, whose builds leave
    // it empty as they always did.
    bool summarised = false;
    // The product that is missing after a build that went well by its assembler's rule (and
    // so failed for want of it); empty otherwise.
    std::string unmadeProduct;
    // What the product tells of the firmware, for the status bar's memory panel: its summary
    // (QUELMAR: with all the rest, its pane holding its output alone); empty when there is
    // nothing to tell.
    std::string firmwareText;
    // The product lies partly outside its device: the tool after the make does not run.
    bool toolHeld = false;
};

// failure: AssemblerProfile::failure, the FailureRule as stored (FailureRuleOf decodes it).
// An exit code that could not be known counts as 0.
// productsFailed: its products could not be put in place (an old one stayed, the .obj did not
// become the .hex), which fails any build but a stopped one. absentProduct: the product the
// build was to leave and did not (empty when it is there or none is expected), which fails it
// too.
BuildOutcome OutcomeOf(const RunResult& result, bool listing, int failure, const std::vector<ErrorMark>& marks,
                       bool productsFailed = false, const std::string& absentProduct = {});

// What the status bar's work panel says after a build: the marks summed up, or for a build
// that does not sum them up, the product it did not make; nothing to say (the panel stays
// as the build left it) otherwise.
std::optional<std::string> WorkPanelText(const BuildOutcome& outcome);

// The main window's caption while it is behind another window (the editor's) when a build
// ends, until it is in front: caption, then " - エラー N 件" when error lines were marked,
// " - 失敗" for a failure without any, or " - 成功".
std::string CaptionBehind(std::string_view caption, bool failed, int errorLines);
