#include "platform/folder_search_win.h"

#include <windows.h>

#include "platform/encoding.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error_win.h"

namespace {

bool EndsWithNoCase(const std::wstring& name, const std::wstring& tail) {
    return name.size() >= tail.size() &&
           CompareStringOrdinal(name.c_str() + (name.size() - tail.size()), static_cast<int>(tail.size()),
                                tail.c_str(), static_cast<int>(tail.size()), TRUE) == CSTR_EQUAL;
}

bool LongNameMatches(const std::wstring& name, const std::wstring& mask) {
    if (mask.size() > 2 && mask.compare(0, 2, L"*.") == 0 && mask.find_first_of(L"*?", 2) == std::wstring::npos)
        return EndsWithNoCase(name, mask.substr(1));
    return true;
}

}  // namespace

std::vector<FoundFile> FindFilesByMask(const std::string& folder, const std::string& mask) {
    std::vector<FoundFile> found;
    const std::wstring wideFolder = Widen(JoinPath(folder, ""));
    const std::wstring wideMask = Widen(mask);
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW((wideFolder + wideMask).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!LongNameMatches(data.cFileName, wideMask)) continue;
        found.push_back({wideFolder + data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                         (data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0});
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

std::string DeleteFoundFile(const FoundFile& file) {
    return DeleteFileW(file.path.c_str()) ? std::string() : SystemErrorText(GetLastError());
}

std::string FullPathOf(const FoundFile& file) {
    const DWORD size = GetFullPathNameW(file.path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(file.path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return Narrow(full);
}

std::string DeleteFileIfPresent(const std::string& path) {
    if (!FileExists(path) || DeleteFileW(Widen(path).c_str())) return {};
    return SystemErrorText(GetLastError());
}

std::string RenameFileIfPresent(const std::string& from, const std::string& to) {
    if (!FileExists(from) || MoveFileW(Widen(from).c_str(), Widen(to).c_str())) return {};
    return SystemErrorText(GetLastError());
}

bool FolderExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
