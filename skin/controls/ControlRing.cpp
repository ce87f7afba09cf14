/*
 * Paints the band between a control's window edge and its inner area. PaintControlRing measures
 * the control, captures the background behind it, then either reuses a matching kept picture or
 * composes band and outline on the canvas. The result reaches the window DC in one copy, made only
 * after the inner area and an overlapping up-down have been clipped out.
 */
#include "skin/controls/ControlRing.h"

#include "skin/core/Background.h"
#include "skin/core/Color.h"
#include "skin/core/ComposedPicture.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/ScrollBars.h"
#include "skin/core/Settings.h"
#include "skin/core/WindowClasses.h"

#include "gdip/Graphics.h"
#include "gdip/Pen.h"

#include <commctrl.h>

#include <cmath>
#include <string>

namespace {

constexpr COLORREF kBlack = 0x000000;

// The ring is the control's own edge, but for an up-down laid over its
// buddy's edge: the up-down keeps those pixels, as it keeps them when it
// paints. (Other neighbours, a group box around the control, are not cut out.)
void ExcludeUpDownOverIt(HWND control, HDC windowDc) {
    RECT own{};
    GetWindowRect(control, &own);
    for (HWND sibling = GetWindow(control, GW_HWNDFIRST); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT theirs{};
        RECT overlap{};
        // The class is tested before the send because UDM_GETBUDDY lies in the WM_USER range,
        // where another window class may give the same number its own meaning.
        if (sibling == control || !IsWindowVisible(sibling) ||
            GetWindowClassName(sibling) != UPDOWN_CLASSA ||
            reinterpret_cast<HWND>(SendMessageA(sibling, UDM_GETBUDDY, 0, 0)) != control ||
            !GetWindowRect(sibling, &theirs) || !IntersectRect(&overlap, &own, &theirs))
            continue;
        // Both rectangles are in screen coordinates, while the DC starts at the window's corner:
        // for a control at x 100, an overlap from 180 to 200 is clipped from 80 to 100.
        OffsetRect(&overlap, -own.left, -own.top);
        ExcludeClipRect(windowDc, overlap.left, overlap.top, overlap.right, overlap.bottom);
    }
}

} // namespace

ControlRing MeasureControlRing(HWND control) {
    RECT outer{};
    RECT client{};
    GetWindowRect(control, &outer);
    GetClientRect(control, &client);
    int innerWidth = client.right;
    int innerHeight = client.bottom;
    if (HasVScroll(control))
        innerWidth += Width(ScrollBarRect(control, OBJID_VSCROLL));
    if (HasHScroll(control))
        innerHeight += Height(ScrollBarRect(control, OBJID_HSCROLL));
    const SIZE size{Width(outer), Height(outer)};
    const auto half = [](int value) { return static_cast<int>(std::lround(value / 2.0)); };
    // The inner area is centred in the window. With a window 100 wide, a client area of 78 and a
    // bar of 17, the inner width is 95; half of the remaining 5 rounds up to 3, leaving 3 pixels
    // on the left and 2 on the right.
    const int left = half(size.cx - innerWidth);
    const int top = half(size.cy - innerHeight);
    return {size, {left, top, left + innerWidth, top + innerHeight}};
}

void StrokeRingOutline(GdipGraphics& graphics, float width, float height, bool focus, bool hot,
                       RingOutline outline) {
    GdipPen pen;
    // Hot wins over focus. The pen is centred on its path, so the inset of one keeps both pixels
    // of the stroke inside the window.
    if (hot) {
        pen.CreatePen1(Argb(skinSettings.skinColor, outline.activeAlpha), 2.0f);
        graphics.DrawRectangle(pen, 1, 1, width - 2, height - 2);
    } else {
        pen.CreatePen1(focus ? Argb(skinSettings.skinColor, outline.activeAlpha)
                             : Argb(kBlack, outline.idleAlpha),
                       1.0f);
        graphics.DrawRectangle(pen, 0, 0, width - 1, height - 1);
    }
}

void PaintControlRing(HWND control, bool focus, bool hot, std::optional<RingOutline> outline,
                      ComposedPicture* kept) {
    const ControlRing ring = MeasureControlRing(control);
    const int w = ring.window.cx;
    const int h = ring.window.cy;
    const RegisteredDc canvas(CaptureBackground(control, {0, 0, w, h}));
    if (!canvas.get())
        return;
    HDC picture = canvas.get();
    // The key for reusing a picture: a new input to the painting below must be added here, or an
    // outdated ring could be copied.
    const std::string look = DescribeLook(
        focus, hot, ring.inner, outline.has_value(), outline.value_or(RingOutline{}),
        skinSettings.seeThroughControls, skinSettings.veilAlpha, skinSettings.skinColor);
    // Compared while the canvas still holds the bare background; Keep gets it only once composed.
    if (kept && kept->Matches(canvas.get(), w, h, look)) {
        picture = kept->Picture();
    } else {
        // The inner area is left out of the copy below, so the band is
        // filled and outlined whole.
        LayControlGround(canvas.get(), w, h);
        if (outline) {
            GdipGraphics graphics;
            graphics.FromHDC(canvas.get());
            StrokeRingOutline(graphics, static_cast<float>(w), static_cast<float>(h), focus, hot,
                              *outline);
        }
        if (kept)
            kept->Keep(canvas.get());
    }
    // The inner area is the system's: text and scroll bars are never overdrawn.
    const ScopedDc dc(control, ScopedDc::WholeWindow);
    ExcludeClipRect(dc.get(), ring.inner.left, ring.inner.top, ring.inner.right, ring.inner.bottom);
    ExcludeUpDownOverIt(control, dc.get());
    BitBlt(dc.get(), 0, 0, w, h, picture, 0, 0, SRCCOPY);
}
