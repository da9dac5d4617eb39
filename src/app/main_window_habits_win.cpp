// The main window's habits from other editors and build front ends: F4 to the next error,
// files dropped from Explorer, a project handed over by a second start, recent projects.
#include "app/main_window_win.h"

#include "filelists/drop_rules.h"
#include "platform/file_io.h"
#include "platform/hand_over_win.h"
#include "platform/menu_caption.h"
#include "platform/paths.h"
#include "platform/process_environment_win.h"
#include "settings/recent_projects.h"

namespace {

// The first item of the recent projects in the project menu: after new, open and save.
constexpr int kFirstRecentItem = 3;

}  // namespace

void MainWindow::WireHabits() {
    outputPane.onStepToError = [this](bool forward) { StepToError(forward); };
    form.AcceptFileDrops([this](const FileDropEvent& drop) { OnFilesDropped(drop); });
    // A project handed over during a build waits until the build has ended.
    AcceptHandedTexts(
        form, [this](const std::string& path) { OnProjectHandedOver(path); },
        [this] { return !buildsAndTools.Running(); });
}

bool MainWindow::PreviewErrorKeys(const KeyEvent& key) {
    if (key.virtualKey == VK_F4 && !key.control && !key.alt) {
        StepToError(!key.shift);
        return true;
    }
    if (key.virtualKey == VK_RETURN && !key.shift && !key.control && !key.alt &&
        key.target == outputPane.pane.Handle()) {
        OpenErrorAtCaret();
        return true;
    }
    return false;
}

void MainWindow::StepToError(bool forward) {
    const ErrorMark* mark = buildRunner.Log().NextMark(outputPane.SelectionStart(), forward);
    if (!mark) {
        desktop.Beep();
        return;
    }
    outputPane.SelectLine(mark->paneStart, mark->length);
    editor.OpenAt(mark->file, mark->place.line, mark->place.column);
}

void MainWindow::OpenErrorAtCaret() {
    if (const ErrorMark* mark = buildRunner.Log().MarkAt(outputPane.SelectionStart())) {
        editor.OpenAt(mark->file, mark->place.line, mark->place.column);
        return;
    }
    // The marks are the quick way; a line that holds an error line unmarked (a listing build's
    // output, a help text) still opens the editor, as the rule reads it.
    if (const std::optional<ErrorMark> place =
            buildsAndTools.PlaceOnLine(outputPane.LineText(outputPane.LineOfSelectionStart())))
        editor.OpenAt(place->file, place->place.line, place->place.column);
}

void MainWindow::OnFilesDropped(const FileDropEvent& drop) {
    if (buildsAndTools.Running()) {
        desktop.Beep();
        return;
    }
    if (IsProjectDrop(drop.files)) {
        if (projectCommands.SaveChangesFirst()) projectCommands.Open(drop.files.front().path);
        return;
    }
    const std::string refused = RefusedNamesNotice(drop.files);
    if (!refused.empty()) desktop.Notice(refused);
    FileLists::View* view = fileLists.ViewHolding(drop.target);
    if (!view) {
        if (refused.empty()) desktop.Beep();  // dropped beside the lists: nothing to register there
        return;
    }
    fileLists.RegisterFiles(*view, RegistrableNames(drop.files));
}

void MainWindow::OnProjectHandedOver(const std::string& path) {
    form.BringToFront();
    if (projectCommands.SaveChangesFirst()) projectCommands.Open(path);
}

void MainWindow::OpenStartProject() {
    // A project named on the command line is opened instead of the remembered one, unless it
    // cannot be read.
    if (startProject_.empty() || projectCommands.OpenAtStart(startProject_) != LoadOutcome::Loaded) {
        std::string remembered = settings.projectFile;
        if (remembered.empty()) {
            const std::string programFolder = ExtractFileDir(programPath);
            // The current folder is only where a file dialog without a folder of its own opens
            // (the commands use full paths): the program's folder until a project gives its own.
            SetCurrentFolder(programFolder);
            remembered = projectCommands.ProjectBesideProgram(programFolder);
        }
        // A remembered project that is missing or no project stays the project's file, with
        // empty lists. One that is there but could not be read does not: a save would replace
        // what nobody has seen.
        const LoadOutcome outcome =
            remembered.empty() ? LoadOutcome::NoProject : projectCommands.OpenAtStart(remembered);
        if (outcome != LoadOutcome::Loaded)
            projectDocument.Name(outcome == LoadOutcome::Unreadable ? std::string() : remembered);
        // Held for a moment by another program (a sync tool, a virus scanner), it is still the
        // project to open at the next start.
        if (outcome == LoadOutcome::Unreadable && remembered == settings.projectFile) heldProjectFile_ = remembered;
    }
    // The project's folder is where a user would look first; commands never depend on it. The
    // project's file dialogs move it to the folder of the file picked (they have no
    // OFN_NOCHANGEDIR), the settings dialog's browse buttons bring it back.
    SetCurrentFolder(project.workFolder);
}

void MainWindow::OpenRecentProject(int index) {
    if (index < 0 || index >= static_cast<int>(settings.recentProjects.size())) return;
    const std::string path = settings.recentProjects[static_cast<std::size_t>(index)];
    if (!projectCommands.SaveChangesFirst()) return;
    if (projectCommands.Open(path) || FileExists(path)) return;
    ForgetRecentProject(settings.recentProjects, path);
    ShowRecentProjects();
}

void MainWindow::RememberProject(const std::string& path) {
    RememberRecentProject(settings.recentProjects, path);
    ShowRecentProjects();
}

void MainWindow::ShowRecentProjects() {
    for (int command : recentCommands_) projectMenu.RemoveItem(command);
    const std::vector<std::string>& recent = settings.recentProjects;
    for (std::size_t i = 0; i < recent.size() && i < recentCommands_.size(); ++i)
        projectMenu.InsertItem(kFirstRecentItem + static_cast<int>(i), recentCommands_[i],
                               NumberedMenuCaption(static_cast<int>(i) + 1, recent[i]));
    UpdateCommands();
}
