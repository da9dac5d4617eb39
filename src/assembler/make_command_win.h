#pragma once
// The make command atop the file column: the make button and the choice between an object
// file and a listing. A build runs the assembler on the project's source in the project
// folder and shows its output in the output pane, error lines underlined.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "output/output_pane_win.h"
#include "platform/controls_win.h"
#include "platform/desktop.h"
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

    void OnMake();
    // A build is under way: nothing may change the project meanwhile.
    bool Running() const { return false; }
    // Runs one assembler command line in folder and returns what it wrote (the capture
    // buffer's bytes); the pane gets a blank line first unless this is the first step of the
    // build, then the command line when it is to be echoed.
    std::string RunAssemblerStep(const std::string& commandLine, const std::string& folder, bool firstStep);
    // Shows text in the pane with its error lines underlined and the first one selected.
    void ShowWithErrorLinesMarked(const std::wstring& text);

    Panel panel;
    Button makeButton;
    GroupBox optionsGroup;
    RadioButton objectRadio;
    RadioButton listingRadio;

private:
    bool CheckAssembler();

    Desktop& desktop_;
    const Settings& settings_;
    const Project& project_;
    OutputPane& output_;
    std::function<void(const std::string&)> showStatus_;
    Form* window_ = nullptr;
    static constexpr int kColumnWidth = 131;
    int captionRoom_ = 0;  // 96-DPI units the captions need beyond the designed layout
    std::unique_ptr<ScaledFont> groupFont_;
};
