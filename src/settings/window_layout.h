#pragma once
// The main window's designed sizes, in 96-DPI units: the defaults the settings start from,
// the sizes its parts are created with, and the figures the stored sizes are fitted to.
// Here, below every part that lays out or stores them, so that each is written once.

// The window's default size, before the user sizes it.
constexpr int kDefaultWindowWidth = 600;
constexpr int kDefaultWindowHeight = 380;
// The column of the make button and the two file lists.
constexpr int kFileColumnWidth = 131;
// The make button and its options, atop the column.
constexpr int kMakePanelHeight = 88;
// A file list's heading, and the source list's row of buttons below it.
constexpr int kListHeadingHeight = 18;
constexpr int kSourceButtonsHeight = 22;
// The source list's heading and buttons together: what its panel holds besides the list.
constexpr int kSourceHeaderHeight = kListHeadingHeight + kSourceButtonsHeight;
