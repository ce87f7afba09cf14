/*
 * Owns canvases in a list searched by DC, so painters can pass bare handles around and release
 * them later.
 */
#include "skin/core/MemoryDcRegistry.h"

#include <algorithm>

HDC RegisterCanvas(MemoryCanvas canvas) {
    // Read before the move, which leaves canvas with a null DC.
    const HDC dc = canvas.dc();
    if (dc)
        dcRegistry.push_back(std::move(canvas));
    return dc;
}

bool ReleaseMemoryDc(HDC dc) {
    if (!dc)
        return false;
    const auto entry = std::find_if(dcRegistry.begin(), dcRegistry.end(),
                                    [dc](const MemoryCanvas& canvas) { return canvas.dc() == dc; });
    if (entry == dcRegistry.end())
        return false;
    dcRegistry.erase(entry);
    return true;
}

HDC CreateRegisteredCanvas(int width, int height) {
    return RegisterCanvas(MemoryCanvas::Argb(width, height));
}
