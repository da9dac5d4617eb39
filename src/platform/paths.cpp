#include "platform/paths.h"


#include "platform/ascii_case.h"
#include "platform/sjis.h"

namespace {

bool IsSingleByte(std::string_view s, std::size_t i, char c) {
    return SjisCharLength(s, i) == 1 && s[i] == c;
}

struct LastDelimiter {
    std::size_t pos = std::string_view::npos;  // last '\' or ':' (or '.' when asked)
    bool afterDelimiter = false;               // the character before it is '\' or ':'
};

LastDelimiter FindLastDelimiter(std::string_view s, bool dotCounts) {
    LastDelimiter found;
    bool previousWasDelimiter = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = SjisCharLength(s, i);
        const bool separator = len == 1 && (s[i] == '\\' || s[i] == ':');
        if (separator || (dotCounts && len == 1 && s[i] == '.')) {
            found.pos = i;
            found.afterDelimiter = previousWasDelimiter;
        }
        previousWasDelimiter = separator;
        i += len;
    }
    return found;
}

}  // namespace

std::string ExtractFileDir(std::string_view path) {
    const LastDelimiter d = FindLastDelimiter(path, false);
    if (d.pos == std::string_view::npos) return {};
    std::size_t end = d.pos + 1;
    // A root keeps its backslash: "C:\", "\" and the "\\" that opens a network name.
    if (d.pos > 0 && path[d.pos] == '\\' && !d.afterDelimiter) end = d.pos;
    return std::string(path.substr(0, end));
}

std::string ExtractFileName(std::string_view path) {
    const LastDelimiter d = FindLastDelimiter(path, false);
    if (d.pos == std::string_view::npos) return std::string(path);
    return std::string(path.substr(d.pos + 1));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    const LastDelimiter d = FindLastDelimiter(path, true);
    std::string result;
    if (d.pos != std::string_view::npos && path[d.pos] == '.')
        result.assign(path.substr(0, d.pos));
    else
        result.assign(path);
    result.append(ext);
    return result;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    bool endsInBackslash = false;
    for (std::size_t i = 0; i < folder.size();) {
        endsInBackslash = IsSingleByte(folder, i, '\\');
        i += SjisCharLength(folder, i);
    }
    std::string joined(folder);
    if (!folder.empty() && !endsInBackslash) joined += '\\';
    joined.append(name);
    return joined;
}

namespace {

// "C:" or "\\server\share" at the start of a full path; empty when there is none.
std::string_view RootOf(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    if (path.size() < 2 || path[0] != '\\' || path[1] != '\\') return {};
    int backslashes = 2;
    for (std::size_t i = 2; i < path.size();) {
        if (IsSingleByte(path, i, '\\') && ++backslashes == 4) return path.substr(0, i);
        i += SjisCharLength(path, i);
    }
    return path;
}

}  // namespace

std::string PathInFolder(std::string_view folder, std::string_view path) {
    if (folder.empty()) return std::string(path);
    // A drive letter or a backslash is a single byte: a colon is never a second byte.
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (drive) {
        if (path.size() >= 3 && path[2] == '\\') return std::string(path);
        const std::string_view root = RootOf(folder);
        if (root.size() == 2 && AsciiLower(root[0]) == AsciiLower(path[0])) return JoinPath(folder, path.substr(2));
        return std::string(path);
    }
    if (!path.empty() && path[0] == '\\') {
        if (path.size() >= 2 && path[1] == '\\') return std::string(path);
        return std::string(RootOf(folder)) + std::string(path);
    }
    return JoinPath(folder, path);
}
