#pragma once
// The entries of one file list, exactly as registered or loaded (code page 932 bytes), and the
// rules that keep them: one entry per file, as the list control's own search tells files
// apart, and the exchange of two entries by a drag. The list control only shows them.
#include <string>
#include <string_view>
#include <vector>

// Entries are equal as the list control's own case-insensitive search finds them equal
// (SameEntryIgnoringCase: ASCII and full-width Latin letters without regard to case).
bool SameEntry(std::string_view a, std::string_view b);
// Index of the first entry equal to path (as SameEntry), -1 when there is none.
int FindEntry(const std::vector<std::string>& items, std::string_view path);

// Drag and drop: swaps the texts of the dragged entry (source) and the entry under the drop
// point (target). True when the drop was on another entry (beep, project changed); false,
// with nothing changed, when it was dropped on itself or either index is out of range.
bool ExchangeEntries(std::vector<std::string>& items, int source, int target);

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
