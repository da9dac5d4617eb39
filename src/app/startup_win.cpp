#include "app/startup_win.h"

#include <windows.h>

#include "app/command_line_arguments.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/product.h"
#include "platform/shell_entries_win.h"

std::wstring ProgramPath() {
    std::wstring buf(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    buf.resize(n);
    return buf;
}

std::string FileFromCommandLine(std::wstring& unheld) {
    // Most starts name no file: they are spared loading the shell's parser.
    const wchar_t* commandLine = GetCommandLineW();
    if (!MayHoldArguments(commandLine)) return {};
    int count = 0;
    LPWSTR* args = shell::CommandLineToArgvW(commandLine, &count);
    if (!args) return {};
    std::wstring full;
    if (count >= 2 && args[1][0] != L'\0') {
        const DWORD n = GetFullPathNameW(args[1], 0, nullptr, nullptr);
        full.resize(n);
        full.resize(GetFullPathNameW(args[1], n, full.data(), nullptr));
    }
    LocalFree(args);
    if (!FitsCodePage932(full)) {
        unheld = full;
        return {};
    }
    return Narrow(full);
}

void PrepareWindowing(Desktop& desktop) {
    RegisterControlClasses(GetModuleHandleW(nullptr));
    SetApplicationTitle(kProductName);
    SetEventErrorSink([&desktop](const std::string& text) { desktop.ErrorBox(text); });
}
