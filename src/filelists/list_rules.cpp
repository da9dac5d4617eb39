#include "filelists/list_rules.h"

#include "filelists/path_ellipsis.h"
#include "platform/paths.h"

unsigned EntryBackgroundColor(int index) {
    static constexpr unsigned kColors[3] = {0x00C0F0C0u, 0x00C0C0F0u, 0x00F0C0C0u};
    int slot = index % 3;
    if (slot < 0) slot += 3;
    return kColors[slot];
}

EntryColors ChooseEntryColors(int index, bool selected, unsigned highlight, unsigned highlightText,
                              unsigned fontColor) {
    if (selected) return {highlight, highlightText};
    return {EntryBackgroundColor(index), fontColor};
}

std::string DisplayedEntryText(const std::string& entry, bool fileNameOnly, int maxWidth,
                               const std::function<int(const std::string&)>& measure) {
    if (fileNameOnly) return ExtractFileName(entry);
    return ShortenPath(entry, maxWidth, measure);
}
