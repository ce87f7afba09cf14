/*
 * Finds a window's scroll bars by its style bits and asks the system for their screen rectangles.
 * ScrollBarRegion builds one region per bar and joins them when there are two.
 */
#include "skin/core/ScrollBars.h"

#include "skin/core/Geometry.h"

RECT ScrollBarRect(HWND window, LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(window, object, &info))
        return {};
    return info.rcScrollBar;
}

bool HasHScroll(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_HSCROLL) != 0;
}

bool HasVScroll(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VSCROLL) != 0;
}

bool HasScrollBars(HWND window) {
    return HasHScroll(window) || HasVScroll(window);
}

HRGN ScrollBarRegion(HWND window) {
    HRGN horizontal = nullptr;
    HRGN vertical = nullptr;
    if (HasHScroll(window)) {
        const RECT bar = ScrollBarRect(window, OBJID_HSCROLL);
        horizontal = CreateRectRgnIndirect(&bar);
    }
    if (HasVScroll(window)) {
        RECT bar = ScrollBarRect(window, OBJID_VSCROLL);
        // The horizontal bar must be looked at first for this test. A vertical bar 17 pixels wide
        // grows 17 pixels downwards.
        if (horizontal)
            bar.bottom += Width(bar); // the square between the two bars
        vertical = CreateRectRgnIndirect(&bar);
    }
    if (!horizontal || !vertical)
        return horizontal ? horizontal : vertical;
    // CombineRgn needs an existing region to write into, so an empty one is made first.
    const HRGN both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, horizontal, vertical, RGN_OR);
    DeleteObject(horizontal);
    DeleteObject(vertical);
    return both;
}
