#pragma once
// The entries of one file list, exactly as registered or loaded (code page 932 bytes); the
// list control only shows them.
#include <string>
#include <vector>

class EntryList {
public:
    const std::vector<std::string>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const std::string& operator[](int index) const { return entries_[static_cast<std::size_t>(index)]; }

    bool Contains(const std::string& path) const;
    // Adds path at the end unless an equal entry is there already; true when added.
    bool Add(const std::string& path);
    void Remove(int index);
    // Swaps two entries; false, with nothing changed, for the same index or one out of range.
    bool Exchange(int source, int target);
    void Clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};
