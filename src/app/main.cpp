// Process start: one instance at a time, then the main window and the message loop.
#include <windows.h>

#include "app/default_title.h"
#include "app/startup_win.h"
#include "platform/application_win.h"
#include "platform/desktop_win.h"
#include "platform/encoding.h"
#include "platform/paths.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Q_IDE_QUELMAR_Mark");
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        MessageBeep(MB_OK);
        // No title is set yet: the box carries the caption a new window would have.
        MessageBoxW(nullptr, Widen("　IDE_Varnel は２重起動禁止です！　").c_str(),
                    Widen(DefaultWindowTitle(ExtractFileName(ProgramPath()))).c_str(), MB_OK | MB_TASKMODAL);
        CloseHandle(mutex);
        return 0;
    }
    // The mutex handle stays open for the life of the process.

    Win32Desktop desktop;
    try {
        std::unique_ptr<MainWindow> window = StartMainWindow(desktop, ProgramPath());
        desktop.SetOwner(window->Handle());
        window->Show();
        RunMessageLoop(window->Handle());
    } catch (const std::exception& e) {
        desktop.ErrorBox(e.what());
    }
    return 0;
}
