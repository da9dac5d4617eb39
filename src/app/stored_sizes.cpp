#include "app/stored_sizes.h"

#include "settings/settings_format.h"

namespace {

// The lower limit wins when the two cross: it is the one the window enforces itself.
int Fit(int value, int low, int high) {
    if (value < low) return low;
    if (high < low) return low;
    return value > high ? high : value;
}

int OrDefault(int value, int fallback) { return value <= 0 ? fallback : value; }

}  // namespace

int ListRowHeight(int points) {
    // The font's height in pixels as the window makes it: points * 96 / 72, rounded.
    return (points * 96 + 36) / 72 + 2;
}

StoredSizes FitStoredSizes(const StoredSizes& stored, const StoredSizeLimits& limits) {
    StoredSizes out = stored;
    out.listFontPoints =
        Fit(stored.listFontPoints, limits.minListFontPoints, limits.maxListFontPoints);
    out.paneFontPoints =
        Fit(stored.paneFontPoints, limits.minPaneFontPoints, limits.maxPaneFontPoints);
    const int leastList = ListRowHeight(out.listFontPoints) + limits.listFrameHeight;
    int belowSourceList = limits.belowPanelsChrome + leastList;
    if (belowSourceList < limits.minHeightBelowPanels) belowSourceList = limits.minHeightBelowPanels;
    const int fixedHeight = limits.upperPanelHeight + limits.sourceHeaderHeight + belowSourceList;

    out.windowWidth = Fit(OrDefault(stored.windowWidth, limits.defaultWindowWidth),
                          limits.minWindowWidth, limits.workAreaWidth);
    out.windowHeight = Fit(OrDefault(stored.windowHeight, limits.defaultWindowHeight),
                           fixedHeight + leastList, limits.workAreaHeight);
    out.columnWidth = Fit(stored.columnWidth, limits.minColumnWidth,
                          out.windowWidth - limits.minOutputWidth - limits.frameWidth);
    out.sourceListHeight = Fit(stored.sourceListHeight, leastList, out.windowHeight - fixedHeight);
    return out;
}

void FitStoredSizes(Settings& settings, const StoredSizeLimits& limits) {
    const StoredSizes fitted = FitStoredSizes(
        StoredSizes{settings.windowWidth, settings.windowHeight, settings.fileColumnWidth, settings.sourceListHeight,
                    settings.listFontSize, settings.paneFont.sizePoints},
        limits);
    settings.windowWidth = fitted.windowWidth;
    settings.windowHeight = fitted.windowHeight;
    settings.fileColumnWidth = fitted.columnWidth;
    settings.sourceListHeight = fitted.sourceListHeight;
    settings.listFontSize = fitted.listFontPoints;
    settings.paneFont.sizePoints = fitted.paneFontPoints;
}
