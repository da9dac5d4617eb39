#pragma once
// Shortening of a path for display in a file list, as the list draws it.
#include <functional>
#include <string>

// Returns the first of these forms whose width (measure, in pixels) is at most maxWidth:
// the path itself; the folders between the root and the file name replaced from the left,
// one more each time, by "..."; "...\" and the file name; the bare file name, which is
// returned even when it is still too wide. For C:\a\b\c\file.asm: C:\...\b\c\file.asm,
// C:\...\c\file.asm, C:\...\file.asm, ...\file.asm, file.asm.
std::string ShortenPath(const std::string& path, int maxWidth,
                        const std::function<int(const std::string&)>& measure);
