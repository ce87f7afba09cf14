#pragma once

// The window's rounded shape, the repaints that follow a new back buffer, and
// the first rebuild's work done ahead on a worker thread.

#include <windows.h>

// Gives the window its rounded shape (corner 5) over the client rectangle;
// an unchanged shape is not applied again, so it causes no repaint.
void ApplyRoundRegion(HWND window);
// Asks the skinned controls placed directly on the window to repaint over
// the new back buffer.
void InvalidateSkinnedControls(int index);
// The window, and with includeChildren its visible direct children.
void InvalidateWithChildren(HWND window, bool includeChildren);
// Starts painting the window's frame layer and decoding its title glyphs (and
// the drop arrow, when a combo box is on it) on a worker thread, from copies
// of what they are made from now. The first rebuild takes over what still
// matches then; whatever no longer does is painted again as usual.
void PrepareFirstRebuild(int index);
