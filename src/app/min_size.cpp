#include "app/min_size.h"

MinSizeResult ApplyMinimumSize(const MinSizeInput& in) {
    MinSizeResult out{in.windowWidth, in.windowHeight, in.fileColumnWidth};
    if (out.windowWidth < kMinWindowWidth) out.windowWidth = kMinWindowWidth;
    // The output pane takes the client area, so it grows by what the window gained.
    const int outputPaneWidth = in.outputPaneWidth + (out.windowWidth - in.windowWidth);
    if (outputPaneWidth < kMinOutputWidth) out.fileColumnWidth = out.windowWidth - kMinOutputWidth;
    const int minHeight = in.makePanelHeight + in.sourcePanelHeight + kMinHeightBelowPanels;
    if (out.windowHeight < minHeight) out.windowHeight = minHeight;
    return out;
}
