#pragma once
// Whether two paths name one file on disk, however they spell it (letter case, a short 8.3
// name, "..", another link to it). Paths are code page 932.
#include <string>

// False when either is not there.
bool SameFileOnDisk(const std::string& a, const std::string& b);
