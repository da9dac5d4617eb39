// Process start: one instance at a time, then the main window and the message loop.
#include <windows.h>

#include "app/default_title.h"
#include "app/single_instance.h"
#include "app/startup_win.h"
#include "platform/application_win.h"
#include "platform/desktop_win.h"
#include "platform/encoding.h"
#include "platform/hand_over_win.h"
#include "platform/paths.h"
#include "platform/product.h"

namespace {

// How long a second start waits for the running one to take its project.
constexpr DWORD kHandOverTimeout = 10000;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Named relative to the folder the program was started in, before anything moves it.
    std::wstring unheldProject;
    const std::string startProject = FileFromCommandLine(unheldProject);
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Q_IDE_QUELMAR_Mark");
    const DWORD mutexError = GetLastError();
    // No title is set yet: the boxes carry the caption a new window would have.
    const std::wstring caption = Widen(DefaultWindowTitle(ExtractFileName(Narrow(ProgramPath()))));
    // Said before anything else: the start goes on as one without a project named.
    if (!unheldProject.empty()) {
        MessageBeep(MB_OK);
        MessageBoxW(nullptr, (unheldProject + Widen(" はシフトJISで書けない名前なので開けません")).c_str(), caption.c_str(),
                    MB_OK | MB_TASKMODAL);
    }
    switch (ClassifyInstanceMutex(mutex != nullptr, mutexError)) {
    case InstanceCheck::Duplicate:
        if (!startProject.empty() && HandTextToRunningForm(kMainWindowCaption, startProject, kHandOverTimeout)) {
            if (mutex) CloseHandle(mutex);
            return 0;
        }
        MessageBeep(MB_OK);
        MessageBoxW(nullptr, Widen("　IDE_QUELMAR は２重起動禁止です！　").c_str(), caption.c_str(),
                    MB_OK | MB_TASKMODAL);
        if (mutex) CloseHandle(mutex);
        return 0;
    case InstanceCheck::Unknown:
        MessageBoxW(nullptr, Widen(UnknownInstanceText(mutexError)).c_str(), caption.c_str(),
                    MB_OK | MB_ICONWARNING | MB_TASKMODAL);
        break;
    case InstanceCheck::First:
        break;  // the mutex handle stays open for the life of the process
    }

    Win32Desktop desktop;
    try {
        std::unique_ptr<MainWindow> window = StartMainWindow(desktop, ProgramPath(), startProject);
        desktop.SetOwner(window->Handle());
        window->Show();
        RunMessageLoop(window->Handle());
    } catch (const std::exception& e) {
        desktop.ErrorBox(e.what());
    }
    return 0;
}
