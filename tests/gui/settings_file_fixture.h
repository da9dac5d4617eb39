#pragma once
// The fixture of the settings file's window tests: where the program keeps the file.
#include <string>

#include "gui_support.h"

class SettingsFileTest : public MainWindowTest {
protected:
    std::string Ini() const { return binDir + "\\IDE_QUELMAR.ini"; }
    std::string PerUserIni() const { return appDataDir + "\\IDE_QUELMAR\\IDE_QUELMAR.ini"; }
};
