#include "project/project_document.h"

#include <utility>

#include "platform/paths.h"

bool ReplacesLists(ProjectChange change) {
    return change == ProjectChange::ListsLoaded || change == ProjectChange::Emptied;
}

bool NamesFile(ProjectChange change) {
    return change == ProjectChange::Opened || change == ProjectChange::Saved || change == ProjectChange::Emptied ||
           change == ProjectChange::Named;
}

bool JoinsRecentProjects(ProjectChange change) {
    return change == ProjectChange::Opened || change == ProjectChange::Saved;
}

void ProjectDocument::Listen(std::function<void(ProjectChange)> listener) { listeners_.push_back(std::move(listener)); }

void ProjectDocument::Tell(ProjectChange change) {
    for (const auto& listener : listeners_) listener(change);
}

void ProjectDocument::SetFile(const std::string& file) {
    project_.file = file;
    project_.workFolder = ExtractFileDir(file);
}

void ProjectDocument::ReplaceLists(const std::vector<std::string>& sources, const std::vector<std::string>& others) {
    project_.sources.Clear();
    for (const std::string& entry : sources) project_.sources.Add(entry);
    project_.others.Clear();
    for (const std::string& entry : others) project_.others.Add(entry);
    project_.changed = false;
    Tell(ProjectChange::ListsLoaded);
}

void ProjectDocument::Opened(const std::string& file) {
    SetFile(file);
    Tell(ProjectChange::Opened);
}

void ProjectDocument::Saved(const std::string& file) {
    SetFile(file);
    Tell(ProjectChange::Saved);
}

void ProjectDocument::Empty() {
    project_.sources.Clear();
    project_.others.Clear();
    project_.file.clear();
    project_.changed = false;
    Tell(ProjectChange::Emptied);
}

void ProjectDocument::Name(const std::string& file) {
    SetFile(file);
    Tell(ProjectChange::Named);
}

void ProjectDocument::FollowSource(const std::string& source) {
    project_.workFolder = ExtractFileDir(source);
    Tell(ProjectChange::FolderMoved);
}

const EntryList& ProjectDocument::Entries(ProjectList list) const {
    return list == ProjectList::Sources ? project_.sources : project_.others;
}

void ProjectDocument::MarkEdited() {
    project_.changed = true;
    Tell(ProjectChange::Edited);
}

AddResult ProjectDocument::AddEntry(ProjectList list, const std::string& path) {
    EntryList& entries = Edit(list);
    if (entries.Contains(path)) return AddResult::AlreadyThere;
    if (entries.Count() >= kMaxEntries) return AddResult::ListFull;
    entries.Add(path);
    MarkEdited();
    return AddResult::Added;
}

bool ProjectDocument::RemoveEntry(ProjectList list, int index) {
    EntryList& entries = Edit(list);
    if (index < 0 || index >= entries.Count()) return false;
    entries.Remove(index);
    MarkEdited();
    return true;
}

bool ProjectDocument::ExchangeEntries(ProjectList list, int source, int target) {
    if (!Edit(list).Exchange(source, target)) return false;
    MarkEdited();
    return true;
}
