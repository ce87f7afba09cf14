/*
 * Makes, copies and converts GDI+ bitmaps through the flat API. The loading and creating methods
 * hand a flat call to an inherited helper, and OnSubHandleSet keeps the resulting handle as a
 * typed pointer for later pixel calls. Those calls turn their status into a bool through Report,
 * while values come back through Get. Cloning fills another wrapper through CreateInto. RotateCopy
 * works on raw handles held by smart pointers and touches its target only at the end.
 */
#include "gdip/Bitmap.h"

#include "gdip/Conversions.h"
#include "gdip/Graphics.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Lets unique_ptr free a flat API object through Destroy. A null pointer never reaches it, and the
// status that Destroy returns is dropped.
template <class T, auto Destroy> struct FlatDeleter {
    void operator()(T* object) const { Destroy(object); }
};
using GraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics,
                                    FlatDeleter<Gdiplus::GpGraphics, Flat::GdipDeleteGraphics>>;
using MatrixPtr =
    std::unique_ptr<Gdiplus::GpMatrix, FlatDeleter<Gdiplus::GpMatrix, Flat::GdipDeleteMatrix>>;
using BrushPtr =
    std::unique_ptr<Gdiplus::GpBrush, FlatDeleter<Gdiplus::GpBrush, Flat::GdipDeleteBrush>>;

void DisposeBitmap(Gdiplus::GpBitmap* bitmap) {
    Flat::GdipDisposeImage(bitmap);
}
using BitmapPtr = std::unique_ptr<Gdiplus::GpBitmap, FlatDeleter<Gdiplus::GpBitmap, DisposeBitmap>>;

} // namespace

// bitmap_ is a typed view of the image's handle, not a second owner, so nothing is disposed here.
void GdipBitmap::OnSubHandleSet(void* handle) {
    bitmap_ = static_cast<Gdiplus::GpBitmap*>(handle);
}

// True means the object has been disposed and must not be used again; false leaves it alive for
// the caller.
bool GdipBitmap::DiscardForeign(void* created) {
    auto* image = static_cast<Gdiplus::GpImage*>(created);
    Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
    // A failed type query counts as foreign too, so only an object known to be a bitmap is kept.
    if (Flat::GdipGetImageType(image, &type) == Gdiplus::Ok && type == Gdiplus::ImageTypeBitmap)
        return false;
    Flat::GdipDisposeImage(image);
    return true;
}

bool GdipBitmap::LoadFromFile(std::string_view path, bool useIcm) {
    return LoadFromFile(AnsiToWide(path), useIcm);
}

bool GdipBitmap::LoadFromFile(const std::wstring& path, bool useIcm) {
    return DecodeFile(path,
                      useIcm ? Flat::GdipCreateBitmapFromFileICM : Flat::GdipCreateBitmapFromFile);
}

bool GdipBitmap::LoadFromBytes(std::string_view bytes, bool useIcm) {
    return DecodeBytes(bytes, useIcm ? Flat::GdipCreateBitmapFromStreamICM
                                     : Flat::GdipCreateBitmapFromStream);
}

bool GdipBitmap::CreateBitmapFromScan0(INT width, INT height, INT stride,
                                       Gdiplus::PixelFormat format, BYTE* scan0) {
    return Create<Gdiplus::GpBitmap>([&](Gdiplus::GpBitmap** bitmap) {
        return Flat::GdipCreateBitmapFromScan0(width, height, stride, format, scan0, bitmap);
    });
}

bool GdipBitmap::CreateBitmapFromScan0(INT width, INT height,
                                       std::optional<Gdiplus::PixelFormat> format) {
    // Stride 0 with a null scan0 asks GDI+ to allocate the pixels itself, so no caller memory has
    // to outlive the bitmap.
    return CreateBitmapFromScan0(width, height, 0, format.value_or(PixelFormat32bppARGB), nullptr);
}

bool GdipBitmap::CreateBitmapFromGraphics(INT width, INT height, const GdipGraphics& graphics) {
    return Create<Gdiplus::GpBitmap>([&](Gdiplus::GpBitmap** bitmap) {
        return Flat::GdipCreateBitmapFromGraphics(width, height, NativeOf(graphics), bitmap);
    });
}

bool GdipBitmap::CreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits) {
    return Create<Gdiplus::GpBitmap>([&](Gdiplus::GpBitmap** bitmap) {
        return Flat::GdipCreateBitmapFromGdiDib(info, bits, bitmap);
    });
}

