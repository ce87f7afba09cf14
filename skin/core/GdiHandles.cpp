#include "skin/core/GdiHandles.h"

#include "skin/core/MemoryDcRegistry.h"

RegisteredDc::~RegisteredDc() {
    ReleaseMemoryDc(dc_);
}

MemoryCanvas CreateArgbCanvas(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return {};
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(bitmap);
        return {};
    }
    return {dc, bitmap, SelectObject(dc, bitmap), static_cast<DWORD*>(bits)};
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
