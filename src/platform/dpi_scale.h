#pragma once
// Layout sizes are designed at 96 DPI (100 %); a window on a display of another scale shows
// them multiplied by its DPI / 96. Rounded to the nearest pixel, halves away from zero, so a
// size scaled up and back comes home.

inline constexpr int kDesignDpi = 96;

constexpr int ScaleToDpi(int designPixels, int dpi) {
    const long long product = static_cast<long long>(designPixels) * dpi;
    const long long half = kDesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi));
}

constexpr int UnscaleFromDpi(int pixels, int dpi) {
    if (dpi <= 0) return pixels;
    const long long product = static_cast<long long>(pixels) * kDesignDpi;
    const long long half = dpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / dpi : -((-product + half) / dpi));
}
