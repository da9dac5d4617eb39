#pragma once
// The make command atop the file column: the make button and the choice between an object
// file and a listing. A build runs the assembler on the project's source in the project
// folder, in the background, and shows its output in the output pane, error lines
// underlined. While it runs, the make button stops it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "output/output_pane_win.h"
#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "platform/hidden_process_win.h"
#include "project/project.h"
#include "settings/settings.h"

class MakeCommand {
public:
    // showStatus puts a text into the status bar's work panel and paints it at once.
    MakeCommand(Desktop& desktop, const Settings& settings, const Project& project, OutputPane& output,
                std::function<void(const std::string&)> showStatus);

    // Creates the make panel at the top of column; window is the main window.
    void Create(Control& column, Form& window);
    int PanelHeight() const { return panel.Height(); }
    // Gives the option captions the width they need at the window's DPI; the button and
    // the group widen with them. Again after a change of DPI.
    void FitCaptions();
    // The column width (96-DPI units) that shows the panel whole.
    int NeededColumnWidth() const { return kColumnWidth + captionRoom_; }

    // Starts a build, or stops the one that runs.
    void OnMake();
    // A build runs: the assembler has not ended yet.
    bool Busy() const { return process_.Running(); }
    // Ends the running build at once: the assembler and what it started end, the output so far
    // is shown with a line that says so, and nothing is renamed. Nothing happens when idle.
    void Stop();
    // Esc stops a running build; true when the key was taken.
    bool OnKey(const KeyEvent& key);
    // Called when a build starts (true) and when it has ended (false).
    std::function<void(bool busy)> onBusyChanged;

    // What a step of a build hands on: the bytes the assembler wrote (the capture buffer's),
    // and whether the build was stopped.
    using StepEnded = std::function<void(const std::string& captured, bool stopped)>;
    // Starts one assembler command line in folder; ended gets its output once it has ended
    // (at once when it cannot start). The pane gets a blank line first unless this is the
    // first step of the build, then the command line when it is to be echoed.
    void RunAssemblerStep(const std::string& commandLine, const std::string& folder, bool firstStep,
                          StepEnded ended);
    // Shows text in the pane with its error lines underlined and the first one selected.
    void ShowWithErrorLinesMarked(const std::wstring& text);

    Panel panel;
    Button makeButton;
    GroupBox optionsGroup;
    RadioButton objectRadio;
    RadioButton listingRadio;

private:
    bool CheckAssembler();
    void EndStep(bool stopped);
    void FinishBuild(const std::string& captured, bool stopped);
    void SetBusy(bool busy);

    Desktop& desktop_;
    const Settings& settings_;
    const Project& project_;
    OutputPane& output_;
    std::function<void(const std::string&)> showStatus_;
    Form* window_ = nullptr;
    static constexpr int kColumnWidth = 131;
    int captionRoom_ = 0;  // 96-DPI units the captions need beyond the designed layout
    std::unique_ptr<ScaledFont> groupFont_;

    BackgroundProcess process_;
    StepEnded stepEnded_;
    // What the running build was started with.
    bool listing_ = false;
    std::string sourceFile_;  // the source as the assembler finds it
};
