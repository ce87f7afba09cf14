/*
 * Moves each channel between GDI's order, red in the low byte, and GDI+'s, blue in the low byte.
 */
#include "skin/core/Color.h"

Gdiplus::ARGB ColorToArgb(COLORREF color, BYTE alpha, bool useAlpha) {
    // RGB(1, 2, 3) with alpha 0x80 gives 0x80010203, or 0xFF010203 when useAlpha is false.
    const Gdiplus::ARGB a = useAlpha ? alpha : 0xFF;
    return a << 24 | Gdiplus::ARGB{GetRValue(color)} << 16 | Gdiplus::ARGB{GetGValue(color)} << 8 |
           GetBValue(color);
}

ColorAndAlpha ArgbToColor(Gdiplus::ARGB argb) {
    const BYTE red = static_cast<BYTE>(argb >> 16);
    const BYTE green = static_cast<BYTE>(argb >> 8);
    const BYTE blue = static_cast<BYTE>(argb);
    return {RGB(red, green, blue), static_cast<BYTE>(argb >> 24)};
}
