#pragma once
// Running a console program hidden, with its standard output and error captured: to its end,
// or in the background while the message loop goes on, with a way to stop it.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/run_result.h"

// A console program run hidden in the background: its output is collected on a thread of its own and
// handed over in chunks while it runs. The window named at the start gets a message when
// output is waiting (once, until it is taken) and when the run has ended; the program's exit
// code is waited for only briefly after its output has ended. The program and every process
// it starts belong to a job, so that Stop ends them all, and the program's end (even a crash)
// ends any that are still running then.
class BackgroundProcess {
public:
    // The messages' LPARAM.
    enum Event : LPARAM { OutputWaiting = 0, Ended = 1 };

    BackgroundProcess();
    ~BackgroundProcess();  // stops a run still going
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // Starts commandLine (code page 932) hidden in its own console, in folder (the current
    // one when empty), with standard output and error into one pipe and an input that is at
    // its end at once; what it writes is collected until it closes the pipe, as a
    // zero-terminated buffer of bufferSize bytes holds it (see CaptureOutput);
    // what follows is read and counted (RunResult::outputNotShown). A blank-holding
    // program path must be quoted in the command line; it is then also named as the program,
    // so C:\Program.exe never runs for it. Posts message to notify (when given) with the
    // run's number as WPARAM and the event as LPARAM. False when the program could not be
    // started: then startError holds the system's reason, nothing runs and no message comes.
    bool Start(const std::string& commandLine, const std::string& folder, uint32_t bufferSize, HWND notify,
               UINT message, std::string& startError);
    // A run was started and not yet finished.
    bool Running() const { return run_ != nullptr; }
    // The number of the current run (its messages carry it), 0 when none runs.
    WPARAM RunNumber() const;
    // The bytes collected since the last call.
    std::string TakeOutput();
    // Ends the program and every process it started, and the collecting, at once, and waits
    // for the collecting to end: TakeOutput then gives the rest collected before the stop.
    void Stop();
    // Waits for the run's end (at once after its Ended message or Stop) and returns how it
    // ended; the run is over. Processes that ended their output but still run after a normal
    // end are left to finish their work.
    RunResult Finish();

private:
    struct Run;
    std::unique_ptr<Run> run_;
};
