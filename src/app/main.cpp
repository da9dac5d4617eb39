// Process start: one instance at a time, then the two windows and the message loop.
#include <windows.h>

#include "app/main_form_win.h"
#include "platform/application_win.h"
#include "platform/desktop_win.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "settings/settings_dialog_win.h"

namespace {

// The caption the framework would use before the title is set: the program's file name up to
// its first full stop, every letter after the first in lower case.
std::string DefaultTitle() {
    std::string name = ExtractFileName(TForm1::ModulePath());
    name = name.substr(0, name.find('.'));
    for (size_t i = 1; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') name[i] = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Q_IDE_QUELMAR_Mark");
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        MessageBeep(MB_OK);
        MessageBoxW(nullptr, Widen("　IDE_Varnel は２重起動禁止です！　").c_str(), Widen(DefaultTitle()).c_str(),
                    MB_OK | MB_TASKMODAL);
        CloseHandle(mutex);
        return 0;
    }
    // The mutex handle stays open for the life of the process.

    Win32Desktop desktop;
    try {
        RegisterControlClasses(instance);
        SetApplicationTitle("IDE_QUELMAR");
        SetEventErrorSink([&desktop](const std::string& text) { desktop.ErrorBox(text); });

        TForm1 form1(desktop);
        form1.Create();
        desktop.SetOwner(form1.Handle());
        TForm2 form2(form1);
        form2.Create();
        form1.Show();
        RunMessageLoop(form1.Handle());
    } catch (const std::exception& e) {
        desktop.ErrorBox(e.what());
    }
    return 0;
}
