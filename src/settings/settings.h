#pragma once
// Everything the settings file keeps, as one plain value: read at start, edited by the
// settings dialog and the display commands, written at close. Texts are code page 932;
// colours are 0x00BBGGRR words.
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/font_faces.h"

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
    unsigned paneBackColor = 0x4000;  // dark green
    int listFontSize = 9;             // points, both file lists

    std::string assemblerPath;
    std::string editorPath;
    std::string editorArgs = "%F";     // %F file name, %L line number
    bool hidemaruLineNumbers = false;  // the editor counts lines from 0
    bool quoteWholeEditorArgs = false; // the editor wants its whole argument string quoted
    bool renameObjToHex = true;
    bool echoAssemblerCommand = false;
    bool listFileNamesOnly = false;
    // A last line after each build says its exit code and how long it took.
    bool showExitCode = false;
    std::string projectFile;
    // The projects last opened or saved, newest first (the project menu lists them).
    std::vector<std::string> recentProjects;

    static FontChoice DefaultPaneFont() {
        FontChoice f;
        f.face = kFixedGothic;
        f.sizePoints = 10;
        f.color = 0xFFFFFF;
        f.pitch = 1;  // FIXED_PITCH
        return f;
    }
};
