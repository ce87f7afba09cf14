/*
 * Builds rounded outlines as GDI+ paths and paints paths with pens and brushes that live for one
 * call. The shape builders append to the path they are given, and GDI+ joins consecutive pieces of
 * an open figure with straight lines, so the order of the pieces decides the shape.
 */
#include "skin/core/Shapes.h"

#include "skin/core/Color.h"

#include "gdip/Brush.h"
#include "gdip/Graphics.h"
#include "gdip/Path.h"
#include "gdip/Pen.h"

#include <algorithm>

bool AddRoundedRect(GdipPath& path, float x, float y, float width, float height, int d) {
    d = std::clamp(d, 1, 100);
    const float size = static_cast<float>(d);
    const float right = x + width;
    const float bottom = y + height;
    // The arcs run clockwise from the top right; the straight sides are the joins between them.
    path.AddPathArc(right - size, y, size, size, 270, 90);
    // The box grows up and to the left only: with right at 100 and size 10 it spans 89 to 100.
    path.AddPathArc(right - size - 1, bottom - size - 1, size + 1, size + 1, 0, 90);
    path.AddPathArc(x, bottom - size, size, size, 90, 90);
    path.AddPathArc(x, y, size, size, 180, 90);
    return path.ClosePathFigure();
}

bool AddRoundedTop(GdipPath& path, int x, int y, int width, int height, int d) {
    path.AddPathLineI(x, y + height, x, y + d);
    path.AddPathArcI(x, y, d, d, 180, 90);
    // The arc before ends at x + d / 2, so the join covers the gap up to x + d.
    path.AddPathLineI(x + d, y, x + width - d, y);
    path.AddPathArcI(x + width - d, y, d, d, 270, 90);
    return path.AddPathLineI(x + width, y + d, x + width, y + height);
}

bool AddRoundedTopRight(GdipPath& path, int x, int y, int width, int height, int r) {
    path.AddPathLineI(x, y + height, x, y);
    path.AddPathLineI(x, y, x + width - r, y);
    path.AddPathArcI(x + width - r, y, r, r, 270, 90);
    return path.AddPathLineI(x + width, y + r, x + width, y + height);
}

void DrawSoftOutline(GdipGraphics& graphics, const GdipPath& path, int strokes, COLORREF color,
                     BYTE alpha) {
    GdipPen pen;
    pen.CreatePen1(ColorToArgb(color, alpha, true), 1.0f, Gdiplus::UnitWorld);
    // The strokes overlap and add up. With 4 strokes the path itself is painted four times, while
    // 1.75 pixels away only the widest stroke reaches, as it extends 2 pixels to each side.
    for (int width = 1; width <= strokes; ++width) {
        pen.SetPenWidth(static_cast<float>(width));
        graphics.DrawPath(pen, path);
    }
}

void StrokePath(GdipGraphics& graphics, const GdipPath& path, Gdiplus::ARGB color) {
    GdipPen pen;
    pen.CreatePen1(color, 1.0f);
    graphics.DrawPath(pen, path);
}

void FillPathSolid(GdipGraphics& graphics, const GdipPath& path, Gdiplus::ARGB color) {
    GdipSolidBrush brush;
    brush.CreateSolidFill(color);
    graphics.FillPath(brush, path);
}

void FillPathGradient(GdipGraphics& graphics, const GdipPath& path, Gdiplus::PointF from,
                      Gdiplus::PointF to, Gdiplus::ARGB first, Gdiplus::ARGB second) {
    GdipLinearGradientBrush brush;
    brush.CreateLineBrush(from, to, first, second, Gdiplus::WrapModeTile);
    graphics.FillPath(brush, path);
}
