#pragma once
// One argument of a command line that Windows programs split by the usual rules (those of
// CommandLineToArgvW and the C runtime). Texts are code page 932.
#include <string>
#include <string_view>

// A path as one argument: in double quotes, so that a blank in it cannot split it (or, for
// the program at the front, make the system take a shorter path). Backslashes just before the
// closing quote are doubled, as the rules want, so that a folder such as E:\ does not escape
// the quote and swallow the arguments after it; a trailing byte 0x5C that is the second half
// of a double-byte character is no backslash and stays single.
std::string Quoted(std::string_view path);
