#pragma once
// Files of one folder, and the few file operations the commands need. Paths are code page 932.
#include <string>
#include <vector>

struct FoundFile {
    std::wstring path;  // as the system gave it: a name outside code page 932 stays reachable
    bool hidden = false;
    bool system = false;
};

// The plain files (no folders) of folder that match mask ("*.bak"). A search for "*.ext" also
// matches through the 8.3 short name (x.bak1 as X~1.BAK); such a file is left out, so that
// only files whose own name ends in the extension are found.
std::vector<FoundFile> FindFilesByMask(const std::string& folder, const std::string& mask);
// Empty when the file was deleted, else the system's reason.
std::string DeleteFoundFile(const FoundFile& file);
// The file's full path with "." and ".." resolved; empty when it cannot be formed.
std::string FullPathOf(const FoundFile& file);

// Deletes path when it names a file (not a folder). The system's reason when the file stays
// (held open, read-only); empty when it is gone or was never there.
std::string DeleteFileIfPresent(const std::string& path);
// Renames from to to when from names a file (an existing to is not replaced). The system's
// reason when from is there and could not be renamed; empty otherwise.
std::string RenameFileIfPresent(const std::string& from, const std::string& to);
// Whether path names a folder.
bool FolderExists(const std::string& path);
