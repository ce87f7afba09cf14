/*
 * Measures a text's width through GDI+, on the caller's graphics or on a temporary memory DC that
 * leads to the same rounding.
 */
#include "skin/core/TextMeasure.h"

#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/StringFormat.h"

#include <cmath>

int MeasuredWidth(const GdipGraphics& graphics, const std::string& text, const GdipFont& font) {
    Gdiplus::RectF bounds;
    graphics.MeasureString(text, font, Gdiplus::RectF(), GdipStringFormat(), bounds);
    // Widths of 12.0 and 12.7 both give 13; bounds left at zero give 1.
    return static_cast<int>(std::floor(bounds.Width)) + 1;
}

int MeasureTextWidth(const std::string& text, const std::string& family, int size, int style) {
    const HDC dc = CreateCompatibleDC(nullptr);
    int width = 1;
    {
        // The inner block destroys the font and graphics before the DC under them is deleted.
        GdipGraphics graphics;
        graphics.FromHDC(dc);
        GdipFont font;
        font.CreateFontFromFamilyName(family, static_cast<float>(size), style, Gdiplus::UnitWorld);
        width = MeasuredWidth(graphics, text, font);
    }
    DeleteDC(dc);
    return width;
}
