#pragma once
// The program's own window messages, posted by its background threads to its own windows.
// WM_APP and above belong to the application, so nothing needs registering (a registered
// message is for talking to other processes); listed here so that no two share a number.
#include <windows.h>

// A build or tool run's output, end or failure (BuildRunner).
constexpr UINT kRunEventMessage = WM_APP + 1;
// A watched folder's writes (FolderWatch).
constexpr UINT kFolderWatchMessage = WM_APP + 2;
