#pragma once
// The main window's minimum size, applied when the user ends a move or resize. All sizes
// are outer sizes in the window's pixels; the limits below are at 96 DPI and scale with it.
#include "platform/dpi_scale.h"

struct MinSizeInput {
    int windowWidth;
    int windowHeight;
    int outputPaneWidth;
    int fileColumnWidth;
    int makePanelHeight;    // the make button and its options, atop the column
    int sourcePanelHeight;  // the source list with its heading and buttons
    int dpi = kDesignDpi;   // the window's
};

struct MinSizeResult {
    int windowWidth;
    int windowHeight;
    int fileColumnWidth;
};

constexpr int kMinWindowWidth = 400;
constexpr int kMinOutputWidth = 150;
constexpr int kMinHeightBelowPanels = 140;

// At least 400 wide; the output pane at least 150 wide, by narrowing the file column; at
// least as high as the make panel and the source panel together, plus 140 (each figure
// scaled by dpi / 96).
MinSizeResult ApplyMinimumSize(const MinSizeInput& in);
