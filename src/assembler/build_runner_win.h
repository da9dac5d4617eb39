#pragma once
// Runs outside programs (the assembler, a user's tool) one at a time in the background, with
// their output kept in the build log and shown in the output pane while they run.
#include <functional>
#include <string>

#include "assembler/build_log.h"
#include "output/output_pane_win.h"
#include "platform/controls_win.h"
#include "platform/hidden_process_win.h"
#include "platform/run_result.h"
#include "platform/window_timer_win.h"

class BuildRunner {
public:
    // showStatus puts a text into the status bar's work panel and paints it at once.
    BuildRunner(OutputPane& output, std::function<void(const std::string&)> showStatus);

    // window: the main window, which receives the runs' messages.
    void Create(Form& window);

    // What the pane shows of builds and tools, with the marks of its lines.
    BuildLog& Log() { return log_; }
    const BuildLog& Log() const { return log_; }

    using Ended = std::function<void(const RunResult&)>;
    // Runs commandLine (code page 932) in folder; its output goes into the log. Lines the
    // log holds already are shown first. statusText stands in the work panel while it runs,
    // with the seconds since the start once one has passed. ended is called once, after the
    // last output is in the log: at once when the program cannot start, and for a run that
    // ends while a modal window of the program is open, once that has closed.
    void Start(const std::string& commandLine, const std::string& folder, const std::string& statusText,
               Ended ended);
    // A run has started and ended has not been called yet.
    bool Busy() const { return static_cast<bool>(ended_); }
    // Ends the run at once (the program and everything it started); ended is called before
    // this returns. Nothing happens when idle.
    void Stop();

    // Shows the whole log: with its marks underlined and the first of them selected (or the
    // caret at the end without any), or as plain text with the caret left alone.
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
    void ShowCompleteLines();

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
    std::size_t shown_ = 0;     // the log's text the pane shows, from its start
    bool showingLive_ = false;  // the pane got output while the run went on
    bool endWaiting_ = false;   // the run has ended; its end waits for a modal window
};
