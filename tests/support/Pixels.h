#pragma once

// Colour comparisons within a tolerance, for gradients, blends and smoothed
// pixels (Wine's rasteriser differs from Windows' by a few levels).

#include "gdip/GdiplusApi.h"

#include <cstdlib>

// GDI+ ARGB colours (0xAARRGGBB), alpha included, channel by channel.
inline bool NearArgb(Gdiplus::ARGB actual, Gdiplus::ARGB expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (actual >> shift) & 0xFF;
        const int e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

// GDI colours (0x00BBGGRR): red, green and blue only.
inline bool NearRgb(COLORREF actual, COLORREF expected, int tolerance = 3) {
    return NearArgb(actual & 0xFFFFFF, expected & 0xFFFFFF, tolerance);
}

// color laid over under at alpha, as GDI+ blends it.
inline COLORREF Blend(COLORREF under, COLORREF color, int alpha) {
    const auto mix = [alpha](int u, int c) { return u + (c - u) * alpha / 255; };
    return RGB(mix(GetRValue(under), GetRValue(color)), mix(GetGValue(under), GetGValue(color)),
               mix(GetBValue(under), GetBValue(color)));
}
