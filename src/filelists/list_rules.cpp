#include "filelists/list_rules.h"

#include <cstddef>
#include <utility>

#include "filelists/entry_compare.h"
#include "filelists/path_ellipsis.h"
#include "platform/paths.h"

bool SameEntry(std::string_view a, std::string_view b) { return SameEntryIgnoringCase(a, b); }

int FindEntry(const std::vector<std::string>& items, std::string_view path) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (SameEntry(items[i], path)) return static_cast<int>(i);
    return -1;
}

unsigned EntryBackgroundColor(int index) {
    static constexpr unsigned kColors[3] = {0x00C0F0C0u, 0x00C0C0F0u, 0x00F0C0C0u};
    int slot = index % 3;
    if (slot < 0) slot += 3;
    return kColors[slot];
}

bool ExchangeEntries(std::vector<std::string>& items, int source, int target) {
    const int count = static_cast<int>(items.size());
    if (source < 0 || target < 0 || source >= count || target >= count) return false;
    if (source == target) return false;
    std::swap(items[static_cast<std::size_t>(source)], items[static_cast<std::size_t>(target)]);
    return true;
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
