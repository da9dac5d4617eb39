#pragma once
// The project menu's commands: new, open, save, the project folder in Explorer and the
// deletion of the folder's unneeded files; reading and writing the project file; and the
// project a folder beside the program's folder offers at start. What they change they change
// through the project's owner, which tells the lists and the status bar.
#include <string>
#include <vector>

#include "output/output_pane_win.h"
#include "platform/desktop.h"
#include "project/cleanup_notice.h"
#include "project/project_document.h"

// What reading a project file came to.
enum class LoadOutcome {
    Loaded,
    NoProject,   // missing, or no project file
    Unreadable,  // there, but it could not be read, or not as it is (names code page 932 cannot hold)
};

class ProjectCommands {
public:
    // openDialog is shared with the file lists.
    ProjectCommands(Desktop& desktop, ProjectDocument& document, OutputPane& output, FileDialogSetup& openDialog);

    void OnNew();
    void OnOpen();
    // Opens a project file as the open command does once the file is chosen; false, with the
    // refusal shown and nothing changed, when it is no project file.
    bool Open(const std::string& path);
    // Opens a project file as the program's start does: as Open, but without the notice of
    // success and with the output pane left as it is.
    LoadOutcome OpenAtStart(const std::string& path);
    // Asks for a file name and saves the project there; false when the dialog was cancelled.
    bool OnSave();
    // Before something replaces a changed project: asks whether to save it first. False when
    // the user called it off (キャンセル, or the save dialog cancelled): nothing may change then.
    bool SaveChangesFirst();
    void OnOpenFolder();
    void OnDeleteUnneededFiles();

    // Reads a project file into the lists; unless Loaded, a notice says why and nothing has
    // changed (a file that could not be read is named with the system's reason).
    LoadOutcome Load(const std::string& path);
    // Writes the lists to path (names only when the left Shift key is down and the user
    // agrees); raises the write error, leaving the old file as it was.
    void Save(const std::string& path);
    // The full path of a project in the folder "@PRJ00" beside programFolder; empty when there
    // is none.
    std::string ProjectBesideProgram(const std::string& programFolder) const;

    FileDialogSetup saveDialog;

private:
    // Deletes the matching files; those that stay are added to left.
    int DeleteFilesByMask(const std::string& folder, const std::string& mask, std::vector<FileLeft>& left);

    Desktop& desktop_;
    ProjectDocument& document_;
    const Project& project_;
    OutputPane& output_;
    FileDialogSetup& openDialog_;
};
