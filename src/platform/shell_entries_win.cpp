#include "platform/shell_entries_win.h"

#include <objbase.h>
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

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
    // The shell may hand the start to an extension, which needs COM on this thread. Done at the
    // first start rather than at the program's, which would load COM for every session.
    using Initialise = HRESULT(WINAPI*)(void*, DWORD);
    [[maybe_unused]] static const HRESULT com = CallLibraryEntry<Initialise>(
        LoadSystemLibrary(L"ole32.dll"), "CoInitializeEx", nullptr, DWORD{COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE});
    const BOOL started = CallLibraryEntry<decltype(&::ShellExecuteExW)>(ShellModule(), "ShellExecuteExW", info);
    if (!started && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_PROC_NOT_FOUND);
    return started;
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
