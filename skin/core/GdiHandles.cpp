/*
 * Creates, swaps and frees memory DCs with their bitmaps, and gives direct access to the pixels of
 * a selected DIB section. A canvas remembers the object its DC first held, because that object has
 * to be selected back before the canvas's own bitmap can be deleted.
 */
#include "skin/core/GdiHandles.h"

#include "skin/core/MemoryDcRegistry.h"

RegisteredDc::~RegisteredDc() {
    // A null DC, left after release or a move, is ignored there.
    ReleaseMemoryDc(dc_);
}

HBITMAP CreateArgbBitmap(int width, int height, DWORD** bits) {
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFO info{};
    // The negative height makes the rows run top-down, so bits starts at the top-left pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits)
        *bits = static_cast<DWORD*>(pixels);
    return bitmap;
}

MemoryCanvas MemoryCanvas::Argb(int width, int height) {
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

bool MemoryCanvas::ReplaceBitmap(HBITMAP bitmap) {
    if (!dc_ && !(dc_ = CreateCompatibleDC(nullptr)))
        return false;
    // Selecting comes before deleting: GDI does not delete a bitmap that is still selected, and a
    // failed selection leaves the old one in place.
    const HGDIOBJ replaced = SelectObject(dc_, bitmap);
    if (!replaced || replaced == HGDI_ERROR)
        return false;
    if (bitmap_)
        DeleteObject(bitmap_); // it was what the selection replaced
    else if (!previous_)
        previous_ = replaced;
    bitmap_ = bitmap;
    // The bits belonged to the bitmap just deleted, or there were none.
    bits_ = nullptr;
    return true;
}

void MemoryCanvas::Reset() {
    if (dc_ && previous_)
        SelectObject(dc_, previous_);
    if (bitmap_)
        DeleteObject(bitmap_);
    if (dc_)
        DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
}

HDC MemoryCanvas::Release() {
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
    return std::exchange(dc_, nullptr);
}

DWORD* CanvasPixels(HDC dc, int width, int height) {
    DIBSECTION dib{};
    const auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    // GetObject fills a whole DIBSECTION only for a DIB section; for a plain bitmap it answers the
    // smaller size of a BITMAP.
    if (!bitmap || GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmWidth != width || dib.dsBm.bmHeight != height)
        return nullptr;
    // GDI batches drawing calls, so without the flush the memory could lack the latest ones.
    GdiFlush();
    return static_cast<DWORD*>(dib.dsBm.bmBits);
}
