#pragma once
// The start-up sequence, the same for the program, the window tests and the benchmark.
#include <memory>
#include <string>

#include "app/main_window_win.h"
#include "platform/desktop.h"

// The program's own file, in UTF-16 so that any folder name works.
std::wstring ProgramPath();

// Prepares the process's window machinery (control classes, the application title, errors
// of event handlers shown through desktop) and creates the main window, hidden, for the
// program at programPath: settings read, remembered project open.
std::unique_ptr<MainWindow> StartMainWindow(Desktop& desktop, const std::wstring& programPath);
// The same for a code page 932 path.
std::unique_ptr<MainWindow> StartMainWindow(Desktop& desktop, const std::string& programPath);
