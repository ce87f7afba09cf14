/*
 * Supplies the skin's encoded pictures, decodes pictures ahead on a worker, and prepares
 * background pictures within a size limit. PicturesDecodedAhead passes results from its worker
 * through a future into a ready list, from which Take moves them out under one mutex. The
 * preparing functions load from a file if a name is given, else from bytes, and check the size
 * before they touch pixels. PreparePicture picks between fading, passing bytes through and
 * re-encoding a file.
 */
#include "skin/core/SkinImages.h"

#include "skin/core/Color.h"
#include "skin/core/PictureHeader.h"

#include "platform/Platform.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Codecs.h"
#include "gdip/Graphics.h"
#include "gdip/Image.h"

#include <system_error>

namespace {

BuiltinImages LoadBuiltinImages() {
    const auto bytes = [](const char* name) { return std::string(ResourceBytes(name)); };
    return {bytes("SKIN_BACKGROUND"),  bytes("SKIN_HELP"),       bytes("SKIN_MAINMENU"),
            bytes("SKIN_MINIMIZE"),    bytes("SKIN_MAXIMIZE"),   bytes("SKIN_RESTORE"),
            bytes("SKIN_CLOSE"),       bytes("SKIN_CHECKBOX_OFF"), bytes("SKIN_CHECKBOX_ON"),
            bytes("SKIN_ARROW_DOWN"),  bytes("SKIN_ARROW_UP"),   bytes("SKIN_ARROW_LEFT"),
            bytes("SKIN_ARROW_RIGHT")};
}

constexpr UINT kLargestSide = 16384;
constexpr unsigned long long kLargestArea = 1ull << 24;

// A file name wins over the bytes. A template, so that it serves both GdipImage and GdipBitmap.
template <class Image>
void Load(Image& image, std::string_view picture, std::string_view fileName) {
    if (fileName.empty())
        image.LoadFromBytes(picture);
    else
        image.LoadFromFile(fileName);
}

bool Fits(const GdipImage& image) {
    return FitsTheSkin(image.GetImageWidth(), image.GetImageHeight());
}

// One pass of a two-colour gradient from start to end over rect.
void FillGradient(GdipGraphics& graphics, Gdiplus::PointF start, Gdiplus::ARGB startColor,
                  Gdiplus::PointF end, Gdiplus::ARGB endColor, const Gdiplus::RectF& rect) {
    GdipLinearGradientBrush brush;
    brush.CreateLineBrush(start, end, startColor, endColor, Gdiplus::WrapModeTile);
    graphics.FillRectangle(brush, rect);
}

} // namespace

// The encoded bytes are the key by which Take finds the image. keptForNext tells a picture handed
// back by a painter from one the worker decoded, so that only the former is replaced.
struct PicturesDecodedAhead::Decoded {
    std::string bytes;
    std::unique_ptr<GdipImage> image;
    bool keptForNext = false;
};

// Defined here, where Decoded is a complete type, as the vector and future members need it; the
// same goes for the destructor.
PicturesDecodedAhead::PicturesDecodedAhead() = default;

PicturesDecodedAhead::~PicturesDecodedAhead() {
    Clear();
}

void PicturesDecodedAhead::Start(std::vector<std::string> pictures) {
    // Must come before the lock below: Clear takes the same mutex, which a thread cannot lock
    // twice.
    Clear();
    const auto decode = [pictures = std::move(pictures)] {
        std::vector<Decoded> decoded;
        for (const std::string& bytes : pictures) {
            auto image = std::make_unique<GdipImage>();
            // A picture that fails to decode is left out, so Take answers null for it and its user
            // has to decode it or do without.
            if (image->LoadFromBytes(bytes))
                decoded.push_back({bytes, std::move(image)});
        }
        return decoded;
    };
    const std::lock_guard lock(mutex_);
    try {
        // The async policy forces a real thread; a deferred task would do all the decoding inside
        // the first Take. If starting throws, pending_ stays without a result, which Take and
        // Clear both test for.
        pending_ = std::async(std::launch::async, decode);
    } catch (const std::system_error&) {
        // No worker: every picture is decoded where it is first used.
    }
}

void PicturesDecodedAhead::KeepForNext(std::string bytes, std::unique_ptr<GdipImage> image) {
    if (!image)
        return;
    const std::lock_guard lock(mutex_);
    // Pictures from the worker stay; just the one kept earlier goes, so repeated size changes do
    // not pile up images.
    std::erase_if(ready_, [](const Decoded& d) { return d.keptForNext; });
    ready_.push_back({std::move(bytes), std::move(image), true});
}

std::unique_ptr<GdipImage> PicturesDecodedAhead::Take(std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    // get() waits for the worker and empties the future, so its results move over once. The mutex
    // is held meanwhile, and other callers wait as well.
    if (pending_.valid())
        for (Decoded& decoded : pending_.get())
            ready_.push_back(std::move(decoded));
    // Bytes listed twice in Start give two entries, and each Take removes one.
    for (auto it = ready_.begin(); it != ready_.end(); ++it)
        if (it->bytes == bytes) {
            std::unique_ptr<GdipImage> taken = std::move(it->image);
            ready_.erase(it);
            return taken;
        }
    return nullptr;
}

void PicturesDecodedAhead::Clear() {
    const std::lock_guard lock(mutex_);
    // The worker may still be using GDI+, so its result is waited for even though it is thrown
    // away.
    if (pending_.valid())
        pending_.get();
    ready_.clear();
}

const BuiltinImages& BuiltinImages::Get() {
    // Initialised once, even when several threads ask first at the same time.
    static const BuiltinImages images = LoadBuiltinImages();
    return images;
}

