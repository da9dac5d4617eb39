#pragma once
// The open project: its file, its work folder and the two lists of registered files. The parts
// read it; it is changed through its owner, ProjectDocument (project/project_document.h).
#include <string>

#include "project/entry_list.h"
#include "platform/paths.h"

struct Project {
    std::string file;    // the project file; empty before the first save
    // The work folder: where the assembler, the tools and the editor run, and where bare
    // entries live; also the file dialogs' first folder. The project file's folder when one is
    // opened or saved, but a source registered from elsewhere moves it there (see
    // ProjectFolder for the other).
    std::string workFolder;
    EntryList sources;   // the file to assemble (only the first one is built)
    EntryList others;    // other files the user edits
    bool changed = false;
};

// The project folder: the project file's folder, which the project menu opens in Explorer
// and cleans up; empty before the first save. Not always the work folder.
inline std::string ProjectFolder(const Project& project) { return ExtractFileDir(project.file); }
