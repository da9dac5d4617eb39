#include "app/settings_at_close.h"

bool ChangedSinceRead(const SettingsFileSnapshot& atStart, const SettingsFileSnapshot& now) {
    if (now.outcome != FileRead::Read) return false;
    return atStart.outcome != FileRead::Read || atStart.bytes != now.bytes;
}

SettingsAtClose DecideSettingsAtClose(const SettingsCloseState& state) {
    if (state.unreadableAtStart) {
        if (!state.editedByUser || !state.mayAsk) return SettingsAtClose::Keep;
        return SettingsAtClose::AskUnreadReplaced;
    }
    if (state.changedOnDisk) return state.mayAsk ? SettingsAtClose::AskChangedReplaced : SettingsAtClose::Keep;
    return SettingsAtClose::Write;
}
