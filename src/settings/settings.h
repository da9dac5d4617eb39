#pragma once
// Everything the settings file keeps, as one plain value: read at start, edited by the
// settings dialog and the display commands, written at close. Texts are code page 932;
// colours are 0x00BBGGRR words.
#include <array>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/font_faces.h"
#include "platform/palette.h"

struct Settings {
    // The main window, in screen pixels.
    int windowTop = 0;
    int windowLeft = 0;
    int windowWidth = 600;
    int windowHeight = 380;
    int sourceListHeight = 20;  // the source list's own height, below its heading and buttons
    int fileColumnWidth = 131;  // the column of the make button and the two lists

    // The output pane's font (always fixed pitch) and background.
    FontChoice paneFont = DefaultPaneFont();
    unsigned paneBackColor = kDefaultPaneBack;
    int listFontSize = 9;             // points, both file lists

    std::string assemblerPath;
    std::string editorPath;
    std::string editorArgs = "%F";     // %F file name, %L line number
    bool hidemaruLineNumbers = false;  // the editor counts lines from 0
    bool quoteWholeEditorArgs = false; // the editor wants its whole argument string quoted
    bool renameObjToHex = true;
    bool echoAssemblerCommand = false;
    bool listFileNamesOnly = false;
    // A last line after each build says its exit code and how long it took: 1 on, 0 off,
    // -1 as the assembler in use has it (on for gpasm, which prints nothing on success).
    int showExitCode = -1;

    // Which assembler's ways the builds follow (AssemblerChoice): 0 from the assembler's file
    // name, 1 QUELMAR, 2 gpasm, 3 the custom one below.
    int assemblerChoice = 0;
    // The custom assembler: its arguments (%F the source, %B the source without its extension,
    // %D the project folder), those for a listing (empty: the same), the listing file it writes
    // (empty: none is shown), and the masks of its error lines.
    std::string customArgs = "%F";
    std::string customListArgs;
    std::string customListFile;
    struct StoredMask {
        std::string mask;
        int severity = 0;  // 0 error, 1 warning, 2 message
        bool operator==(const StoredMask&) const = default;
    };
    static constexpr int kMaxMasks = 8;
    std::array<StoredMask, kMaxMasks> customMasks;
    // The user's tools of the tools menu, in its order: a name, a program and its arguments
    // (%H the source's .hex, %F the source, %B the source without its extension, %D the
    // project folder, %P the project file). A slot with neither name nor program is none.
    struct StoredTool {
        std::string name;
        std::string command;
        std::string args;
        bool operator==(const StoredTool&) const = default;
    };
    static constexpr int kMaxTools = 8;
    std::array<StoredTool, kMaxTools> tools;
    // The tool that runs after each successful build, by its slot from 1; 0 for none.
    int afterMakeTool = 0;
    std::string projectFile;
    // The projects last opened or saved, newest first (the project menu lists them).
    std::vector<std::string> recentProjects;

    bool operator==(const Settings&) const = default;

    static FontChoice DefaultPaneFont() {
        FontChoice f;
        f.face = kFixedGothic;
        f.sizePoints = 10;
        f.color = kDefaultPaneText;
        f.pitch = 1;  // FIXED_PITCH
        return f;
    }
};
