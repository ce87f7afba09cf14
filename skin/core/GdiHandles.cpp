#include "skin/core/GdiHandles.h"

#include "skin/core/MemoryDcRegistry.h"

RegisteredDc::~RegisteredDc() {
    ReleaseMemoryDc(dc_);
}

HBITMAP CreateArgbBitmap(int width, int height, DWORD** bits) {
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits)
        *bits = static_cast<DWORD*>(pixels);
    return bitmap;
}

MemoryCanvas CreateArgbCanvas(int width, int height) {
    DWORD* bits = nullptr;
    HBITMAP bitmap = CreateArgbBitmap(width, height, &bits);
    if (!bitmap)
        return {};
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(bitmap);
        return {};
    }
    return {dc, bitmap, SelectObject(dc, bitmap), bits};
}

void ReleaseMemoryCanvas(HDC& dc, HBITMAP& bitmap, HGDIOBJ& previous) {
    if (dc && previous)
        SelectObject(dc, previous);
    if (bitmap)
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
    dc = nullptr;
    bitmap = nullptr;
    previous = nullptr;
}

DWORD* CanvasPixels(HDC dc, int width, int height) {
    DIBSECTION dib{};
    const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    if (!bitmap || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmWidth != width || dib.dsBm.bmHeight != height)
        return nullptr;
    GdiFlush();
    return static_cast<DWORD*>(dib.dsBm.bmBits);
}
