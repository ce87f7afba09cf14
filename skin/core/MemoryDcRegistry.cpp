#include "skin/core/MemoryDcRegistry.h"

#include "skin/core/GdiHandles.h"

#include <algorithm>

namespace {

DcRegistry::iterator FindRegisteredDc(HDC dc) {
    return std::find_if(dcRegistry.begin(), dcRegistry.end(),
                        [dc](const DcRegistryEntry& entry) { return entry.dc == dc; });
}

} // namespace

void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous) {
    const auto known = FindRegisteredDc(dc);
    if (known != dcRegistry.end()) {
        known->bitmap = bitmap;
        known->previous = previous;
    } else {
        dcRegistry.push_back({dc, bitmap, previous});
    }
}

bool ReleaseMemoryDc(HDC dc) {
    if (!dc)
        return false;
    const auto entry = FindRegisteredDc(dc);
    if (entry == dcRegistry.end())
        return false;
    DeleteObject(SelectObject(dc, entry->previous));
    DeleteDC(dc);
    dcRegistry.erase(entry);
    return true;
}

HDC CreateRegisteredCanvas(int width, int height) {
    const MemoryCanvas canvas = CreateArgbCanvas(width, height);
    if (canvas.dc)
        RegisterMemoryDc(canvas.dc, canvas.bitmap, canvas.previous);
    return canvas.dc;
}