// GDI+ copies the pixels, so the source handle stays the caller's to delete.
bool GdipBitmap::CreateBitmapFromHBITMAP(HBITMAP source, HPALETTE palette) {
    return Create<Gdiplus::GpBitmap>([&](Gdiplus::GpBitmap** bitmap) {
        return Flat::GdipCreateBitmapFromHBITMAP(source, palette, bitmap);
    });
}

bool GdipBitmap::CreateBitmapFromHICON(HICON icon) {
    return Create<Gdiplus::GpBitmap>(
        [&](Gdiplus::GpBitmap** bitmap) { return Flat::GdipCreateBitmapFromHICON(icon, bitmap); });
}

bool GdipBitmap::CreateBitmapFromResource(HINSTANCE instance, std::string_view name) {
    // Held in a local so that the pointer from c_str stays valid while the flat call runs.
    const std::wstring wideName = AnsiToWide(name);
    return Create<Gdiplus::GpBitmap>([&](Gdiplus::GpBitmap** bitmap) {
        return Flat::GdipCreateBitmapFromResource(instance, wideName.c_str(), bitmap);
    });
}

HBITMAP GdipBitmap::CreateHBITMAPFromBitmap(Gdiplus::ARGB background) const {
    return Get<HBITMAP>([&](HBITMAP* bitmap) {
        return Flat::GdipCreateHBITMAPFromBitmap(bitmap_, bitmap, background);
    });
}

HICON GdipBitmap::CreateHICONFromBitmap() const {
    return Get<HICON>([&](HICON* icon) { return Flat::GdipCreateHICONFromBitmap(bitmap_, icon); });
}

// The area is in source pixels and must lie within the bitmap, or GDI+ fails the call. Asking for
// another format converts the copy.
bool GdipBitmap::CloneBitmapArea(const Gdiplus::RectF& area, Gdiplus::PixelFormat format,
                                 GdipBitmap& target) const {
    return CreateInto<Gdiplus::GpBitmap>(target, [&](Gdiplus::GpBitmap** clone) {
        return Flat::GdipCloneBitmapArea(area.X, area.Y, area.Width, area.Height, format, bitmap_,
                                         clone);
    });
}

bool GdipBitmap::CloneBitmapAreaI(const Gdiplus::Rect& area, Gdiplus::PixelFormat format,
                                  GdipBitmap& target) const {
    return CreateInto<Gdiplus::GpBitmap>(target, [&](Gdiplus::GpBitmap** clone) {
        return Flat::GdipCloneBitmapAreaI(area.X, area.Y, area.Width, area.Height, format, bitmap_,
                                          clone);
    });
}

// Each successful lock needs a BitmapUnlockBits with the same data, which is also what writes
// changed pixels back when a conversion buffer was used.
bool GdipBitmap::BitmapLockBits(const Gdiplus::Rect& area, UINT flags, Gdiplus::PixelFormat format,
                                Gdiplus::BitmapData& data) {
    return Report(Flat::GdipBitmapLockBits(bitmap_, &area, flags, format, &data));
}

bool GdipBitmap::BitmapUnlockBits(Gdiplus::BitmapData& data) {
    return Report(Flat::GdipBitmapUnlockBits(bitmap_, &data));
}

Gdiplus::ARGB GdipBitmap::BitmapGetPixel(INT x, INT y) const {
    return Get<Gdiplus::ARGB>(
        [&](Gdiplus::ARGB* color) { return Flat::GdipBitmapGetPixel(bitmap_, x, y, color); });
}

bool GdipBitmap::BitmapSetPixel(INT x, INT y, Gdiplus::ARGB color) {
    return Report(Flat::GdipBitmapSetPixel(bitmap_, x, y, color));
}

bool GdipBitmap::BitmapSetResolution(float xDpi, float yDpi) {
    return Report(Flat::GdipBitmapSetResolution(bitmap_, xDpi, yDpi));
}

