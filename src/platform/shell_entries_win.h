#pragma once
// The shell's entries the program uses, with their library loaded at the first call: a start
// without it is quicker, and most sessions need none of them. Each behaves as its Windows
// namesake; without the library it does nothing and gives zero (no arguments, no files, a
// failed launch, a failed folder query).
#include <windows.h>

#include <shellapi.h>

namespace shell {

LPWSTR* CommandLineToArgvW(const wchar_t* commandLine, int* count);
// The first call initialises COM on the calling thread first (apartment-threaded, as the
// shell's extensions expect of the thread that starts them).
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT room);
BOOL DragQueryPoint(HDROP drop, POINT* at);
void DragFinish(HDROP drop);
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, wchar_t* path);

}  // namespace shell
