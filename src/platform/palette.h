#pragma once
// The colours the windows paint with, by what they are for, in one place: the parts name a
// role, never a system colour or a constant of their own (a dark theme would change only the
// palette). Colours are 0x00BBGGRR words.
#include <cstdint>

enum class ColourRole {
    Face,           // panels, group boxes and captions
    FaceText,       // captions on the face
    ListText,       // the file lists' entries
    Selection,      // a selected entry's background
    SelectionText,  // and its text
    Splitter,       // the bars between the file column and the pane, and between the lists
    Hint,           // the background of the settings dialog's read-only hint
    ListBack,       // an owner-drawn list's background (the tools page's)
};

// The output pane's colours for settings that name none: light text on dark green.
inline constexpr uint32_t kDefaultPaneBack = 0x004000;
inline constexpr uint32_t kDefaultPaneText = 0xFFFFFF;
