#pragma once
// The main window's minimum size, applied when the user ends a move or resize. All sizes
// are outer sizes in pixels.

struct MinSizeInput {
    int windowWidth;
    int windowHeight;
    int richEditWidth;
    int panel2Width;
    int panel5Height;
    int panel3Height;
};

struct MinSizeResult {
    int windowWidth;
    int windowHeight;
    int panel2Width;
};

constexpr int kMinWindowWidth = 400;
constexpr int kMinOutputWidth = 150;
constexpr int kMinHeightBelowPanels = 140;

// At least 400 wide; the output pane at least 150 wide, by narrowing the file-list column;
// at least as high as Panel5 + Panel3 + 140.
MinSizeResult ApplyMinimumSize(const MinSizeInput& in);
