#include "buildonsave/build_on_save_win.h"

#include <algorithm>
#include <utility>

#include "buildonsave/build_own_files.h"
#include "buildonsave/registered_files.h"
#include "platform/ascii_case.h"
#include "platform/modal_win.h"
#include "platform/paths.h"

namespace {

constexpr const char* kStatusHead = "保存したらメイク：";

}  // namespace

BuildOnSave::BuildOnSave(const Settings& settings, const Project& project, BuildsAndTools& buildsAndTools,
                         std::function<void(const std::string&)> showStatus)
    : settings_(settings), project_(project), buildsAndTools_(buildsAndTools), showStatus_(std::move(showStatus)) {}

void BuildOnSave::Create(Form& window) {
    window_ = &window;
    watch_.Create(window);
    watch_.onWritten = [this](const std::vector<std::string>& files) { OnWritten(files); };
    watch_.onFolderLost = [this](const std::string& folder) { OnFolderLost(folder); };
    watch_.onFolderWatched = [this](const std::string& folder) { OnFolderWatched(folder); };
    watch_.onChangesMissed = [this](const std::string& folder) { OnChangesMissed(folder); };
}

void BuildOnSave::Refresh() {
    if (!window_) return;
    if (project_.file != projectFile_ || project_.workFolder != workFolder_) {
        projectFile_ = project_.file;
        workFolder_ = project_.workFolder;
        pending_ = false;
        settle_.Stop();
    }
    if (!settings_.buildOnSave) {
        files_.clear();
        sources_.clear();
        folders_.clear();
        pending_ = false;
        settle_.Stop();
    } else {
        files_ = RegisteredFilePaths(project_.workFolder, project_.sources.Entries(), project_.others.Entries());
        sources_ = RegisteredFilePaths(project_.workFolder, project_.sources.Entries(), {});
        folders_ = FoldersOf(files_);
    }
    std::erase_if(lost_, [this](const std::string& folder) { return !IsOneOf(folders_, folder); });
    ShowPaused();
    watch_.WatchFolders(folders_);
}

void BuildOnSave::OnWritten(const std::vector<std::string>& files) {
    std::vector<std::string> buildFiles =
        BuildOwnFiles(sources_.empty() ? std::string() : sources_.front(), buildsAndTools_.LastPlan());
    const SaveScene scene{files_, sources_, buildFiles, buildsAndTools_.Running() || afterRun_};
    const bool starts =
        std::any_of(files.begin(), files.end(), [&scene](const std::string& file) { return StartsBuild(file, scene); });
    if (!starts) return;
    pending_ = true;
    // Each further write starts the wait over.
    settle_.Start(window_->Handle(), kSettleMs, [this] { OnSettled(); });
}

void BuildOnSave::OnChangesMissed(const std::string& folder) {
    // Which files were written is not known: any of the folder's registered files may have been.
    std::vector<std::string> maybe;
    for (const std::string& file : files_)
        if (EqualsIgnoringAsciiCase(ExtractFileDir(file), folder)) maybe.push_back(file);
    if (!maybe.empty()) OnWritten(maybe);
}

void BuildOnSave::OnFolderLost(const std::string& folder) {
    if (!IsOneOf(folders_, folder)) return;
    if (!IsOneOf(lost_, folder)) lost_.push_back(folder);
    ShowPaused();
}

void BuildOnSave::OnFolderWatched(const std::string& folder) {
    std::erase_if(lost_, [&folder](const std::string& f) { return EqualsIgnoringAsciiCase(f, folder); });
    ShowPaused();
}

void BuildOnSave::ShowPaused() {
    if (lost_.empty()) {
        retry_.Stop();
        // Back: the text goes, unless something else has been said since.
        if (pausedShown_) ShowStatus("", false);
        return;
    }
    // Said in passing, never with a box: the user may be typing in the editor.
    ShowStatus(kStatusHead + lost_.front() + " を監視できません（再試行中）", true);
    retry_.Start(window_->Handle(), kRetryMs, [this] { watch_.WatchFolders(folders_); });
}

void BuildOnSave::ShowStatus(const std::string& text, bool paused) {
    showStatus_(text);
    pausedShown_ = paused;
}

void BuildOnSave::OnRunEnded() {
    // The end of a run has replaced what the status bar said.
    pausedShown_ = false;
    // A timer's tick waits for the messages before it: however long the end of the run holds
    // the window, the reports of what the run wrote are handled before this time is over.
    afterRun_ = true;
    runNear_.Start(window_->Handle(), kRunNearMs, [this] {
        runNear_.Stop();
        afterRun_ = false;
    });
    // Not at once: the end of a build may start the after-make tool, which goes first.
    if (pending_) settle_.Start(window_->Handle(), kSettleMs, [this] { OnSettled(); });
}

void BuildOnSave::OnSettled() {
    settle_.Stop();
    if (!pending_ || !settings_.buildOnSave) return;
    // A modal window (a notice, a question, a dialog) is open: the build waits until it has
    // closed, as a click would have to.
    if (ModalWindowOpen(window_->Handle())) {
        settle_.Start(window_->Handle(), kSettleMs, [this] { OnSettled(); });
        return;
    }
    // A build or a tool runs: OnRunEnded comes back here once it has ended.
    if (buildsAndTools_.Running()) return;
    pending_ = false;
    // A build that cannot start is said in passing, the output of the last one kept: a notice
    // would come up behind the editor the user saved in.
    if (const std::string refusal = buildsAndTools_.Refusal(); !refusal.empty()) {
        ShowStatus(kStatusHead + refusal, false);
        return;
    }
    buildsAndTools_.OnMake();
}
