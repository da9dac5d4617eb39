#pragma once
// Whether a process's command line can hold any argument after the program's name, so that
// the shell's parser (and its library) is needed only when it can.
#include <string_view>

// The program's name ends at the quote closing a leading quote, otherwise at the first blank
// or tab, as Windows' own parser takes it; true when anything but blanks and tabs follows.
// An unclosed quote makes the whole line the name.
bool MayHoldArguments(std::wstring_view commandLine);
