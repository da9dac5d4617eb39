#pragma once
// The caption a window of this program has before the program sets one.
#include <string>
#include <string_view>

// The program's file name (without folders) up to its first full stop, every letter after
// the first in lower case.
std::string DefaultWindowTitle(std::string_view exeFileName);
