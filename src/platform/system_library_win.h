#pragma once
#include <windows.h>

// A system library by name, from the system folder only: a file of that name planted beside
// the program or in the current folder is never loaded instead.
HMODULE LoadSystemLibrary(const wchar_t* name);
