#pragma once

// The window's rounded shape, the repaints that follow a new back buffer, and
// the first rebuild's work done ahead on a worker thread.

#include <windows.h>

// Gives the window its rounded shape (corner 5) over the client rectangle;
// an unchanged shape is not applied again, so it causes no repaint.
void ApplyRoundRegion(HWND window);
// The background changed (a new back buffer): every visible child of the
// window, to any depth, paints again over it, and panels compose theirs anew.
void InvalidateWhatShowsTheBackground(int index);
// Starts painting the window's frame layer and decoding its title glyphs (and
// the drop arrow, when a combo box is on it) on a worker thread, from copies
// of what they are made from now. The first rebuild takes over what still
// matches then; whatever no longer does is painted again as usual.
void PrepareFirstRebuild(int index);
