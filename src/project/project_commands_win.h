#pragma once
// The project menu's commands: new, open, save, the project folder in Explorer and the
// deletion of the folder's unneeded files; reading and writing the project file; and the
// project a folder beside the program's folder offers at start.
#include <functional>
#include <string>

#include "filelists/file_lists_win.h"
#include "output/output_pane_win.h"
#include "platform/desktop.h"
#include "project/project.h"

class ProjectCommands {
public:
    // openDialog is shared with the file lists; showProjectFile puts the project file's path
    // into the status bar.
    ProjectCommands(Desktop& desktop, Project& project, FileLists& lists, OutputPane& output,
                    FileDialogSetup& openDialog, std::function<void(const std::string&)> showProjectFile);

    void OnNew();
    void OnOpen();
    // Opens a project file as the open command does once the file is chosen; false, with the
    // refusal shown and nothing changed, when it is no project file.
    bool Open(const std::string& path);
    // Asks for a file name and saves the project there.
    void OnSave();
    void OnOpenFolder();
    void OnDeleteUnneededFiles();

    // Reads a project file into the lists; false, with a notice and nothing changed, when it
    // is no project file.
    bool Load(const std::string& path);
    // Writes the lists to path (names only when the left Shift key is down and the user
    // agrees); raises the write error, leaving the old file as it was.
    void Save(const std::string& path);
    // A project in the folder "@PRJ00" beside programFolder; it becomes the project file.
    // The search also makes programFolder the current directory.
    bool FindBesideProgram(const std::string& programFolder);

    FileDialogSetup saveDialog;
    // The project file after it was opened or saved by a command.
    std::function<void(const std::string& path)> onOpenedOrSaved;

private:
    void SetProjectFile(const std::string& path);
    int DeleteFilesByMask(const std::string& folder, const std::string& mask);

    Desktop& desktop_;
    Project& project_;
    FileLists& lists_;
    OutputPane& output_;
    FileDialogSetup& openDialog_;
    std::function<void(const std::string&)> showProjectFile_;
};
