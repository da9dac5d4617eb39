#pragma once
// Starting the user's own editor: at the file and line of an error line of the output, or on
// a registered file. The editor runs in the work folder, where bare names live.
#include <cstdint>
#include <string>

#include "platform/desktop.h"
#include "project/project.h"
#include "settings/settings.h"

class EditorLauncher {
public:
    EditorLauncher(Desktop& desktop, const Settings& settings, const Project& project)
        : desktop_(desktop), settings_(settings), project_(project) {}

    // Opens the file an output line named, at the line and column it reported (code page
    // 932; a relative name is taken in the work folder, where the assembler ran; column 0
    // for none). A negative line number does nothing.
    void OpenAt(const std::string& fileName, int32_t line, int32_t column);
    // Opens a registered entry; nothing for an empty one, but the editor must be set.
    void OpenEntry(const std::string& entry);

private:
    bool CheckEditor();
    // Starts the editor with args; when it cannot start, the notice names it and the reason.
    void Start(const std::string& args);

    Desktop& desktop_;
    const Settings& settings_;
    const Project& project_;
};
