#pragma once
// Names as the file system spells them. Paths are code page 932.
#include <string>

// path with each of its names in the letter case the disk has them ("LED.ASM" written by a
// tool that prints names in capitals is "led.asm" when that is the file's name), so that an
// editor opens the file under its own name. A path that names nothing on disk, or holds a
// wildcard, comes back unchanged; so does the rest of it from the first name not found.
std::string NameAsOnDisk(const std::string& path);
