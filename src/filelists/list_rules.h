#pragma once
// Rules of the two registered-file lists that do not depend on the list controls.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Entries are equal as the list control's own case-insensitive search finds them equal
// (SameEntryIgnoringCase: ASCII and full-width Latin letters without regard to case).
bool SameEntry(std::string_view a, std::string_view b);
// Index of the first entry equal to path (as SameEntry), -1 when there is none.
int FindEntry(const std::vector<std::string>& items, std::string_view path);

// Background of an unselected entry, as a colour word 0x00BBGGRR, by index mod 3.
unsigned EntryBackgroundColor(int index);

// Drag and drop: swaps the texts of the dragged entry (source) and the entry under the drop
// point (target). True when the drop was on another entry (beep, project changed); false,
// with nothing changed, when it was dropped on itself or either index is out of range.
bool ExchangeEntries(std::vector<std::string>& items, int source, int target);

// The text drawn for an entry: its bare file name (never shortened) or the path shortened
// to maxWidth pixels, measure giving the pixel width of a text in the list's font.
std::string DisplayedEntryText(const std::string& entry, bool fileNameOnly, int maxWidth,
                               const std::function<int(const std::string&)>& measure);

// Colours of one drawn entry (0x00BBGGRR): the system's highlight pair for the selected entry,
// otherwise the font colour on the entry's own background.
struct EntryColors {
    unsigned back;
    unsigned text;
};
EntryColors ChooseEntryColors(int index, bool selected, unsigned highlight, unsigned highlightText,
                              unsigned fontColor);
