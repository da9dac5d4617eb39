#pragma once
// Editors in use today, each with the start option and launch mode that send it to a line, and
// the places it is usually installed. The settings dialog offers them as a list that fills its
// fields; nothing of the list is stored. Texts are code page 932.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class EditorLaunchMode {
    Standard,  // the file name alone in double quotes
    Hidemaru,  // the same, and the line number one lower
    Mifes,     // the whole argument string in double quotes
};

// Where an editor's installer usually puts it, relative to one of these folders.
enum class InstallRoot {
    LocalAppData,     // %LOCALAPPDATA%: per-user installs
    ProgramFiles,     // %ProgramFiles%, and the same under %ProgramFiles(x86)%
    ProgramFilesX86,  // %ProgramFiles(x86)% only
};

struct InstallPlace {
    InstallRoot root;
    std::string_view relativePath;
};

struct EditorPreset {
    std::string_view name;          // as the list shows it
    std::string_view exeName;       // its App Paths registration; empty for the last entry
    std::string_view argsTemplate;  // %F file name, %L line number, %C column
    EditorLaunchMode mode;
    std::vector<InstallPlace> places;
    // The template the entry filled in before it gave the column too: still this editor.
    std::string_view formerTemplate = {};
};

// The list, in the order it is shown. The last entry, "その他", is no editor: it leaves the
// fields as they are.
const std::vector<EditorPreset>& EditorPresets();
std::size_t OtherEditorIndex();

// The entry whose template (or former template) and launch mode are exactly these, else the
// last one.
std::size_t PresetMatching(std::string_view argsTemplate, EditorLaunchMode mode);

// The entry's text in the list: its name, marked when the editor was found installed.
std::string PresetLabel(const EditorPreset& preset, bool found);

// The folders that install places are relative to, as this machine names them; an empty one
// is left out. programFiles may hold two folders: a 32-bit program also looks in the 64-bit one.
struct InstallFolders {
    std::string localAppData;
    std::vector<std::string> programFiles;
    std::string programFilesX86;
};

// The files where the editor may be installed, in the order to look, each once.
std::vector<std::string> InstallCandidates(const EditorPreset& preset, const InstallFolders& folders);

// An App Paths value as the path of the program: blanks around it and enclosing double quotes
// dropped. Empty unless it is a full path (a drive and a root, or a network name): a bare name
// would be looked for in whatever the current folder is.
std::string AppPathsProgram(std::string_view value);

// Asked before a found editor replaces a path the user has already typed; the caption and text.
std::string ReplaceEditorPathCaption();
std::string ReplaceEditorPathQuestion(const std::string& typed, const std::string& found);
