#include "platform/process_environment_win.h"

#include <windows.h>

#include "platform/encoding.h"
#include "platform/paths.h"

bool EnvironmentVariableSet(const wchar_t* name) {
    wchar_t first[2];
    // A value longer than the buffer gives its length; one that is set but empty gives 0 too,
    // and the system treats it as unset as well.
    return GetEnvironmentVariableW(name, first, 2) > 0;
}

void SetCurrentFolder(const std::string& folder) { SetCurrentDirectoryW(Widen(folder).c_str()); }

std::string WindowsFolder() {
    wchar_t windows[kPathBuffer] = {};
    UINT n = GetWindowsDirectoryW(windows, kPathBuffer);
    if (n >= kPathBuffer) n = 0;
    return Narrow(windows, static_cast<int>(n));
}
