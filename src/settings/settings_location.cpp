#include "settings/settings_location.h"

SettingsFiles ChooseSettingsFiles(const SystemPath& beside, const SystemPath& perUser, bool besideFolderWritable,
                                  bool perUserExists) {
    if (besideFolderWritable || perUser.empty()) return {beside, beside};
    if (perUserExists) return {perUser, perUser};
    return {beside, perUser};
}