// Draws the source through a rotating transform onto a fresh canvas. An early return frees the
// helpers in reverse order, the graphics before the canvas it draws on, and leaves target
// untouched.
bool GdipBitmap::RotateCopy(float angle, GdipBitmap& target,
                            std::optional<Gdiplus::ARGB> background,
                            std::optional<Gdiplus::InterpolationMode> interpolation,
                            std::optional<Gdiplus::SizeF> size) const {
    const auto width = static_cast<float>(GetImageWidth());
    const auto height = static_cast<float>(GetImageHeight());
    const Gdiplus::SizeF bounds = size.value_or(RotatedBounds(width, height, angle));
    // The cast drops the fraction: a 101 x 51 source at 45 degrees has bounds of about 106.07 each
    // way and gets a 106 x 106 canvas.
    const auto canvasWidth = static_cast<INT>(bounds.Width);
    const auto canvasHeight = static_cast<INT>(bounds.Height);

    Gdiplus::GpBitmap* created = nullptr;
    if (!Report(Flat::GdipCreateBitmapFromScan0(canvasWidth, canvasHeight, 0, PixelFormat32bppARGB,
                                                nullptr, &created)))
        return false;
    BitmapPtr canvas(created);
    // GdipDrawImage without a size draws at physical size. With unlike resolutions the source
    // would be scaled, so the canvas takes over the source's.
    Flat::GdipBitmapSetResolution(canvas.get(), GetImageHorizontalResolution(),
                                  GetImageVerticalResolution());

    Gdiplus::GpGraphics* context = nullptr;
    if (!Report(Flat::GdipGetImageGraphicsContext(canvas.get(), &context)))
        return false;
    GraphicsPtr graphics(context);

    // The fill must come before the world transform is set; afterwards the rectangle would be
    // turned too and miss the canvas corners.
    if (background) {
        Gdiplus::GpSolidFill* fill = nullptr;
        if (!Report(Flat::GdipCreateSolidFill(*background, &fill)))
            return false;
        BrushPtr brush(fill);
        Flat::GdipFillRectangleI(graphics.get(), brush.get(), 0, 0, canvasWidth, canvasHeight);
    }
    if (interpolation)
        Flat::GdipSetInterpolationMode(graphics.get(), *interpolation);

    Gdiplus::GpMatrix* transform = nullptr;
    if (!Report(Flat::GdipCreateMatrix(&transform)))
        return false;
    MatrixPtr matrix(transform);
    // Centre the source on the canvas, then turn it about the canvas centre.
    const float centreX = canvasWidth / 2.0f;
    const float centreY = canvasHeight / 2.0f;
    // Each step is prepended, so points meet them in reverse: last offset, move to the origin,
    // turn, move back. With a 40 x 20 source on a 60 x 60 canvas, the source centre (20, 10) goes
    // to (30, 30), then (0, 0), stays there in the turn, and returns to (30, 30).
    Flat::GdipTranslateMatrix(matrix.get(), centreX, centreY, Gdiplus::MatrixOrderPrepend);
    Flat::GdipRotateMatrix(matrix.get(), angle, Gdiplus::MatrixOrderPrepend);
    Flat::GdipTranslateMatrix(matrix.get(), -centreX, -centreY, Gdiplus::MatrixOrderPrepend);
    // The offset is negative when the canvas is smaller than the source, which crops both sides
    // alike: (60 - 100) / 2 gives -20.
    Flat::GdipTranslateMatrix(matrix.get(), (canvasWidth - width) / 2, (canvasHeight - height) / 2,
                              Gdiplus::MatrixOrderPrepend);
    Flat::GdipSetWorldTransform(graphics.get(), matrix.get());
    const Gdiplus::Status drawn = Flat::GdipDrawImage(graphics.get(), bitmap_, 0, 0);
    Flat::GdipResetWorldTransform(graphics.get());
    // The graphics must be gone before the canvas is handed on, so that nothing still draws on it.
    matrix.reset();
    graphics.reset();

    // The saved draw status stands in for a creation status, so a failed draw is reported as a
    // failed creation. release keeps the smart pointer from disposing the bitmap that was passed
    // on.
    return CreateInto<Gdiplus::GpBitmap>(target, [&](Gdiplus::GpBitmap** copy) {
        *copy = canvas.release();
        return drawn;
    });
}

// Turns the four corners about the centre and measures both diagonals. The longer extent on each
// axis is the box: 101 x 51 at 90 degrees has half sizes 50 and 25 and gives 50 x 100, at 0
// degrees 100 x 50.
Gdiplus::SizeF GdipBitmap::RotatedBounds(float width, float height, float angle) {
    const double radians = angle * 3.1415926535 / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double halfWidth = (width - 1) / 2.0;
    const double halfHeight = (height - 1) / 2.0;
    // Top-left, top-right, bottom-left, bottom-right.
    const double cornerX[4] = {-halfWidth, halfWidth, -halfWidth, halfWidth};
    const double cornerY[4] = {-halfHeight, -halfHeight, halfHeight, halfHeight};
    double x[4];
    double y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = cornerX[i] * c - cornerY[i] * s;
        y[i] = cornerX[i] * s + cornerY[i] * c;
    }
    return Gdiplus::SizeF(
        static_cast<float>(std::max(std::abs(x[3] - x[0]), std::abs(x[2] - x[1]))),
        static_cast<float>(std::max(std::abs(y[3] - y[0]), std::abs(y[2] - y[1]))));
}
