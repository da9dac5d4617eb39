#include "buildonsave/build_on_save_win.h"

#include <algorithm>
#include <utility>

#include "buildonsave/registered_files.h"
#include "platform/modal_win.h"

BuildOnSave::BuildOnSave(const Settings& settings, const Project& project, MakeCommand& make,
                         std::function<void(const std::string&)> showStatus)
    : settings_(settings), project_(project), make_(make), showStatus_(std::move(showStatus)) {}

void BuildOnSave::Create(Form& window) {
    window_ = &window;
    watch_.Create(window);
    watch_.onWritten = [this](const std::vector<std::string>& files) { OnWritten(files); };
    watch_.onFolderLost = [this](const std::string& folder) { OnFolderLost(folder); };
}

void BuildOnSave::Refresh() {
    if (!window_) return;
    if (!settings_.buildOnSave) {
        files_.clear();
        folders_.clear();
        saidLost_.clear();
        pending_ = false;
        settle_.Stop();
        watch_.StopAll();
        return;
    }
    files_ = RegisteredFilePaths(project_.folder, project_.sources.Entries(), project_.others.Entries());
    folders_ = FoldersOf(files_);
    std::erase_if(saidLost_, [this](const std::string& folder) { return !IsOneOf(folders_, folder); });
    watch_.WatchFolders(folders_);
}

void BuildOnSave::OnWritten(const std::vector<std::string>& files) {
    const bool registered =
        std::any_of(files.begin(), files.end(), [this](const std::string& file) { return IsOneOf(files_, file); });
    if (!registered) return;
    pending_ = true;
    // Each further write starts the wait over.
    settle_.Start(window_->Handle(), kSettleMs, [this] { OnSettled(); });
}

void BuildOnSave::OnFolderLost(const std::string& folder) {
    if (!IsOneOf(folders_, folder) || IsOneOf(saidLost_, folder)) return;
    saidLost_.push_back(folder);
    // Said in passing, never with a box: the user may be typing in the editor.
    showStatus_(folder + " を監視できません");
}

void BuildOnSave::OnMakeIdle() {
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
    // A build or a tool runs: OnMakeIdle comes back here once it has ended.
    if (make_.Busy()) return;
    pending_ = false;
    make_.OnMake();
}
