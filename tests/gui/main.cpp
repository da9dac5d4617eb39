#include <windows.h>

#include <gtest/gtest.h>

#include "platform/controls_win.h"

int main(int argc, char** argv) {
    RegisterControlClasses(GetModuleHandleW(nullptr));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
