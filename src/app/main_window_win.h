#pragma once
// The main window: the menu, the file column (make command and file lists), the output pane
// and the status bar, over one application state (the settings and the project). It reads
// the settings file at start and writes it at close.
#include <string>

#include "assembler/make_command_win.h"
#include "editor/editor_launcher.h"
#include "filelists/file_lists_win.h"
#include "output/output_pane_win.h"
#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "platform/menu_win.h"
#include "project/project.h"
#include "project/project_commands_win.h"
#include "settings/settings.h"
#include "settings/settings_dialog_win.h"

class MainWindow {
public:
    // programPath: the program's own file; the settings file and the help file lie beside it.
    MainWindow(Desktop& desktop, std::string programPath);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and the settings dialog (both hidden), reads the settings and opens
    // the remembered project.
    void Create();
    void Show();
    HWND Handle() const { return form.Handle(); }

    // The close sequence: the quit question, the project question, the settings written.
    void OnCloseQuery(bool& canClose);
    void OnQuit();
    void OnShowSettings(SettingsDialog::Page page);
    // Keys that act anywhere in the window: each part is asked in turn; true when one took it.
    bool OnKeyPreview(const KeyEvent& key);
    // While a build runs, the commands that would change what it uses or where its output
    // goes are unavailable.
    void AllowChanges(bool allowed);
    // Keeps the window usable when the user ends a move or resize.
    void EnforceMinimumSize();

    // Reads the settings file into the settings and the window.
    void LoadSettings();
    // Writes the settings and the window's geometry in one all-or-nothing write; raises the
    // write error.
    void SaveSettings();

    const std::string programPath;
    std::string settingsPath;  // beside the program

    Desktop& desktop;
    Settings settings;
    Project project;
    // The file dialog of the commands that open a file: the filter last chosen stays chosen.
    FileDialogSetup openDialog;

    Form form;
    Panel menuRule;
    StatusBar statusBar;
    Panel fileColumn;
    Splitter columnSplitter;

    OutputPane outputPane;
    MakeCommand makeCommand;
    FileLists fileLists;
    ProjectCommands projectCommands;
    EditorLauncher editor;
    SettingsDialog settingsDialog;

    Menu menuBar{Menu::MenuBar};

private:
    void CreateMenus();
    void CreateControls();
    void ShowProjectFile(const std::string& path);

    OwnedFont formFont_;
    int quitItem_ = 0;  // the one menu item a build leaves available
};

// Status bar panels.
enum StatusPanel { kWorkPanel = 0, kProjectPanel = 1 };
