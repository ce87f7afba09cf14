#pragma once

// A GDI+ Bitmap: an image whose creation operations make bitmaps (decoded,
// blank canvases, from GDI bitmaps and icons) and which adds pixel access and
// conversion back to GDI handles.

#include "gdip/Image.h"

#include <optional>
#include <string>
#include <string_view>

class GdipGraphics;

class GdipBitmap : public GdipImage {
public:
    using Native = Gdiplus::GpBitmap;

    GdipBitmap() = default;

protected:
    void OnSubHandleSet(void* handle) override;
    // A metafile cloned into a bitmap wrapper is refused.
    bool DiscardForeign(void* created) override;

public:
    // Delete is the image's: dispose, then free the stream of decoded bytes.
    bool LoadFromFile(std::string_view path, bool useIcm = false) override;
    bool LoadFromFile(const std::wstring& path, bool useIcm = false) override;
    bool LoadFromBytes(std::string_view bytes, bool useIcm = false) override;
    // Pixels in the caller's memory, which must outlive the bitmap.
    bool CreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format,
                               BYTE* scan0);
    // A blank canvas whose pixels GDI+ allocates; 32-bit ARGB unless given.
    bool CreateBitmapFromScan0(INT width, INT height,
                               std::optional<Gdiplus::PixelFormat> format = std::nullopt);
    // A canvas with the resolution of the graphics.
    bool CreateBitmapFromGraphics(INT width, INT height, const GdipGraphics& graphics);
    bool CreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits);
    bool CreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr);
    bool CreateBitmapFromHICON(HICON icon);
    // A BITMAP resource of the module, by name.
    bool CreateBitmapFromResource(HINSTANCE instance, std::string_view name);
    // The caller owns the returned bitmap; null on failure.
    HBITMAP CreateHBITMAPFromBitmap(Gdiplus::ARGB background) const;
    // The caller owns the returned icon; null on failure.
    HICON CreateHICONFromBitmap() const;
    bool CloneBitmapArea(const Gdiplus::RectF& area, Gdiplus::PixelFormat format,
                         GdipBitmap& target) const;
    bool CloneBitmapAreaI(const Gdiplus::Rect& area, Gdiplus::PixelFormat format,
                          GdipBitmap& target) const;
    bool BitmapLockBits(const Gdiplus::Rect& area, UINT flags, Gdiplus::PixelFormat format,
                        Gdiplus::BitmapData& data);
    bool BitmapUnlockBits(Gdiplus::BitmapData& data);
    // 0 when the pixel cannot be read.
    Gdiplus::ARGB BitmapGetPixel(INT x, INT y) const;
    bool BitmapSetPixel(INT x, INT y, Gdiplus::ARGB color);
    bool BitmapSetResolution(float xDpi, float yDpi);
    // Hands target a 32-bit ARGB copy turned by angle degrees about its centre,
    // on a canvas of the given size or of RotatedBounds.
    bool RotateCopy(float angle, GdipBitmap& target,
                    std::optional<Gdiplus::ARGB> background = std::nullopt,
                    std::optional<Gdiplus::InterpolationMode> interpolation = std::nullopt,
                    std::optional<Gdiplus::SizeF> size = std::nullopt) const;
    // Width and height of the box (width - 1) x (height - 1) turned by angle degrees.
    static Gdiplus::SizeF RotatedBounds(float width, float height, float angle);

private:
    Gdiplus::GpBitmap* bitmap_ = nullptr;
};
