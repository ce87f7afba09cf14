#pragma once

// The ring the skin paints around an edit box's or a list control's text
// area: a band over the background under the veil (opaque white without
// see-through controls) with a state outline. The area inside, text and
// scroll bars, stays the system's.

#include <windows.h>

#include <optional>

class ComposedPicture;
class GdipGraphics;

// The ring's geometry in window coordinates: the window's size and the inner
// rectangle (client area and scroll bars) the ring surrounds.
struct ControlRing {
    SIZE window{};
    RECT inner{};
};
ControlRing MeasureControlRing(HWND control);

// The outline of a control's ring: black at idleAlpha, or the skin colour at
// activeAlpha when focused (one pixel) or hot (two pixels, inset by one).
struct RingOutline {
    int idleAlpha;
    int activeAlpha;
};
void StrokeRingOutline(GdipGraphics& graphics, float width, float height, bool focus, bool hot,
                       RingOutline outline);
// Paints the ring on the control's window DC: the band and, when given, the
// outline. An up-down laid over the control as its buddy keeps its pixels.
// Pictures painted before are kept in kept, when given, and copied again.
void PaintControlRing(HWND control, bool focus, bool hot, std::optional<RingOutline> outline,
                      ComposedPicture* kept);
