#pragma once

// The end of a skinned window.

#include <windows.h>

// Releases the window's record and everything it owns, destroys its
// tooltips, and renumbers the windows after it and their controls.
void UnregisterWindow(HWND window);
