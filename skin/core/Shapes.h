#pragma once

// Rounded path shapes and the soft translucent outline drawn along them.

#include <windows.h>

class GdipGraphics;
class GdipPath;

// A rounded rectangle with corner diameter d (clamped to 1..100), closed; the
// bottom-right arc is one pixel larger. Answers the path's last status.
bool AddRoundedRect(GdipPath& path, float x, float y, float width, float height, int d);
// The top and sides of a rounded rectangle, left open at the bottom.
bool AddRoundedTop(GdipPath& path, int x, int y, int width, int height, int d);
// The left side, top and right side of a rectangle whose top-right corner is
// rounded with diameter r; an open figure.
bool AddRoundedTopRight(GdipPath& path, int x, int y, int width, int height, int r);
// Strokes path with widths 1..strokes in one translucent colour: densest on
// the path, fading out over strokes/2 pixels.
void DrawSoftOutline(GdipGraphics& graphics, const GdipPath& path, int strokes, COLORREF color,
                     BYTE alpha);
