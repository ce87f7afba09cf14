#pragma once

// GDI colours (0x00BBGGRR) and GDI+ colours (0xAARRGGBB).

#include "gdip/GdiplusApi.h"

// A GDI colour as GDI+ ARGB, with alpha or opaque.
Gdiplus::ARGB ColorToArgb(COLORREF color, BYTE alpha, bool useAlpha);
// The same with its alpha (0..255), as the painters write their colours.
inline Gdiplus::ARGB Argb(COLORREF color, int alpha) {
    return ColorToArgb(color, static_cast<BYTE>(alpha), true);
}

struct ColorAndAlpha {
    COLORREF color = 0;
    BYTE alpha = 0;
};
// The GDI colour and alpha of a GDI+ ARGB value.
ColorAndAlpha ArgbToColor(Gdiplus::ARGB argb);
