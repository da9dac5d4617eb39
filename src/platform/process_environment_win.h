#pragma once
// What the program finds around it: its current folder, the environment variables, the Windows
// folder. Paths are code page 932.
#include <string>

// Makes folder the process's current directory; a folder that is gone leaves it unchanged.
void SetCurrentFolder(const std::string& folder);
// Whether the environment variable is set, to anything.
bool EnvironmentVariableSet(const wchar_t* name);
// The Windows folder ("C:\Windows"); empty when it does not fit a path buffer.
std::string WindowsFolder();
