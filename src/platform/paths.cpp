#include "platform/paths.h"

#include <cstring>

#include "platform/sjis.h"

namespace {

// Positions of whole characters in CP932 text: a lead byte and the byte after it form one
// character. A lead byte in the last position stands alone.
std::size_t CharLength(std::string_view s, std::size_t i) {
    return (IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

bool IsSingleByte(std::string_view s, std::size_t i, char c) {
    return CharLength(s, i) == 1 && s[i] == c;
}

struct LastDelimiter {
    std::size_t pos = std::string_view::npos;  // last '\' or ':' (or '.' when asked)
    bool afterDelimiter = false;               // the character before it is '\' or ':'
};

LastDelimiter FindLastDelimiter(std::string_view s, bool dotCounts) {
    LastDelimiter found;
    bool previousWasDelimiter = false;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = CharLength(s, i);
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

char* JoinPath(char* folder, const char* name) {
    if (folder == nullptr || name == nullptr) return nullptr;
    const void* end = std::memchr(folder, '\0', kPathBuffer);
    if (end == nullptr) return nullptr;  // no terminator inside the buffer
    const std::size_t folderLen = static_cast<const char*>(end) - folder;
    const std::string_view current(folder, folderLen);

    bool endsInBackslash = false;
    for (std::size_t i = 0; i < current.size();) {
        endsInBackslash = IsSingleByte(current, i, '\\');
        i += CharLength(current, i);
    }
    const bool addSeparator = folderLen > 0 && !endsInBackslash;
    const std::size_t nameLen = std::strlen(name);
    if (folderLen + (addSeparator ? 1 : 0) + nameLen + 1 > kPathBuffer) return nullptr;

    char* out = folder + folderLen;
    if (addSeparator) *out++ = '\\';
    std::memcpy(out, name, nameLen + 1);
    return folder;
}
