#pragma once

// Text with a soft glow, for the status bar's panes: a rendering of the text
// in the glow colour is scaled down by the blur factor and up again, the
// text is laid over that at its own place.

#include "gdip/GdiplusApi.h"

#include <optional>
#include <string>
#include <string_view>

class GdipGraphics;

// The glow is placed blur / 2 to the left of the rectangle and 0.6 blur above
// it. Text too small for the scaled-down rendering (width or height under the
// blur factor) is drawn without a glow. Leaves graphics anti-aliased.
void DrawBlurGlowText(GdipGraphics& graphics, std::string_view text, const Gdiplus::RectF& rect,
                      COLORREF textColor, COLORREF glowColor, float blur,
                      std::optional<std::string> fontName = std::nullopt,
                      std::optional<int> fontStyle = std::nullopt,
                      std::optional<float> fontSize = std::nullopt,
                      Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear,
                      Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear);
