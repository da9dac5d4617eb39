#pragma once
// The start-up sequence, the same for the program, the window tests and the benchmark.
#include <memory>
#include <string>

#include "app/main_window_win.h"
#include "platform/desktop.h"

// The program's own file, in UTF-16 so that any folder name works.
std::wstring ProgramPath();
// The full path of the file named as the first argument of the command line (quotes
// allowed, relative to the current folder); empty without one. A name code page 932 cannot
// hold is not taken (it would name another file): it is put in unheld, and the result is empty.
std::string FileFromCommandLine(std::wstring& unheld);

// Prepares the process's window machinery: control classes, the application title, errors
// of event handlers shown through desktop.
void PrepareWindowing(Desktop& desktop);

// Prepares the window machinery and creates the main window, hidden, for the program at
// programPath: settings read, the remembered project (or startProject, when one is named and
// can be opened) open. Window is MainWindow, or the tests' seam into it.
template <class Window = MainWindow>
std::unique_ptr<Window> StartMainWindow(Desktop& desktop, const std::wstring& programPath,
                                        const std::string& startProject = "") {
    PrepareWindowing(desktop);
    auto window = std::make_unique<Window>(desktop, programPath, startProject);
    window->Create();
    return window;
}
