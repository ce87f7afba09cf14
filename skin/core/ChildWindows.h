#pragma once

// Painting around a window's child windows.

#include <windows.h>

// Calls visit(child) for the direct children of a window in z-order.
template <class Visit> void ForEachChild(HWND window, Visit visit) {
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr))
        visit(child);
}

// dc (or the window's own DC when useGiven is false; the caller releases it)
// clipped to spare the visible, non-transparent direct children.
HDC GetChildClippedDc(HWND window, HDC dc, bool useGiven);
void InvalidateVisibleChildren(HWND window);