bool FitsTheSkin(UINT width, UINT height) {
    // Both limits count: 16384 x 1024 is exactly 2^24 and fits, while 16384 x 1025 passes the side
    // test and fails on area.
    return width <= kLargestSide && height <= kLargestSide &&
           static_cast<unsigned long long>(width) * height <= kLargestArea;
}

std::optional<SIZE> PictureSizeFromHeader(std::string_view bytes) {
    const std::optional<StatedSize> stated = ReadStatedSize(bytes);
    if (!stated)
        return std::nullopt;
    // Beyond what a SIZE holds is beyond the skin: kept negative.
    const auto side = [](std::int64_t value) {
        // A PNG width of 0x80000000 becomes -1, which IsPictureTooLarge takes as too large.
        return value > 0x7FFFFFFF ? LONG{-1} : static_cast<LONG>(value);
    };
    return SIZE{side(stated->width), side(stated->height)};
}

bool IsPictureTooLarge(std::string_view picture, std::string_view fileName) {
    // Only bytes are judged by their header; a named file goes straight on to the decode below.
    if (fileName.empty())
        if (const std::optional<SIZE> size = PictureSizeFromHeader(picture))
            return size->cx < 0 || size->cy < 0 ||
                   !FitsTheSkin(static_cast<UINT>(size->cx), static_cast<UINT>(size->cy));
    // Other formats: Wine decodes every pixel here already, one decode is the
    // price of the size.
    GdipImage image;
    Load(image, picture, fileName);
    return !Fits(image);
}

DWORD AverageColor(std::string_view picture, int samples, std::string_view fileName) {
    GdipBitmap bitmap;
    Load(bitmap, picture, fileName);
    // Sampling makes GDI+ decode every pixel.
    if (!Fits(bitmap))
        return 0xFF000000;
    const int width = static_cast<int>(bitmap.GetImageWidth());
    const int height = static_cast<int>(bitmap.GetImageHeight());
    double red = 0;
    double green = 0;
    double blue = 0;
    // Pixels are drawn with repetition, so two calls on one picture may give slightly different
    // colours.
    for (int i = 0; i < samples; ++i) {
        const COLORREF c =
            ArgbToColor(bitmap.BitmapGetPixel(RandomBelow(width), RandomBelow(height))).color;
        red += GetRValue(c);
        green += GetGValue(c);
        blue += GetBValue(c);
    }
    const auto average = [samples](double sum) {
        // No samples give 0 instead of a division by zero; otherwise the fraction is cut off, 15.5
        // becoming 15.
        return samples > 0 ? static_cast<BYTE>(sum / samples) : BYTE{0};
    };
    return 0xFF000000 | RGB(average(red), average(green), average(blue));
}

std::string FadePictureEdges(std::string_view picture, std::optional<int> band, COLORREF color,
                             std::optional<int> leftEdge, std::string_view fileName) {
    GdipImage image;
    Load(image, picture, fileName);
    if (!Fits(image))
        return {};
    const int width = static_cast<int>(image.GetImageWidth());
    const int height = static_cast<int>(image.GetImageHeight());
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);

    GdipBitmap canvas;
    canvas.CreateBitmapFromScan0(width, height, PixelFormat32bppARGB);
    GdipGraphics graphics;
    graphics.FromImage(canvas);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
    graphics.DrawImageRectRect(image, 0, 0, w, h);

    // The default band comes from the width for the bottom edge too: a picture 500 wide gets 150
    // pixels on both edges.
    const int size = band.value_or(static_cast<int>(width * 0.3));
    const float b = static_cast<float>(size);
    const Gdiplus::ARGB solid = ColorToArgb(color, 255, true);
    const Gdiplus::ARGB clearWhite = ColorToArgb(0xFFFFFF, 0, true);
    // Only a given 0 selects the left edge; no value or any other number means the right.
    if (leftEdge.value_or(1) != 0) {
        const float x0 = static_cast<float>(width - size);
        // With width 500 and band 150 the gradient runs from 350 to 500 and the fill starts at
        // 351. The gradient tiles, so its first column could otherwise show the solid end colour.
        FillGradient(graphics, {x0, 0}, clearWhite, {w, 0}, solid, {x0 + 1, 0, b, h});
    } else {
        FillGradient(graphics, {0, 0}, ColorToArgb(color, 0, false), {b, 0}, clearWhite,
                     {0, 0, b, h});
    }
    // Drawn after the side band, so the shared corner gets both fades. A flat picture can make y0
    // negative: at 1000 x 200 the band is 300 and y0 is -100, so the fade is already a third of
    // the way along at the top.
    const float y0 = static_cast<float>(height - size);
    FillGradient(graphics, {0, y0}, ColorToArgb(color, 0, true), {0, h}, solid, {0, y0 + 1, w, b});

    return canvas.SaveToBytes(std::string(kPngFormatGuid));
}

std::string PreparePicture(std::string_view picture, std::string_view fileName, PictureMode mode,
                           COLORREF color) {
    if (mode == PictureMode::FadedTopLeft || mode == PictureMode::FadedTopRight)
        return FadePictureEdges(
            picture, std::nullopt, color,
            mode == PictureMode::FadedTopRight ? std::optional<int>(0) : std::nullopt, fileName);
    // Bytes that do not decode are not too large, so they come back unchanged.
    if (fileName.empty())
        return IsPictureTooLarge(picture) ? std::string() : std::string(picture);
    GdipImage image;
    image.LoadFromFile(fileName);
    if (!FitsTheSkin(image.GetImageWidth(), image.GetImageHeight()))
        return {};
    return image.SaveToBytes(std::string(kPngFormatGuid));
}
