#pragma once
// JoinPath into a caller's fixed buffer, as a C caller of the path rules would use it: the
// tests hold the rule of a buffer of kPathBuffer bytes (fits exactly or not at all) to the
// string JoinPath. The program itself joins into strings only.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/paths.h"

// The same as JoinPath in a caller's buffer of kPathBuffer bytes holding a zero-terminated
// folder. Returns folder, or nullptr with folder unchanged when the result would not fit.
inline char* JoinPath(char* folder, const char* name) {
    if (folder == nullptr || name == nullptr) return nullptr;
    const void* end = std::memchr(folder, '\0', kPathBuffer);
    if (end == nullptr) return nullptr;  // no terminator inside the buffer
    const std::string joined = JoinPath(std::string_view(folder, static_cast<const char*>(end) - folder), name);
    if (joined.size() + 1 > kPathBuffer) return nullptr;
    std::memcpy(folder, joined.c_str(), joined.size() + 1);
    return folder;
}
