#include "skin/core/SkinImages.h"

#include "skin/core/Color.h"

#include "platform/Platform.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Codecs.h"
#include "gdip/Graphics.h"
#include "gdip/Image.h"

namespace {

BuiltinImages LoadBuiltinImages() {
    const auto bytes = [](const char* name) { return std::string(ResourceBytes(name)); };
    return {bytes("SKIN_BACKGROUND"),  bytes("SKIN_HELP"),       bytes("SKIN_MAINMENU"),
            bytes("SKIN_MINIMIZE"),    bytes("SKIN_MAXIMIZE"),   bytes("SKIN_RESTORE"),
            bytes("SKIN_CLOSE"),       bytes("SKIN_CHECKBOX_OFF"), bytes("SKIN_CHECKBOX_ON"),
            bytes("SKIN_ARROW_DOWN"),  bytes("SKIN_ARROW_UP"),   bytes("SKIN_ARROW_LEFT"),
            bytes("SKIN_ARROW_RIGHT")};
}

template <class Image>
void Load(Image& image, std::string_view picture, std::string_view fileName) {
    if (fileName.empty())
        image.LoadFromBytes(picture);
    else
        image.LoadFromFile(fileName);
}

// One pass of a two-colour gradient from start to end over rect.
void FillGradient(GdipGraphics& graphics, Gdiplus::PointF start, Gdiplus::ARGB startColor,
                  Gdiplus::PointF end, Gdiplus::ARGB endColor, const Gdiplus::RectF& rect) {
    GdipLinearGradientBrush brush;
    brush.CreateLineBrush(start, end, startColor, endColor, Gdiplus::WrapModeTile);
    graphics.FillRectangle(brush, rect);
}

} // namespace

const BuiltinImages& BuiltinImages::Get() {
    static const BuiltinImages images = LoadBuiltinImages();
    return images;
}

DWORD AverageColor(std::string_view picture, int samples, std::string_view fileName) {
    GdipBitmap bitmap;
    Load(bitmap, picture, fileName);
    const int width = static_cast<int>(bitmap.GetImageWidth());
    const int height = static_cast<int>(bitmap.GetImageHeight());
    double red = 0;
    double green = 0;
    double blue = 0;
    for (int i = 0; i < samples; ++i) {
        const COLORREF c =
            ArgbToColor(bitmap.BitmapGetPixel(RandomBelow(width), RandomBelow(height))).color;
        red += GetRValue(c);
        green += GetGValue(c);
        blue += GetBValue(c);
    }
    const auto average = [samples](double sum) {
        return samples > 0 ? static_cast<BYTE>(sum / samples) : BYTE{0};
    };
    return 0xFF000000 | RGB(average(red), average(green), average(blue));
}

std::string FadePictureEdges(std::string_view picture, std::optional<int> band, COLORREF color,
                             std::optional<int> leftEdge, std::string_view fileName) {
    GdipImage image;
    Load(image, picture, fileName);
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

    const int size = band.value_or(static_cast<int>(width * 0.3));
    const float b = static_cast<float>(size);
    const Gdiplus::ARGB solid = ColorToArgb(color, 255, true);
    const Gdiplus::ARGB clearWhite = ColorToArgb(0xFFFFFF, 0, true);
    if (leftEdge.value_or(1) != 0) {
        const float x0 = static_cast<float>(width - size);
        FillGradient(graphics, {x0, 0}, clearWhite, {w, 0}, solid, {x0 + 1, 0, b, h});
    } else {
        FillGradient(graphics, {0, 0}, ColorToArgb(color, 0, false), {b, 0}, clearWhite,
                     {0, 0, b, h});
    }
    const float y0 = static_cast<float>(height - size);
    FillGradient(graphics, {0, y0}, ColorToArgb(color, 0, true), {0, h}, solid, {0, y0 + 1, w, b});

    return canvas.SaveToBytes(std::string(kPngFormatGuid));
}
