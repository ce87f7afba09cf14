#pragma once

// Painting around a window's child windows.

#include <windows.h>

// Calls visit(child) for the direct children of a window in z-order; with a
// class name, for those of that class only.
template <class Visit>
void ForEachChild(HWND window, Visit visit, const char* className = nullptr) {
    for (HWND child = FindWindowExA(window, nullptr, className, nullptr); child;
         child = FindWindowExA(window, child, className, nullptr))
        visit(child);
}

// dc (or the window's own DC when useGiven is false; the caller releases it)
// clipped to spare the visible, non-transparent direct children.
HDC GetChildClippedDc(HWND window, HDC dc, bool useGiven);
void InvalidateVisibleChildren(HWND window);
