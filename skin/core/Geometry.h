#pragma once

// Rectangles of windows relative to each other, and the signed halves of
// message parameters.

#include <windows.h>

inline int Width(const RECT& r) {
    return r.right - r.left;
}
inline int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Window rectangles of control relative to another window's top-left.
RECT RectInWindow(HWND reference, HWND control);
RECT RectInRootWindow(HWND control);
// Relative to the skinned window the control lies on; empty for a skinned
// window itself.
RECT RectInSkinnedWindow(HWND control);
// The client area in window coordinates, taking borders as equal on both
// sides and scroll bars as 17 pixels thick.
RECT ClientRectInWindow(HWND window);
// Whether any of the window is outside its client area (a border, scroll bars).
bool HasNonClientArea(HWND window);
// The window's rectangle relative to its parent's window rectangle; empty for
// a skinned window.
RECT RectInParent(HWND window);
// The window's rectangle in its parent's client coordinates; empty for a
// skinned window.
RECT ChildRectInParentClient(HWND window);

// The 16-bit halves of a message parameter, signed (mouse positions left of
// or above a window are negative).
short LowWord(LPARAM value);
short HighWord(LPARAM value);
