#include "platform/dpi_scale.h"

#include <gtest/gtest.h>

TEST(DpiScale, ScalesDesignSizesToTheNearestPixel) {
    struct Case {
        int design, dpi, pixels;
    };
    const Case cases[] = {
        {131, 96, 131}, {131, 144, 197}, {131, 192, 262}, {5, 144, 8},  // 7.5 rounds up
        {19, 120, 24},  {-12, 144, -18}, {-13, 144, -20}, {0, 192, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.design) + " at " + std::to_string(c.dpi));
        EXPECT_EQ(ScaleToDpi(c.design, c.dpi), c.pixels);
    }
}

TEST(DpiScale, StoredSizesComeBackAfterARoundTrip) {
    for (int dpi : {96, 120, 144, 168, 192, 240}) {
        for (int design = -50; design <= 2000; ++design) {
            ASSERT_EQ(UnscaleFromDpi(ScaleToDpi(design, dpi), dpi), design) << design << " at " << dpi;
        }
    }
    EXPECT_EQ(UnscaleFromDpi(197, 144), 131);
    EXPECT_EQ(UnscaleFromDpi(200, 144), 133);  // 133.3
    EXPECT_EQ(UnscaleFromDpi(201, 144), 134);  // 134.0
    EXPECT_EQ(UnscaleFromDpi(77, 0), 77);      // no DPI known: taken as it is
}
