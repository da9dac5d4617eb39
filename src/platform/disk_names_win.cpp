#include "platform/disk_names_win.h"

#include <windows.h>

#include "platform/encoding.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Where the names after the root begin: past "C:\", "\\server\share\" or a leading "\".
std::size_t RootLength(const std::wstring& path) {
    if (path.size() >= 2 && path[1] == L':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // \\server\share\ : the two names of the share stay as written.
        std::size_t at = 2;
        for (int names = 0; names < 2 && at < path.size(); ++names) {
            while (at < path.size() && !IsSeparator(path[at])) ++at;
            if (at < path.size()) ++at;
        }
        return at;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

}  // namespace

std::string NameAsOnDisk(const std::string& path) {
    std::wstring wide = Widen(path);
    if (wide.empty() || wide.find_first_of(L"*?") != std::wstring::npos) return path;
    bool changed = false;
    for (std::size_t start = RootLength(wide); start < wide.size();) {
        std::size_t end = start;
        while (end < wide.size() && !IsSeparator(wide[end])) ++end;
        const std::wstring name = wide.substr(start, end - start);
        if (!name.empty() && name != L"." && name != L"..") {
            WIN32_FIND_DATAW found;
            const HANDLE search = FindFirstFileW(wide.substr(0, end).c_str(), &found);
            if (search == INVALID_HANDLE_VALUE) break;
            FindClose(search);
            // A short (8.3) name finds the file under its long name; only the case is taken,
            // and only a name the program's code page can hold.
            if (name != found.cFileName && FitsCodePage932(found.cFileName) &&
                CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()),
                                                                found.cFileName, -1, TRUE) == CSTR_EQUAL) {
                wide.replace(start, name.size(), found.cFileName);
                changed = true;
            }
        }
        start = end + 1;
    }
    return changed ? Narrow(wide) : path;
}
