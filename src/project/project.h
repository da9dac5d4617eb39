#pragma once
// The open project: its file, its folder and the two lists of registered files. The parts
// read it; it is changed through its owner, ProjectDocument (project/project_document.h).
#include <string>

#include "project/entry_list.h"

struct Project {
    std::string file;    // the project file; empty before the first save
    // Where the assembler runs and the editor starts, and where bare entries live; also the
    // file dialogs' first folder.
    std::string folder;
    EntryList sources;   // the file to assemble (only the first one is built)
    EntryList others;    // other files the user edits
    bool changed = false;
};
