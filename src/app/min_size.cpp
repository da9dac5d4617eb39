#include "app/min_size.h"

MinSizeResult ApplyMinimumSize(const MinSizeInput& in) {
    MinSizeResult out{in.windowWidth, in.windowHeight, in.fileColumnWidth};
    const int minWindowWidth = ScaleToDpi(kMinWindowWidth, in.dpi);
    const int minOutputWidth = ScaleToDpi(kMinOutputWidth, in.dpi);
    if (out.windowWidth < minWindowWidth) out.windowWidth = minWindowWidth;
    // The output pane takes the client area, so it grows by what the window gained.
    const int outputPaneWidth = in.outputPaneWidth + (out.windowWidth - in.windowWidth);
    if (outputPaneWidth < minOutputWidth) out.fileColumnWidth = out.windowWidth - minOutputWidth;
    const int minHeight = in.makePanelHeight + in.sourcePanelHeight + ScaleToDpi(kMinHeightBelowPanels, in.dpi);
    if (out.windowHeight < minHeight) out.windowHeight = minHeight;
    return out;
}
