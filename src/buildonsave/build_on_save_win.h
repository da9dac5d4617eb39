#pragma once
// メイク on save: with the option on, the registered files' folders are watched, and a write
// of a registered file starts the make command as a click would, once the writes have
// settled. A save during a build gives one more build after it, however many saves came; a
// save while a modal window of the program is open waits until it has closed. What builds
// write never starts one (see StartsBuild). A folder that cannot be watched is tried again
// every few seconds; meanwhile the status bar says that its saves build nothing.
#include <functional>
#include <string>
#include <vector>

#include "assembler/builds_and_tools_win.h"
#include "platform/folder_watch_win.h"
#include "platform/form_win.h"
#include "platform/window_timer_win.h"
#include "project/project.h"
#include "settings/settings.h"

class BuildOnSave {
public:
    // showStatus puts a text into the status bar's work panel.
    BuildOnSave(const Settings& settings, const Project& project, BuildsAndTools& buildsAndTools,
                std::function<void(const std::string&)> showStatus);

    // window: the main window, which receives the watch's reports.
    void Create(Form& window);
    // The watch follows the option and the project's files: called whenever either may have
    // changed (a project opened, emptied or saved, an entry registered or removed, the
    // settings dialog closed). A save not built yet is dropped with the project it was of.
    void Refresh();
    // A build or a tool has ended: a save that came meanwhile builds now.
    void OnRunEnded();

    // Editors write a file in several steps: the build waits this long after the last one.
    static constexpr unsigned kSettleMs = 300;
    // Files written until this long after a run ended may be the run's own.
    static constexpr unsigned kRunNearMs = 1000;
    // How often a folder that cannot be watched is tried again.
    static constexpr unsigned kRetryMs = 3000;

private:
    void OnWritten(const std::vector<std::string>& files);
    void OnChangesMissed(const std::string& folder);
    void OnFolderLost(const std::string& folder);
    void OnFolderWatched(const std::string& folder);
    void OnSettled();
    void ShowPaused();
    void ShowStatus(const std::string& text, bool paused);

    const Settings& settings_;
    const Project& project_;
    BuildsAndTools& buildsAndTools_;
    std::function<void(const std::string&)> showStatus_;
    Form* window_ = nullptr;
    FolderWatch watch_;
    WindowTimer settle_;
    WindowTimer retry_;
    WindowTimer runNear_;  // goes while a run that ended is near
    std::vector<std::string> files_;  // whose writing starts a build (none while the option is off)
    std::vector<std::string> sources_;
    std::vector<std::string> folders_;
    std::vector<std::string> lost_;  // folders that cannot be watched now
    std::string projectFile_, workFolder_;  // of the project the watch is for
    bool pending_ = false;     // a save came that has not been built yet
    bool afterRun_ = false;    // a run ended less than kRunNearMs ago
    bool pausedShown_ = false;  // the status bar says that a folder cannot be watched
};
