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
#include "settings/window_layout.h"

// How grave an error line is: as an assembler's output line reports it, and as a mask of a
// profile says (stored as its number).
enum class Severity { Error = 0, Warning = 1, Message = 2 };
// What makes a build failed: an exit code other than 0 or an error line, the exit code alone,
// or an error line alone (for an assembler whose exit code says nothing).
enum class FailureRule { ExitCodeOrErrors = 0, ExitCodeOnly = 1, ErrorsOnly = 2 };

// The stored ints decoded, the one home of their numbers; a number no version wrote counts as
// the first choice. The ints are kept as stored, so that a file is written back as it was.
constexpr Severity SeverityOf(int stored) {
    return stored == 1 ? Severity::Warning : stored == 2 ? Severity::Message : Severity::Error;
}
constexpr FailureRule FailureRuleOf(int stored) {
    return stored == 1   ? FailureRule::ExitCodeOnly
           : stored == 2 ? FailureRule::ErrorsOnly
                         : FailureRule::ExitCodeOrErrors;
}

// How an assembler or compiler driver is run and read, as the assembler page's custom fields
// describe it: its arguments (%F the source, %B the source without its extension, %D the
// work folder, %V the device), those for a listing (empty: the same), the listing file it
// writes (empty: none is shown), a file of diagnostics it writes (read after its output), the
// arguments put before the others when a device is set, the masks of its error lines, what
// makes a build failed, and the file a build produces (the tools' %H; empty: none is
// expected, as custom profiles had it before they named one).
struct AssemblerProfile {
    std::string args = "%F";
    std::string listArgs;
    std::string listFile;
    std::string errorFile;
    std::string deviceArgs;
    std::string product = "%B.hex";
    struct StoredMask {
        std::string mask;
        int severity = 0;  // Severity, as stored: 0 error, 1 warning, 2 message
        bool operator==(const StoredMask&) const = default;
    };
    static constexpr int kMaxMasks = 8;
    std::array<StoredMask, kMaxMasks> masks;
    // FailureRule, as stored: 0 an exit code other than 0 or an error line, 1 the exit code
    // alone, 2 an error line alone.
    int failure = 0;
    bool operator==(const AssemblerProfile&) const = default;
};

struct Settings {
    // The main window, in screen pixels.
    int windowTop = 0;
    int windowLeft = 0;
    int windowWidth = kDefaultWindowWidth;
    int windowHeight = kDefaultWindowHeight;
    int sourceListHeight = 20;  // the source list's own height, below its heading and buttons
    int fileColumnWidth = kFileColumnWidth;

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
    // A write of a registered file starts a build, as a click on the make button would.
    bool buildOnSave = false;

    // Which assembler's ways the builds follow (AssemblerChoice): 0 from the assembler's file
    // name, 1 QUELMAR, 2 gpasm, 3 the custom one below, from 4 on the known toolchains in
    // their table's order (settings/toolchains.cpp): 4 MPASM, 5 pic-as, 6 XC8, 7 SDCC.
    int assemblerChoice = 0;
    // The device (such as PIC16F84A) for the %V of the arguments, as typed; empty: the source
    // names it. Read it through DeviceOf (settings/device_name.h).
    std::string device;
    // The user's own custom assembler. A known toolchain chosen on the assembler page runs by
    // its table entry's profile and leaves this one as it is.
    AssemblerProfile custom;
    // The user's tools of the tools menu, in its order: a name, a program and its arguments
    // (%H the build's product, %F the source, %B the source without its extension, %D the
    // work folder, %P the project file). A slot with neither name nor program is none.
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
