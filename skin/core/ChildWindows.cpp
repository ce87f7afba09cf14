/*
 * Keeps a parent's painting off its children by clipping them out of its DC, and asks visible
 * children to repaint.
 */
#include "skin/core/ChildWindows.h"

#include "skin/core/Geometry.h"
#include "skin/core/WindowClasses.h"

HDC GetChildClippedDc(HWND window, HDC dc, bool useGiven) {
    if (!useGiven)
        dc = GetDC(window);
    ForEachChild(window, [dc](HWND child) {
        // Transparent children are not cut out, so the parent still paints the ground that shows
        // through them.
        if (!IsWindowVisible(child) || IsTransparentWindow(child))
            return;
        const RECT r = ChildRectInParentClient(child);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    });
    return dc;
}

void InvalidateVisibleChildren(HWND window) {
    ForEachChild(window, [](HWND child) {
        if (IsWindowVisible(child))
            InvalidateRect(child, nullptr, TRUE);
    });
}
