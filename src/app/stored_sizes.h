#pragma once
// Sizes read from the settings file, brought into a range the main window can use. The file
// may have been edited by hand, written on a larger screen, or written by an older version;
// a window wider than the screen or a list pushed out of sight is worse than a size that
// differs a little from the one stored.
//
// Every size is in pixels at 96 DPI, font sizes in points. A value inside its range is kept
// exactly as stored; a value outside is replaced by the nearest limit. Only the window's
// width and height have a fallback of their own: a value of 0 or less cannot be a window
// the user sized, so it becomes the default (settings/window_layout.h) before the limits
// apply. Larger than the work area is clamped like any other value, since a window saved on
// a larger screen is best kept as large as this screen allows.
//
// The ranges, in this order (later ranges depend on the values already fitted):
//   list font       [6, 72] points. Smaller is unreadable in the lists' item height (text
//     height + 2 px); 72 is the largest size the font dialog lists, and keeps the owner-drawn
//     items within their one-byte item height even at 240 DPI.
//   pane font       [8, 72] points: the sizes the font dialog lists for the pane's scalable
//     fixed-pitch fonts.
//   The lists' least height is one row of the list font and the list's frame
//   (ListRowHeight + listFrameHeight: 18 px at 9 points, 102 px at 72): a list lower than one
//   row shows none of its entries. The space below the source list is at least
//   minHeightBelowPanels (140), and at least what is not the other list there
//   (belowPanelsChrome: the window's frame, caption and menu bar, the status bar, the splitter,
//   the other list's caption and buttons) and that list's least height.
//   window width    [minWindowWidth (400), workAreaWidth]
//   window height   [upperPanelHeight + sourceHeaderHeight + the source list's least height
//                    + the space below it (the make panel, the source list's heading and
//                    buttons, 18 at 9 points, and 140), workAreaHeight]
//     These are the lower limits the window enforces itself when resized (ApplyMinimumSize),
//     taken with the least source list; the work area is the screen without the task bar.
//     Where the work area is smaller than a lower limit, the lower limit wins: the window
//     would be enlarged to it at the first resize anyway.
//   column width    [minColumnWidth (30), windowWidth - minOutputWidth (150) - frameWidth (20)]
//     At least a sliver of the file lists stays visible to drag the splitter back; at most,
//     the output pane keeps the 150 px the minimum-size rule guarantees it, the frame and
//     splitter taking the rest.
//   source list     [its least height, windowHeight - upperPanelHeight - sourceHeaderHeight
//                       - the space below it]
//     A taller source list would push the list of files to edit out of the window.
#include "app/min_size.h"
#include "settings/window_layout.h"

struct Settings;

struct StoredSizes {
    int windowWidth;
    int windowHeight;
    int columnWidth;       // SWidth: the file-list column
    int sourceListHeight;  // SHeight: the height left for the list of files to assemble
    int listFontPoints;    // SizeLB
    int paneFontPoints;    // Size: the output pane's font
};

// The window's own figures. Only the work area has no default: it is the screen's.
struct StoredSizeLimits {
    int workAreaWidth;
    int workAreaHeight;
    int upperPanelHeight = kMakePanelHeight;       // the buttons and options above the lists
    int sourceHeaderHeight = kSourceHeaderHeight;  // the source list's caption and its two buttons
    int minWindowWidth = kMinWindowWidth;
    int minOutputWidth = kMinOutputWidth;
    int minHeightBelowPanels = kMinHeightBelowPanels;
    int frameWidth = 20;
    int minColumnWidth = 30;
    int defaultWindowWidth = kDefaultWindowWidth;
    int defaultWindowHeight = kDefaultWindowHeight;
    int minListFontPoints = 6;
    int maxListFontPoints = 72;
    int minPaneFontPoints = 8;
    int maxPaneFontPoints = 72;
    int listFrameHeight = 4;      // the lists' sunken edge, above and below
    int belowPanelsChrome = 120;  // below the source list, all but the other list (see above)
};

// A list row's height at 96 DPI for the list font in points: the text's height and 2 px.
int ListRowHeight(int points);

StoredSizes FitStoredSizes(const StoredSizes& stored, const StoredSizeLimits& limits);

// The same, applied to the size fields of settings read from the file.
void FitStoredSizes(Settings& settings, const StoredSizeLimits& limits);
