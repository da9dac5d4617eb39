#include <windows.h>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "platform/controls_win.h"

namespace {

// The per-monitor DPI awareness that the program's manifest declares, which this process
// does not have.
void UsePerMonitorDpiAwareness() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    const auto setContext = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then the system-aware fallback.
    if (setContext && setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) return;
    SetProcessDPIAware();
}

}  // namespace

int main(int argc, char** argv) {
    UsePerMonitorDpiAwareness();
    RegisterControlClasses(GetModuleHandleW(nullptr));
    ::testing::InitGoogleTest(&argc, argv);
    ReportStrayEventErrorsAsFailures();
    return RUN_ALL_TESTS();
}
