#pragma once
// The runs of builds and of the user's tools, and the make panel atop the file column that
// starts them: the make button and the choice between an object file and a listing. A build
// runs the assembler on the project's source in the work folder, in the background, and
// shows its output in the output pane, error lines underlined; a tool runs the same way. While
// either runs, the make button and Esc stop it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assembler/build_outcome.h"
#include "assembler/build_plan.h"
#include "assembler/build_runner_win.h"
#include "assembler/firmware_report.h"
#include "assembler/line_reading.h"
#include "output/output_pane_win.h"
#include "platform/command_table.h"
#include "platform/controls_win.h"
#include "settings/window_layout.h"
#include "platform/desktop.h"
#include "project/project.h"
#include "settings/assembler_kind.h"
#include "settings/settings.h"

class BuildsAndTools {
public:
    // runner: where builds run and show their output (tools run there too). The make button
    // and the options are entered in commands: the button stops a run, the options wait.
    BuildsAndTools(Desktop& desktop, const Settings& settings, const Project& project, OutputPane& output,
                   BuildRunner& runner, CommandTable& commands);

    // Creates the make panel at the top of column; window is the main window.
    void Create(Control& column, Form& window);
    int PanelHeight() const { return panel.Height(); }
    // Gives the option captions the width they need at the window's DPI; the button and
    // the group widen with them. Again after a change of DPI.
    void FitCaptions();
    // The column width (96-DPI units) that shows the panel whole.
    int NeededColumnWidth() const { return kFileColumnWidth + captionRoom_; }

    // Starts a build, or stops the one that runs.
    void OnMake();
    // Why a build cannot start now (the notice OnMake would show), or empty.
    std::string Refusal() const;
    // What the last build was started with (empty before the first).
    const BuildPlan& LastPlan() const { return plan_; }
    // A build or a tool runs: its program has not ended yet.
    bool Running() const { return runner_.Running(); }
    // Ends the running build or tool at once: its program and what it started end, the output
    // so far is shown with a line that says so, and nothing is renamed. Nothing happens when
    // nothing runs.
    void Stop();
    // Esc stops a running build or tool; true when the key was taken.
    bool OnKey(const KeyEvent& key);
    // The options group names the assembler in use (after a change of the settings); its
    // caption's width is to be fitted again.
    void ShowAssemblerName();
    // Called when a build or a tool has started (true) and when it has ended (false); a
    // program that cannot start has ended at once (false alone).
    std::function<void(bool running)> onRunningChanged;
    // Called at the end of a build that succeeded: not stopped, not a listing, not failed by
    // its assembler's rule, its product there (see OutcomeOf) and readable as Intel HEX,
    // and all of it within the device.
    std::function<void()> onBuildSucceeded;
    // Called at the end of every build, stopped or not, with how it ended; also for a build
    // that did not run because an old product stayed.
    std::function<void(const BuildOutcome&)> onBuildEnded;

    // The place a line of the pane names, read by the rule of the assembler in use, with the
    // file a jump opens; for a line no run marked (a listing build's output, a help text).
    std::optional<ErrorMark> PlaceOnLine(const std::string& line) const;

    // Runs another program, a user's tool, as a build runs: in the background in folder, the
    // make button and Esc stopping it, its output after the lines the log holds, marked as
    // the assembler of kind marks its lines (a tool may be a second pass of it), and its exit
    // code after it. program is named when it cannot start.
    void RunProgram(const std::string& commandLine, const std::string& folder, const std::string& statusText,
                    const std::string& program, AssemblerKind kind);

    Panel panel;
    Button makeButton;
    GroupBox optionsGroup;
    RadioButton objectRadio;
    RadioButton listingRadio;

private:
    // How the end of a run is written after its output.
    struct RunEnd {
        std::string program;      // named when it cannot start
        bool exitCodeLine = false;
        std::string listingFile;  // shown after the output of a run that was not stopped
        bool marked = true;       // error lines underlined and the first selected
        bool renameObjToHex = false;  // the build's .obj becomes its .hex
        std::string errorFile;    // diagnostics the assembler wrote to a file, read after its output
        std::string product;      // the file the run must leave (empty: none)
        int failure = 0;          // the failure rule (AssemblerProfile::failure)
        bool productLine = true;  // a missing product is said in the pane
    };

    // Why no build can start without looking at its plan, or empty.
    std::string StartRefusal() const;
    // The lines of a run in folder as the assembler of kind writes them.
    LineReading ReadingIn(AssemblerKind kind, const std::string& folder) const;
    // The log marks the lines that follow as reading reads them; none without a recogniser.
    void MarkLines(LineReading reading);
    std::string OptionsCaption() const;
    // Runs a build or a tool; at its end the log is finished and shown, the pane takes the
    // focus with a beep, then after (if any) is called.
    void Run(const std::string& commandLine, const std::string& folder, const std::string& statusText, RunEnd end,
             BuildRunner::Ended after);
    void Finish(const RunResult& result, const RunEnd& end);
    // What a build does last: tell how it ended, and call on a successful build.
    void AfterBuild(const RunResult& result);
    void SetRunning(bool running);
    // A file the assembler wrote (a listing, its diagnostics) after its output; false when
    // it cannot be read.
    bool ShowFile(const std::string& file);
    // What the product of a build that went well tells of the firmware.
    FirmwareReport ReadFirmware(const RunEnd& end) const;

    Desktop& desktop_;
    const Settings& settings_;
    const Project& project_;
    OutputPane& output_;
    BuildRunner& runner_;
    int captionRoom_ = 0;  // 96-DPI units the captions need beyond the designed layout
    std::unique_ptr<ScaledFont> groupFont_;

    // How the log reads the lines of the run that printed them last (the log holds its
    // recogniser).
    LineReading reading_;
    // What the running build was started with.
    bool listing_ = false;
    std::string sourceFile_;  // the source as the assembler finds it
    BuildPlan plan_;
    std::string renameFailure_;  // why the last build's .obj could not become its .hex
    std::string absentProduct_;  // the product the last build did not leave
    bool summarised_ = false;
    FirmwareReport firmware_;  // of the last build's product (empty when it was not read)
};
