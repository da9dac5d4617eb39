#pragma once
// Whole-file reads and all-or-nothing writes. Paths are code page 932.
#include <string>

// Reads the whole file. False when it does not exist or cannot be read; bytes is then empty.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Writes bytes to a temporary file in the folder of path, flushes it to disk and renames it
// over path. On any failure the old file is left as it was, the temporary file is removed,
// and AppError("<path> に書き込めません") is thrown.
void WriteFileAtomic(const std::string& path, const std::string& bytes);

// True when path names an existing file; a folder of that name does not count.
bool FileExists(const std::string& path);
