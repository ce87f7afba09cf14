#pragma once

// The registry of the memory DCs the skin hands out to its painters: the
// skin's own leak detector. After any paint it is empty again.

#include "skin/core/GdiHandles.h"

#include <windows.h>

#include <vector>

using DcRegistry = std::vector<MemoryCanvas>;

inline DcRegistry dcRegistry;

// Registers a canvas (its DC new, so not registered yet) and answers its DC;
// null, with nothing registered, for an empty canvas.
HDC RegisterCanvas(MemoryCanvas canvas);
// Releases the registered canvas of a DC (its first object selected back, its
// bitmap and the DC deleted) and forgets it. False for a DC that is not
// registered, which is left alone.
bool ReleaseMemoryDc(HDC dc);
// A new registered DC over a w x h 32-bit canvas, transparent black; null
// when it cannot be made.
HDC CreateRegisteredCanvas(int width, int height);
