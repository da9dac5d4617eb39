#include "platform/shell_entries_win.h"

#include <shlobj.h>

#include "platform/system_library_win.h"

namespace {

HMODULE ShellModule() {
    static const HMODULE library = LoadSystemLibrary(L"shell32.dll");
    return library;
}

}  // namespace

namespace shell {

LPWSTR* CommandLineToArgvW(const wchar_t* commandLine, int* count) {
    *count = 0;
    return CallLibraryEntry<decltype(&::CommandLineToArgvW)>(ShellModule(), "CommandLineToArgvW", commandLine, count);
}

HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* directory, int show) {
    return CallLibraryEntry<decltype(&::ShellExecuteW)>(ShellModule(), "ShellExecuteW", owner, verb, file,
                                                        parameters, directory, show);
}

UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT room) {
    return CallLibraryEntry<decltype(&::DragQueryFileW)>(ShellModule(), "DragQueryFileW", drop, index, name, room);
}

BOOL DragQueryPoint(HDROP drop, POINT* at) {
    return CallLibraryEntry<decltype(&::DragQueryPoint)>(ShellModule(), "DragQueryPoint", drop, at);
}

void DragFinish(HDROP drop) { CallLibraryEntry<decltype(&::DragFinish)>(ShellModule(), "DragFinish", drop); }

HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, wchar_t* path) {
    // Not through CallLibraryEntry: its zero would read as success.
    const auto entry = LibraryEntry<decltype(&::SHGetFolderPathW)>(ShellModule(), "SHGetFolderPathW");
    return entry ? entry(owner, folder, token, flags, path) : E_FAIL;
}

}  // namespace shell
