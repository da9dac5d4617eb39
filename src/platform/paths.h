#pragma once
// Path helpers on code page 932 text. Backslash and colon are found only as whole
// characters: the second byte of a double-byte character is never taken for one.
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kPathBuffer = 260;  // MAX_PATH, including the terminating zero

// Text before the last '\' or ':'; the final '\' is dropped unless it follows a drive colon
// ("C:\x" -> "C:\", "C:\a\x" -> "C:\a", "x" -> "").
std::string ExtractFileDir(std::string_view path);
// Text after the last '\' or ':'.
std::string ExtractFileName(std::string_view path);
// Replaces the text from the last '.' after the last '\' or ':' with ext (which carries its
// own '.'), or appends ext when the name has no '.'.
std::string ChangeFileExt(std::string_view path, std::string_view ext);

// folder + name with exactly one '\' between (none added when folder is empty or already ends
// in '\').
std::string JoinPath(std::string_view folder, std::string_view name);

// The file that path names for a program working in folder: path itself when it is full (a
// drive and a root, or a network name) or folder is empty; a path from a root ("\x") on
// folder's drive or network share; a path on folder's drive without a root ("C:x") and any
// other relative path inside folder. "C:x" on another drive than folder's stays as it is.
std::string PathInFolder(std::string_view folder, std::string_view path);
