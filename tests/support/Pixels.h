#pragma once

// Colour comparisons within a tolerance, for gradients, blends and smoothed
// pixels (Wine's rasteriser differs from Windows' by a few levels).

#include "gdip/GdiplusApi.h"

#include <windows.h>

#include <algorithm>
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

// Each channel of c between those of a and b, give or take tolerance.
inline bool Between(COLORREF c, COLORREF a, COLORREF b, int tolerance = 4) {
    const auto within = [tolerance](int v, int x, int y) {
        return v >= std::min(x, y) - tolerance && v <= std::max(x, y) + tolerance;
    };
    return within(GetRValue(c), GetRValue(a), GetRValue(b)) &&
           within(GetGValue(c), GetGValue(a), GetGValue(b)) &&
           within(GetBValue(c), GetBValue(a), GetBValue(b));
}

// A linear gradient's colour at t (0..1) laid over background, mixed as
// plain colours or, as Wine mixes them, premultiplied by their alphas.
struct GradientPixel {
    COLORREF plain;
    COLORREF premultiplied;
};
inline GradientPixel GradientOver(COLORREF background, double t, COLORREF from, int fromAlpha,
                                  COLORREF to, int toAlpha) {
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    const int alpha = static_cast<int>(mix(fromAlpha, toAlpha));
    const auto channel = [&](int a, int b, bool premultiplied) {
        if (!premultiplied || alpha == 0)
            return static_cast<int>(mix(a, b));
        return static_cast<int>(mix(a * fromAlpha, b * toAlpha) / alpha);
    };
    const auto color = [&](bool premultiplied) {
        return RGB(channel(GetRValue(from), GetRValue(to), premultiplied),
                   channel(GetGValue(from), GetGValue(to), premultiplied),
                   channel(GetBValue(from), GetBValue(to), premultiplied));
    };
    return {Blend(background, color(false), alpha), Blend(background, color(true), alpha)};
}
