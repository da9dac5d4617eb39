#include <windows.h>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "platform/controls_win.h"
#include "platform/dpi_win.h"

int main(int argc, char** argv) {
    // As the program's manifest declares it.
    UsePerMonitorDpiAwareness();
    RegisterControlClasses(GetModuleHandleW(nullptr));
    ::testing::InitGoogleTest(&argc, argv);
    ReportStrayEventErrorsAsFailures();
    return RUN_ALL_TESTS();
}
