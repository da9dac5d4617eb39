#include "project/entry_list.h"

#include <cstddef>
#include <utility>

#include "project/entry_compare.h"

bool SameEntry(std::string_view a, std::string_view b) { return SameEntryIgnoringCase(a, b); }

int FindEntry(const std::vector<std::string>& items, std::string_view path) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (SameEntry(items[i], path)) return static_cast<int>(i);
    return -1;
}

bool ExchangeEntries(std::vector<std::string>& items, int source, int target) {
    const int count = static_cast<int>(items.size());
    if (source < 0 || target < 0 || source >= count || target >= count) return false;
    if (source == target) return false;
    std::swap(items[static_cast<std::size_t>(source)], items[static_cast<std::size_t>(target)]);
    return true;
}

bool EntryList::Contains(const std::string& path) const { return FindEntry(entries_, path) >= 0; }

bool EntryList::Add(const std::string& path) {
    if (Contains(path)) return false;
    entries_.push_back(path);
    return true;
}

void EntryList::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    entries_.erase(entries_.begin() + index);
}

bool EntryList::Exchange(int source, int target) { return ExchangeEntries(entries_, source, target); }
