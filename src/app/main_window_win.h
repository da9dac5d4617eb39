#pragma once
// The main window: the menu, the file column (make command and file lists), the output pane
// and the status bar, over one application state (the settings and the project). It reads
// the settings file at start and writes it at close.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/settings_at_close.h"
#include "assembler/build_runner_win.h"
#include "assembler/builds_and_tools_win.h"
#include "buildonsave/build_on_save_win.h"
#include "editor/editor_launcher.h"
#include "filelists/file_lists_win.h"
#include "output/output_pane_win.h"
#include "platform/command_table.h"
#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/menu_win.h"
#include "platform/window_timer_win.h"
#include "project/project.h"
#include "project/project_commands_win.h"
#include "project/project_document.h"
#include "settings/settings.h"
#include "assembler/assembler_choices_win.h"
#include "settings/settings_dialog_win.h"
#include "tools/tools_page_win.h"
#include "tools/user_tools_win.h"

class MainWindow {
public:
    // programFile: the program's own file; the help file lies beside it, and the settings
    // file too when that folder can be written (else it is kept for the user, see
    // settings/settings_location.h). startProject: the project file named at start (a full
    // path), opened instead of the remembered one; empty for none.
    MainWindow(Desktop& desktop, std::wstring programFile, std::string startProject = {});
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window (hidden), reads the settings and opens the remembered project. The
    // settings dialog waits for its first use.
    void Create();
    void Show();
    HWND Handle() const { return form.Handle(); }

private:
    // The window tests and the benchmark drive the parts and commands below as the user's
    // clicks would (tests/support/main_window_seam.h); the program itself needs no more than
    // the calls above.
    friend class MainWindowSeam;

    // The close sequence: the quit question, the project question, the settings written.
    void OnCloseQuery(bool& canClose);
    void OnShowSettings(SettingsDialog::Page page);
    // The settings menu's display commands: a dialog, and the choice stored.
    void OnChoosePaneFont();
    void OnChoosePaneBackColor();
    void OnChooseListFontSize();
    // Keeps the window usable when the user ends a move or resize.
    void EnforceMinimumSize();
    // The narrowest file column (96-DPI units) that shows its captions whole.
    int MinimumColumnWidth() const;

    // Reads the settings file into the settings and the window.
    void LoadSettings();

    // F4 and Shift+F4: the next or previous error line of the output pane, and the editor
    // opened at it; a beep when the pane has none.
    void StepToError(bool forward);
    // The editor at the place the output line at the caret reports; nothing for a line that
    // reports none.
    void OpenErrorAtCaret();
    // Files dropped from Explorer on the window.
    void OnFilesDropped(const FileDropEvent& drop);
    // A project file handed over by a second start of the program.
    void OnProjectHandedOver(const std::string& path);
    // The project menu's recent projects, by their place in the list.
    void OpenRecentProject(int index);
    // Writes the settings and the window's geometry in one all-or-nothing write; raises the
    // write error.
    void SaveSettings();

    const std::wstring programFile;
    const std::string programPath;  // programFile in code page 932
    SystemPath settingsPath;        // where the settings are written
    SystemPath settingsSource;      // where they are read: the same once written there

    Desktop& desktop;
    Settings settings;
    // The open project and its one owner: every change of its file, folder or entries goes
    // through it, and the lists, the status bar and the recent projects follow what it tells.
    // The parts read the project through project.
    ProjectDocument projectDocument;
    const Project& project;
    // The file dialog of the commands that open a file: the filter last chosen stays chosen.
    FileDialogSetup openDialog;
    // What each command of the window may do while a build or a tool runs: the parts enter
    // their commands as they make them; UpdateCommands applies it.
    CommandTable commandTable;

    Form form;
    Panel menuRule;
    StatusBar statusBar;
    Panel fileColumn;
    Splitter columnSplitter;

    OutputPane outputPane;
    BuildRunner buildRunner;
    BuildsAndTools buildsAndTools;
    FileLists fileLists;
    ProjectCommands projectCommands;
    // Builds when a registered file is saved (the option on the other settings page).
    BuildOnSave buildOnSave;
    SettingsDialog settingsDialog;
    // The assembler page's choices of assembler and of a custom one's ways.
    AssemblerChoices assemblerChoices;
    // The tools menu and the runs of the user's tools; their page of the settings dialog.
    UserTools userTools;
    ToolsPage toolsPage;
    // The settings dialog, its window created on first use: most starts never open it.
    SettingsDialog& CreatedSettingsDialog();

    Menu menuBar{Menu::MenuBar};

private:
    // A log-off or shutdown: may it go on (nothing is asked); then it ends, or is called off.
    bool OnQueryEndSession();
    void OnEndSession(bool ending);
    void OnQuit();
    // Keys that act anywhere in the window: each part is asked in turn; true when one took it.
    bool OnKeyPreview(const KeyEvent& key);
    // Every command as the command table has it for whether a build or a tool runs now:
    // those that would change what a build uses or where its output goes wait for its end.
    void UpdateCommands();
    // An item of menu that runs onClick, entered in the command table.
    void AddMenuCommand(Menu& menu, const std::string& caption, WhileRunning whileRunning,
                        std::function<void()> onClick);
    // Whether the close may write the settings: always, unless the file could not be read at
    // start (then only settings the user changed) or another program changed it since; then
    // only when asked (mayAsk) and agreed.
    bool MayWriteSettings(bool mayAsk);
    EditorLauncher editor;
    Menu projectMenu{Menu::Popup};

    void CreateMenus();
    void CreateControls();
    void OnProjectChanged(ProjectChange change);
    // A build ended while the window was behind another one: the caption says how, and a
    // failure flashes the taskbar button, until the window is activated or a later build
    // does not fail.
    void OnBuildEnded(const BuildOutcome& outcome);
    bool PreviewErrorKeys(const KeyEvent& key);
    void WireHabits();
    void OpenStartProject();
    void RememberProject(const std::string& path);
    void ShowRecentProjects();

    // The one way a choice of the user's becomes a setting: the parts hand back what was
    // chosen and the window stores it here, remembering that the settings changed.
    void EditSettings(const std::function<void(Settings&)>& edit);
    bool editingSettings_ = false;

    const std::string startProject_;
    bool settingsUnreadable_ = false;  // the settings file was there at start but could not be read
    bool settingsEdited_ = false;      // the user changed a setting since the start
    // The file the settings are written to, as it was when read (or last written).
    SettingsFileSnapshot settingsAtStart_;
    SettingsFileSnapshot SnapshotOfSettingsFile() const;
    // The remembered project, unreadable at start: remembered still until another project
    // (or none) is chosen.
    std::string heldProjectFile_;
    std::vector<int> recentCommands_;  // the recent projects' menu commands, one per place
    void FitCaptions();
    // Below the source list, what is not the list of other files (96-DPI units): the window's
    // frame, caption and menu bar, the status bar, the splitter, that list's caption and buttons.
    int HeightBelowSourcePanelButList() const;
    // The make group names the assembler the settings choose.
    void ShowAssemblerName();

    std::unique_ptr<ScaledFont> formFont_;
    // While the caption carries a build's result: until the window is in front.
    WindowTimer resultCaptionWatch_;
    bool flashing_ = false;  // the taskbar button flashes for a failed build
    static constexpr unsigned kCaptionWatchMs = 200;
};

// Status bar panels.
// The third, at the right end, holds what the last build's product told (StatusBar::SetEndPanelText).
enum StatusPanel { kWorkPanel = 0, kProjectPanel = 1 };
