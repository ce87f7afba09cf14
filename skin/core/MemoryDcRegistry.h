#pragma once

// The registry of the memory DCs the skin hands out to its painters: the
// skin's own leak detector. After any paint it is empty again.

#include <windows.h>

#include <vector>

// A memory DC the skin made, with what must be undone when it goes.
struct DcRegistryEntry {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;   // selected into dc by the skin
    HGDIOBJ previous = nullptr; // what that selection replaced
};
using DcRegistry = std::vector<DcRegistryEntry>;

inline DcRegistry dcRegistry;

// One entry per DC: registering a known DC replaces its bitmap and previous.
void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous);
// Restores and deletes the bitmap, deletes the DC and forgets it. False for a
// DC that is not registered, which is left alone.
bool ReleaseMemoryDc(HDC dc);
// A new registered DC over a w x h 32-bit canvas, transparent black; null
// when it cannot be made.
HDC CreateRegisteredCanvas(int width, int height);
