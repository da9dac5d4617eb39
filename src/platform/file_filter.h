#pragma once
// The file dialogs' type lists: "description|masks|description|masks", masks such as
// "*.asm;*.s" or a whole name such as "QUELMAR.exe".
#include <string_view>

// Whether name (a file name without its folder) matches one of masks (';' between them): '*'
// any run of characters, '?' one character, every other character itself, ASCII letters in
// either case, as Windows matches names.
bool MatchesFileMasks(std::string_view name, std::string_view masks);

// The 1-based place of the first type in filter that shows the file of path (its name part),
// so that a dialog opened on it shows the file chosen before; fallback for an empty path and
// for a file no type shows.
int FilterIndexShowing(std::string_view filter, std::string_view path, int fallback);
