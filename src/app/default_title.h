#pragma once
// The caption a window gets when the program sets none of its own: the one message boxes
// show before the main window exists.
#include <string>
#include <string_view>

// exeFileName is the program's file name in code page 932, with or without its folders
// ('\', '/' and a drive's ':' end a folder; a '\' inside a double-byte character does not). The
// result is that name up to its first full stop, with every single-byte ASCII letter after
// the first character in lower case; double-byte characters are kept as they are, even when
// their second byte is a capital letter.
std::string DefaultWindowTitle(std::string_view exeFileName);
