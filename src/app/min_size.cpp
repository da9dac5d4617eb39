#include "app/min_size.h"

MinSizeResult ApplyMinimumSize(const MinSizeInput& in) {
    MinSizeResult out{in.windowWidth, in.windowHeight, in.panel2Width};
    if (out.windowWidth < kMinWindowWidth) out.windowWidth = kMinWindowWidth;
    // The output pane takes the client area, so it grows by what the window gained.
    const int richEditWidth = in.richEditWidth + (out.windowWidth - in.windowWidth);
    if (richEditWidth < kMinOutputWidth) out.panel2Width = out.windowWidth - kMinOutputWidth;
    const int minHeight = in.panel5Height + in.panel3Height + kMinHeightBelowPanels;
    if (out.windowHeight < minHeight) out.windowHeight = minHeight;
    return out;
}
