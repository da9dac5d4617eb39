#include "app/startup_win.h"

#include <windows.h>

#include "app/product.h"
#include "platform/application_win.h"
#include "platform/encoding.h"

std::wstring ProgramPath() {
    std::wstring buf(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    buf.resize(n);
    return buf;
}

std::unique_ptr<MainWindow> StartMainWindow(Desktop& desktop, const std::string& programPath) {
    return StartMainWindow(desktop, Widen(programPath));
}

std::unique_ptr<MainWindow> StartMainWindow(Desktop& desktop, const std::wstring& programPath) {
    RegisterControlClasses(GetModuleHandleW(nullptr));
    SetApplicationTitle(kProductName);
    SetEventErrorSink([&desktop](const std::string& text) { desktop.ErrorBox(text); });
    auto window = std::make_unique<MainWindow>(desktop, programPath);
    window->Create();
    return window;
}
