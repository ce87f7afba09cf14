#pragma once

// Glowing text: the caption title's look.

#include "gdip/GdiplusApi.h"

#include <string>
#include <string_view>

class GdipGraphics;

struct GlowTextStyle {
    COLORREF textColor = 0;
    COLORREF glowColor = 0;
    int glowOffset = 1;
    std::string fontName = "宋体";
    int fontStyle = 0; // GDI+ style bits
    float fontSize = 13.0f;
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
};

// The text four times in the translucent glow colour, moved by the offset in
// each direction, then once in the text colour.
void DrawGlowText(GdipGraphics& graphics, std::string_view text, const Gdiplus::RectF& layout,
                  const GlowTextStyle& style);
