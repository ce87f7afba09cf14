/*
 * Derives relative rectangles by taking screen rectangles and subtracting the screen position of a
 * reference corner. The variants differ in that reference: the root window, the skinned ancestor,
 * the parent's outer corner or the parent's client corner.
 */
#include "skin/core/Geometry.h"

#include "skin/core/WindowRecord.h"

RECT RectInWindow(HWND reference, HWND control) {
    RECT origin{};
    RECT rect{};
    GetWindowRect(reference, &origin);
    GetWindowRect(control, &rect);
    OffsetRect(&rect, -origin.left, -origin.top);
    return rect;
}

RECT RectInRootWindow(HWND control) {
    return RectInWindow(GetAncestor(control, GA_ROOT), control);
}

RECT RectInSkinnedWindow(HWND control) {
    if (FindWindowRecord(control))
        return {};
    const WindowSkinRecord* record = skinnedWindows.At(FindSkinnedAncestor(control));
    return record ? RectInWindow(record->hwnd, control) : RECT{};
}

RECT ClientRectInWindow(HWND window) {
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const int scrollBar = 17;
    const int spanX = client.right + (style & WS_VSCROLL ? scrollBar : 0);
    const int spanY = client.bottom + (style & WS_HSCROLL ? scrollBar : 0);
    // Halves rounded down, also for a frame narrower than the client span.
    const auto half = [](int value) { return value >= 0 ? value / 2 : (value - 1) / 2; };
    // An outer width of 200 with client.right 179 and a vertical scroll bar spans 196, so left is
    // 2 and right 181. For a difference of -3, half gives -2 where plain division would give -1.
    const int left = half(Width(outer) - spanX);
    const int top = half(Height(outer) - spanY);
    return {left, top, left + client.right, top + client.bottom};
}

bool HasNonClientArea(HWND window) {
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    return Width(outer) != client.right || Height(outer) != client.bottom;
}

RECT RectInParent(HWND window) {
    if (FindWindowRecord(window))
        return {};
    return RectInWindow(GetParent(window), window);
}

RECT ChildRectInParentClient(HWND window) {
    if (FindWindowRecord(window))
        return {};
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT origin{0, 0};
    // Maps the parent's client corner to the screen, which leaves its caption and borders out of
    // the result, unlike RectInParent.
    ClientToScreen(GetParent(window), &origin);
    OffsetRect(&rect, -origin.x, -origin.y);
    return rect;
}

short LowWord(LPARAM value) {
    // The cast to short restores the sign: 0xFFFF becomes -1.
    return static_cast<short>(static_cast<DWORD>(value) & 0xFFFF);
}

short HighWord(LPARAM value) {
    // Casting to DWORD first drops the upper half of a 64-bit LPARAM.
    return static_cast<short>(static_cast<DWORD>(value) >> 16);
}
