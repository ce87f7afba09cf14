#pragma once

// Rounded path shapes and the soft translucent outline drawn along them.

#include "gdip/GdiplusApi.h"
#include "gdip/Path.h"

#include <windows.h>

class GdipGraphics;

// A rounded rectangle with corner diameter d (clamped to 1..100), closed; the
// bottom-right arc is one pixel larger. Answers the path's last status.
bool AddRoundedRect(GdipPath& path, float x, float y, float width, float height, int d);
// The top and sides of a rounded rectangle, left open at the bottom.
bool AddRoundedTop(GdipPath& path, int x, int y, int width, int height, int d);
// The left side, top and right side of a rectangle whose top-right corner is
// rounded with diameter r; an open figure.
bool AddRoundedTopRight(GdipPath& path, int x, int y, int width, int height, int r);
// A 1-pixel outline along path; path filled with one colour; path filled
// with a linear gradient from first at from to second at to, repeated
// beyond them.
void StrokePath(GdipGraphics& graphics, const GdipPath& path, Gdiplus::ARGB color);
void FillPathSolid(GdipGraphics& graphics, const GdipPath& path, Gdiplus::ARGB color);
void FillPathGradient(GdipGraphics& graphics, const GdipPath& path, Gdiplus::PointF from,
                      Gdiplus::PointF to, Gdiplus::ARGB first, Gdiplus::ARGB second);
// Strokes path with widths 1..strokes in one translucent colour: densest on
// the path, fading out over strokes/2 pixels.
void DrawSoftOutline(GdipGraphics& graphics, const GdipPath& path, int strokes, COLORREF color,
                     BYTE alpha);

// A new, empty path.
class NewPath : public GdipPath {
public:
    NewPath() { CreatePath(); }
};

// A new path holding one rounded rectangle (AddRoundedRect).
class RoundedRectPath : public NewPath {
public:
    RoundedRectPath(float x, float y, float width, float height, int d) {
        AddRoundedRect(*this, x, y, width, height, d);
    }
};
