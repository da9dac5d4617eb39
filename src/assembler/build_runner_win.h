#pragma once
// Runs outside programs (the assembler, a user's tool) one at a time in the background, with
// their output kept in the build log and shown in the output pane while they run. The runner
// is the log's one writer: BuildsAndTools and UserTools hand it their own lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/build_log.h"
#include "output/output_pane_win.h"
#include "platform/controls_win.h"
#include "platform/background_process_win.h"
#include "platform/run_result.h"
#include "platform/window_timer_win.h"

class BuildRunner {
public:
    // showStatus puts a text into the status bar's work panel and paints it at once.
    BuildRunner(OutputPane& output, std::function<void(const std::string&)> showStatus);

    // window: the main window, which receives the runs' messages.
    void Create(Form& window);

    // What the pane shows of builds and tools, with the marks of its lines.
    const BuildLog& Log() const { return log_; }

    // A new text: the log and the pane are emptied, the pane painted empty at once.
    void BeginRun();
    // The pane's text was replaced by something else (the help, an opened project): what the
    // log knew of its lines is no longer true.
    void Forget();
    // The recognisers of the lines that follow (not owned); none for a listing.
    void SetRecognisers(std::vector<const LineRecogniser*> recognisers, BuildLog::FileFinder findFile = {}) {
        log_.SetRecognisers(std::move(recognisers), std::move(findFile));
    }
    // A line of the program's own, before a run's output (see BuildLog::AddLine).
    void AddLine(std::string_view cp932) { log_.AddLine(cp932); }

    using Ended = std::function<void(const RunResult&)>;
    // Runs commandLine (code page 932) in folder; its output goes into the log. Lines the
    // log holds already are shown first. statusText stands in the work panel while it runs,
    // with the seconds since the start once one has passed. ended is called once, after the
    // last output is in the log: at once when the program cannot start, and for a run that
    // ends while a modal window of the program is open, once that has closed. It ends the
    // text with the lines below and ShowLog.
    void Start(const std::string& commandLine, const std::string& folder, const std::string& statusText,
               Ended ended);
    // A run has started and ended has not been called yet.
    bool Running() const { return static_cast<bool>(ended_); }
    // Ends the run at once (the program and everything it started); ended is called before
    // this returns. Nothing happens when idle.
    void Stop();

    // Lines after a run's output (see BuildLog::AddLastLine and AddFileText).
    void AddLastLine(std::string_view cp932) { log_.AddLastLine(cp932); }
    void AddFileText(std::string_view bytes) { log_.AddFileText(bytes); }
    // Shows the rest of the log: with its marks underlined and the first of them selected
    // (or the caret at the end without any), or as plain text with the caret left alone.
    void ShowLog(bool marked);

    // The first run that ended within this long is shown once, at its end: a short build
    // never fills the pane twice.
    static constexpr unsigned kQuietMs = 500;
    // While it runs, the pane gets its output in batches this far apart.
    static constexpr unsigned kBatchMs = 250;

private:
    // The output collected so far into the log; at the end, with the progress of the lines'
    // examination in the work panel.
    void TakeOutput(bool atEnd = false);
    void OnTick();
    void OnEnded(bool stopped);
    // Adds the log's text from what the pane shows up to `to` (paneTo in the pane's
    // positions), its marks underlined.
    void ShowUpTo(std::size_t to, long paneTo);

    OutputPane& output_;
    std::function<void(const std::string&)> showStatus_;
    Form* window_ = nullptr;
    BackgroundProcess process_;
    WindowTimer ticker_;
    BuildLog log_;
    Ended ended_;
    std::string statusText_;
    unsigned long startTick_ = 0;
    int secondsShown_ = 0;
    std::size_t shown_ = 0;      // the log's text the pane shows, from its start
    long shownPane_ = 0;         // the same in the pane's positions
    std::size_t marksShown_ = 0; // the log's marks the pane shows
    bool endWaiting_ = false;    // the run has ended; its end waits for a modal window
};
