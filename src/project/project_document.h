#pragma once
// The one owner of the open project. Whatever names another project file, moves the project
// folder or replaces the lists as a whole goes through here, and every such change is told to
// those who show the project: the lists, the status bar and the recent projects. The parts
// read the project as they please; the entries change only through the entry operations here,
// which keep the lists' rules (no repeats, no more than the project file keeps) and mark the project changed.
#include <functional>
#include <string>
#include <vector>

#include "project/project.h"
#include "project/project_format.h"

enum class ProjectChange {
    ListsLoaded,  // the lists were read from a project file; Opened follows when it is opened
    Opened,       // a project file that was read is the project's file now
    Saved,        // the project was saved, and the saved file is the project's file now
    Emptied,      // a new project: no entries and no file; the folder stays where it was
    Named,        // the file the program started with, named although it could not be read
    FolderMoved,  // a source registered from another folder: the assembler and the editor work there
    Edited,       // an entry was added, removed or exchanged with another
};

enum class ProjectList { Sources, Others };

enum class AddResult {
    Added,
    AlreadyThere,  // an equal entry is in the list
    ListFull,      // the list holds as many as the project file keeps (kMaxEntries)
};

// Every entry of both lists is another now.
bool ReplacesLists(ProjectChange change);
// The project file is another now (or none).
bool NamesFile(ProjectChange change);
// The project file was opened or saved, which makes it one of the recent projects.
bool JoinsRecentProjects(ProjectChange change);

class ProjectDocument {
public:
    ProjectDocument() = default;
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    const Project& State() const { return project_; }
    const EntryList& Entries(ProjectList list) const;

    // Listeners are told in the order they came, after the project has changed.
    void Listen(std::function<void(ProjectChange)> listener);

    // Both lists replaced by these entries, each list without repeats (an entry equal to an
    // earlier one of its list is dropped in silence); the project counts as unchanged.
    void ReplaceLists(const std::vector<std::string>& sources, const std::vector<std::string>& others);
    // file, read or written, is the project's file, and its folder the work folder.
    void Opened(const std::string& file);
    void Saved(const std::string& file);
    // A new project: both lists empty, no file, unchanged; the folder stays.
    void Empty();
    // file is the project's file (its folder the work folder) although it was not read.
    void Name(const std::string& file);
    // The work folder becomes the folder of a newly registered source.
    void FollowSource(const std::string& source);

    // The entry operations; each one that changes the list marks the project changed and
    // tells Edited.
    // Adds path at the end of the list unless an equal entry is there or the list is full.
    AddResult AddEntry(ProjectList list, const std::string& path);
    // Removes the entry at index; false, with nothing changed, for an index out of range.
    bool RemoveEntry(ProjectList list, int index);
    // Swaps two entries; false, with nothing changed, for the same index or one out of range.
    bool ExchangeEntries(ProjectList list, int source, int target);
    // The project was written as it stands: it counts as unchanged.
    void MarkSaved() { project_.changed = false; }

private:
    void SetFile(const std::string& file);
    EntryList& Edit(ProjectList list) { return list == ProjectList::Sources ? project_.sources : project_.others; }
    void MarkEdited();
    void Tell(ProjectChange change);

    Project project_;
    std::vector<std::function<void(ProjectChange)>> listeners_;
};
