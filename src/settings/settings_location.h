#pragma once
// Where the settings file is read from and written to. Beside the program when its folder
// can be written; otherwise (a folder under Program Files, a read-only share) in the user's
// application-data folder, which starts as a copy of the file beside the program until it
// has been written once.
#include <string>

#include "platform/file_io.h"

struct SettingsFiles {
    SystemPath readFrom;
    SystemPath writeTo;
};

// beside: the settings file beside the program; perUser: the one in the application-data
// folder (empty when the system has no such folder).
SettingsFiles ChooseSettingsFiles(const SystemPath& beside, const SystemPath& perUser, bool besideFolderWritable,
                                  bool perUserExists);

// The folder and file name under the application-data folder.
inline constexpr const char kPerUserFolderName[] = "IDE_QUELMAR";
inline constexpr const char kPerUserFileName[] = "IDE_QUELMAR.ini";

// The two candidates and the choice between them, for the program at programFile.
SettingsFiles LocateSettingsFiles(const SystemPath& programFile);
