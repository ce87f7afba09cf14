#pragma once

// Where a window's own scroll bars are.

#include <windows.h>

bool HasHScroll(HWND window);
bool HasVScroll(HWND window);
bool HasScrollBars(HWND window);
// The scroll bar (OBJID_HSCROLL or OBJID_VSCROLL) in screen coordinates;
// empty when the window has none.
RECT ScrollBarRect(HWND window, LONG object);
// A new region in screen coordinates over the window's scroll bars (and the
// square between two of them); null when it has none. The caller deletes it.
HRGN ScrollBarRegion(HWND window);
