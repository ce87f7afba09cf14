#pragma once

// Encoded pictures made on the spot for tests that hand pictures to the skin.

#include "gdip/Bitmap.h"
#include "gdip/Codecs.h"
#include "gdip/Graphics.h"

#include <string>

// A PNG of one colour (GDI+ ARGB).
inline std::string SolidPng(int width, int height, Gdiplus::ARGB color) {
    GdipBitmap bitmap;
    bitmap.CreateBitmapFromScan0(width, height);
    {
        GdipGraphics graphics;
        graphics.FromImage(bitmap);
        graphics.Clear(color);
    }
    return bitmap.SaveToBytes(std::string(kPngFormatGuid));
}
