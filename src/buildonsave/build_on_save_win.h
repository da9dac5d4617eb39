#pragma once
// メイク on save: with the option on, the registered files' folders are watched, and a write
// of a registered file starts the make command as a click would, once the writes have
// settled. A save during a build gives one more build after it, however many saves came; a
// save while a modal window of the program is open waits until it has closed.
#include <functional>
#include <string>
#include <vector>

#include "assembler/make_command_win.h"
#include "platform/folder_watch_win.h"
#include "platform/form_win.h"
#include "platform/window_timer_win.h"
#include "project/project.h"
#include "settings/settings.h"

class BuildOnSave {
public:
    // showStatus puts a text into the status bar's work panel.
    BuildOnSave(const Settings& settings, const Project& project, MakeCommand& make,
                std::function<void(const std::string&)> showStatus);

    // window: the main window, which receives the watch's reports.
    void Create(Form& window);
    // The watch follows the option and the project's files: called whenever either may have
    // changed (a project opened, emptied or saved, an entry registered or removed, the
    // settings dialog closed).
    void Refresh();
    // The make command has nothing running any more: a save that came meanwhile builds now.
    void OnMakeIdle();

    // Editors write a file in several steps: the build waits this long after the last one.
    static constexpr unsigned kSettleMs = 300;

private:
    void OnWritten(const std::vector<std::string>& files);
    void OnFolderLost(const std::string& folder);
    void OnSettled();

    const Settings& settings_;
    const Project& project_;
    MakeCommand& make_;
    std::function<void(const std::string&)> showStatus_;
    Form* window_ = nullptr;
    FolderWatch watch_;
    WindowTimer settle_;
    std::vector<std::string> files_;  // whose writing starts a build (none while the option is off)
    std::vector<std::string> folders_;
    // Folders said to be unwatchable: said once, until the project no longer needs them.
    std::vector<std::string> saidLost_;
    bool pending_ = false;  // a save came that has not been built yet
};
