#pragma once

// Copies what a control painted on a key colour over another picture. Text a
// control smooths against the key leaves mixed pixels that an exact key test
// would let through as key-tinted fringes; those are un-mixed against the
// control's ink and mixed again with the target at the same coverage.

#include <windows.h>

// One pixel (0x..RRGGBB) of source laid over target: the key shows target,
// a mix of ink and key shows ink over target at the mix's coverage, any other
// colour is copied as it is.
DWORD LayKeyedPixel(DWORD source, DWORD target, COLORREF key, COLORREF ink);

// Lays source's top-left width x height over target's. Both are 32-bit DIB
// sections of exactly that size with the same row order; otherwise the copy
// falls back to TransparentBlt on the exact key.
void CopyKeyed(HDC target, HDC source, int width, int height, COLORREF key, COLORREF ink);
