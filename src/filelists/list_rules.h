#pragma once
// How the two registered-file lists draw their entries, apart from the list controls. The
// entries' own rules (which files are equal, the exchange) are the model's: project/entry_list.h.
#include <functional>
#include <string>

// Background of an unselected entry, as a colour word 0x00BBGGRR, by index mod 3.
unsigned EntryBackgroundColor(int index);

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
