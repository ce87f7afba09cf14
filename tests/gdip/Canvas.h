#pragma once

// A white 32-bit ARGB bitmap with a graphics on it, for tests that draw and
// then read pixels back.

#include "gdip/Bitmap.h"
#include "gdip/Graphics.h"

#include <gtest/gtest.h>

struct Canvas {
    GdipBitmap bitmap;
    GdipGraphics graphics;

    Canvas(INT width, INT height) {
        EXPECT_TRUE(bitmap.CreateBitmapFromScan0(width, height));
        EXPECT_TRUE(graphics.FromImage(bitmap));
        graphics.Clear(kWhite);
    }

    Gdiplus::ARGB At(INT x, INT y) const { return bitmap.BitmapGetPixel(x, y); }

    static constexpr Gdiplus::ARGB kWhite = 0xFFFFFFFF;
};

// Colours compared channel by channel within a tolerance, for gradients and
// smoothed pixels.
inline bool Near(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (actual >> shift) & 0xFF;
        const int e = (expected >> shift) & 0xFF;
        if (a - e > tolerance || e - a > tolerance)
            return false;
    }
    return true;
}
