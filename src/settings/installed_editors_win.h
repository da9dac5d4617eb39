#pragma once
// Where the editors of the preset list are installed on this machine.
#include <string>
#include <vector>

// One path for each entry of EditorPresets(), code page 932: the editor's program, or empty
// when it was not found (or its path has characters that code page 932 lacks). Looks at the
// editor's App Paths registration (the user's, then the machine's) and then its usual install
// folders; a registration or folder counts only when the file is there. A few registry reads
// and file checks: meant for when the editor page is shown, not for the program's start.
std::vector<std::string> FindInstalledEditors();
