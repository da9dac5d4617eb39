#pragma once
// Which written files start a build on save: only the registered ones (the source and the
// other files), never what the assembler writes beside them, so a build cannot start the next.
#include <string>
#include <string_view>
#include <vector>

// The registered files as the assembler and the editor find them: a bare or relative entry
// in the work folder. Entries that name no folder even so (no work folder) are left
// out: there is nothing to watch for them.
std::vector<std::string> RegisteredFilePaths(const std::string& workFolder, const std::vector<std::string>& sources,
                                             const std::vector<std::string>& others);

// The folders that hold files, each once (letter case aside), in the order they first come.
std::vector<std::string> FoldersOf(const std::vector<std::string>& files);

// Whether written is one of files, letter case aside as Windows compares names.
bool IsOneOf(const std::vector<std::string>& files, std::string_view written);
