#include "settings/settings_location.h"

#include <gtest/gtest.h>

namespace {

TEST(ChooseSettingsFiles, BesideTheProgramWhenItsFolderCanBeWrittenElseForTheUser) {
    const SystemPath beside = "prog/IDE_QUELMAR.ini";
    const SystemPath perUser = "appdata/IDE_QUELMAR/IDE_QUELMAR.ini";
    struct Case {
        const char* what;
        bool writable;
        bool perUserExists;
        SystemPath appData;
        SystemPath readFrom, writeTo;
    };
    const Case cases[] = {
        {"writable folder", true, false, perUser, beside, beside},
        {"writable folder, an old per-user file is not used", true, true, perUser, beside, beside},
        {"unwritable, first start: filled from beside", false, false, perUser, beside, perUser},
        {"unwritable, written once already", false, true, perUser, perUser, perUser},
        {"unwritable, no application-data folder", false, false, "", beside, beside},
    };
    for (const Case& c : cases) {
        const SettingsFiles files = ChooseSettingsFiles(beside, c.appData, c.writable, c.perUserExists);
        EXPECT_EQ(files.readFrom, c.readFrom) << c.what;
        EXPECT_EQ(files.writeTo, c.writeTo) << c.what;
    }
}

}  // namespace
