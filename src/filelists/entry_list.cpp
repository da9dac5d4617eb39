#include "filelists/entry_list.h"

#include "filelists/list_rules.h"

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
