#pragma once

// A white 32-bit ARGB bitmap with a graphics on it, for tests that draw and
// then read pixels back.

#include "gdip/Bitmap.h"
#include "gdip/Graphics.h"
#include "tests/support/Pixels.h"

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
