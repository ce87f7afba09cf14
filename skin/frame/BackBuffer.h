#pragma once

// The window's rounded shape and the repaints that follow a new back buffer.

#include <windows.h>

// Gives the window its rounded shape (corner 5) over the client rectangle;
// an unchanged shape is not applied again, so it causes no repaint.
void ApplyRoundRegion(HWND window);
// Asks the skinned controls placed directly on the window to repaint over
// the new back buffer.
void InvalidateSkinnedControls(int index);
// The window, and with includeChildren its visible direct children.
void InvalidateWithChildren(HWND window, bool includeChildren);
