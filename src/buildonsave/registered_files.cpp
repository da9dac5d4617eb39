#include "buildonsave/registered_files.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/paths.h"

std::vector<std::string> RegisteredFilePaths(const std::string& workFolder, const std::vector<std::string>& sources,
                                             const std::vector<std::string>& others) {
    std::vector<std::string> files;
    for (const std::vector<std::string>* list : {&sources, &others}) {
        for (const std::string& entry : *list) {
            std::string file = PathInFolder(workFolder, entry);
            if (!ExtractFileDir(file).empty()) files.push_back(std::move(file));
        }
    }
    return files;
}

std::vector<std::string> FoldersOf(const std::vector<std::string>& files) {
    std::vector<std::string> folders;
    for (const std::string& file : files) {
        std::string folder = ExtractFileDir(file);
        if (!IsOneOf(folders, folder)) folders.push_back(std::move(folder));
    }
    return folders;
}

bool IsOneOf(const std::vector<std::string>& files, std::string_view written) {
    return std::any_of(files.begin(), files.end(),
                       [written](const std::string& file) { return EqualsIgnoringAsciiCase(file, written); });
}
