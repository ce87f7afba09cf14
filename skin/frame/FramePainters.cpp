// The frame of a skinned window in its back buffer: background colour and
// picture, outline, and the title buttons with their hover and pressed looks.

#include "skin/frame/FramePainters.h"

#include "skin/SkinEngine.h"

#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Shapes.h"
#include "skin/core/SkinImages.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Graphics.h"
#include "gdip/Image.h"
#include "gdip/Path.h"
#include "gdip/Pen.h"
#include "gdip/Region.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr Gdiplus::ARGB kMagenta = 0xFFFF00FF;
constexpr int kCornerDiameter = 5;

// The region less its edge: the pixels whose four neighbours are all in it.
OwnedRegion Inset(HRGN region) {
    OwnedRegion inset(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(inset.get(), region, nullptr, RGN_COPY);
    const OwnedRegion moved(CreateRectRgn(0, 0, 0, 0));
    for (const POINT by : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) {
        CombineRgn(moved.get(), region, nullptr, RGN_COPY);
        OffsetRgn(moved.get(), by.x, by.y);
        CombineRgn(inset.get(), inset.get(), moved.get(), RGN_AND);
    }
    return inset;
}

// Fills the pixels of outer that inner leaves out. A ring along the edges is
// filled band by band: GDI+ spends on a region's bounds, not its pixels.
void FillRing(GdipGraphics& graphics, HRGN outer, HRGN inner, Gdiplus::ARGB color) {
    const OwnedRegion ring(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(ring.get(), outer, inner, RGN_DIFF);
    RECT bounds{};
    GetRgnBox(ring.get(), &bounds);
    constexpr int kBand = 8;
    const RECT bands[] = {
        {bounds.left, bounds.top, bounds.right, bounds.top + kBand},
        {bounds.left, bounds.bottom - kBand, bounds.right, bounds.bottom},
        {bounds.left, bounds.top + kBand, bounds.left + kBand, bounds.bottom - kBand},
        {bounds.right - kBand, bounds.top + kBand, bounds.right, bounds.bottom - kBand},
    };
    GdipSolidBrush brush;
    brush.CreateSolidFill(color);
    const OwnedRegion band(CreateRectRgn(0, 0, 0, 0));
    const OwnedRegion covered(CreateRectRgn(0, 0, 0, 0));
    for (const RECT& b : bands) {
        // The bands overlap on a ring narrower than two of them: each pixel once.
        const OwnedRegion box(CreateRectRgnIndirect(&b));
        CombineRgn(band.get(), ring.get(), box.get(), RGN_AND);
        CombineRgn(band.get(), band.get(), covered.get(), RGN_DIFF);
        CombineRgn(covered.get(), covered.get(), band.get(), RGN_OR);
        GdipRegion area;
        area.CreateRegionHrgn(band.get());
        graphics.FillRegion(brush, area);
    }
    // What lies deeper than the bands, all at once.
    CombineRgn(band.get(), ring.get(), covered.get(), RGN_DIFF);
    if (GetRgnBox(band.get(), &bounds) != NULLREGION) {
        GdipRegion area;
        area.CreateRegionHrgn(band.get());
        graphics.FillRegion(brush, area);
    }
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// A title button's box in the back buffer: left, top, width, height.
struct ButtonBox {
    int l, t, w, h;
};
ButtonBox BoxOf(const WindowSkinRecord& record, const TitleButton& button) {
    return {static_cast<int>(button.rect.X - 1), record.strip.top + 1, button.width, button.height};
}

template <class Record> auto* ButtonAt(Record& record, int button) {
    return button >= 1 && button <= static_cast<int>(record.strip.buttons.size())
               ? &record.strip.buttons[button - 1]
               : nullptr;
}

template <class Value> void Append(std::string& text, const Value& value) {
    text.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The button's glyph, decoded once: the maximise button shows its restore
// glyph while the window is maximised. Null when it does not decode.
const GdipImage* GlyphOf(const WindowSkinRecord& record, TitleButton& button) {
    const bool restore = button.kind == TitleMaximize && record.maximized;
    const std::string& bytes = restore ? button.image2 : button.image;
    return button.decoded[restore ? 1 : 0].Of(bytes);
}

void DrawGlyph(GdipGraphics& graphics, const GdipImage* glyph, int x, int y, int width,
               int height) {
    if (glyph)
        graphics.DrawImageRectRectI(*glyph, x, y, width, height);
}

void FillGradient(GdipGraphics& graphics, const GdipPath& path, Gdiplus::PointF from,
                  Gdiplus::ARGB fromColor, Gdiplus::PointF to, Gdiplus::ARGB toColor) {
    GdipLinearGradientBrush brush;
    brush.CreateLineBrush(from, to, fromColor, toColor);
    graphics.FillPath(brush, path);
}

void StrokeGradient(GdipGraphics& graphics, const GdipPath& path, Gdiplus::PointF from,
                    Gdiplus::ARGB fromColor, Gdiplus::PointF to, Gdiplus::ARGB toColor) {
    GdipLinearGradientBrush brush;
    brush.CreateLineBrush(from, to, fromColor, toColor);
    GdipPen pen;
    pen.CreatePen2(brush, 1.0f);
    graphics.DrawPath(pen, path);
}

Gdiplus::PointF At(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Copies a button's box from the back buffer to the window.
void CopyToScreen(const WindowSkinRecord& record, const ButtonBox& box) {
    const ScopedDc screen(record.hwnd);
    BitBlt(screen.get(), box.l, box.t, box.w, box.h, record.buffer.canvas.dc(), box.l, box.t,
           SRCCOPY);
}

// The picture a window shows, ready to draw: decoded, or for a picture
// mirrored across laid out over the client width with every second copy
// mirrored. Null when the mode draws nothing or the picture cannot be
// decoded or is too large.
std::unique_ptr<GdipImage> LoadBackgroundPicture(const std::string& source, PictureMode mode,
                                                 int clientWidth) {
    if (mode < PictureMode::FadedTopLeft || mode > PictureMode::MirroredAcross)
        return nullptr;
    std::unique_ptr<GdipImage> image = decodedAhead.Take(source);
    if (!image) {
        image = std::make_unique<GdipImage>();
        if (!image->LoadFromBytes(source))
            return nullptr;
    }
    if (!FitsTheSkin(image->GetImageWidth(), image->GetImageHeight()))
        return nullptr;
    if (mode != PictureMode::MirroredAcross)
        return image;
    GdipImage& tile = *image;
    const int iw = static_cast<int>(tile.GetImageWidth());
    const int ih = static_cast<int>(tile.GetImageHeight());
    // A picture without width would never reach the right edge.
    auto strip = std::make_unique<GdipBitmap>();
    if (iw <= 0 || !strip->CreateBitmapFromScan0(clientWidth, ih, PixelFormat32bppARGB))
        return nullptr;
    GdipGraphics graphics;
    graphics.FromImage(*strip);
    for (int x = 0; x < clientWidth; x += iw) {
        graphics.DrawImageRectRectI(tile, x, 0, iw, ih);
        tile.ImageRotateFlip(Gdiplus::RotateNoneFlipX);
    }
    graphics.Delete();
    return strip;
}

} // namespace

HRGN CreateWindowShapeRegion(int width, int height) {
    // A round-rectangle region leaves out its right column and bottom row.
    return CreateRoundRectRgn(0, 0, width + 1, height + 1, kCornerDiameter, kCornerDiameter);
}

void ClipToWindowShape(GdipGraphics& graphics, int width, int height) {
    const OwnedRegion shape(CreateWindowShapeRegion(width, height));
    graphics.SetClipHrgn(shape.get());
}

// A stretched picture is drawn at a glance while the window is resized live.
bool DraftsPicture(const WindowSkinRecord& record) {
    const PictureMode mode =
        record.windowPicture.empty() ? skinSettings.pictureMode : record.windowPictureMode;
    return record.liveResize && mode == PictureMode::Stretched;
}

// The size comes first in a paint source.
constexpr std::size_t kSizeBytes = 2 * sizeof(int);

std::string FramePaintSource(const WindowSkinRecord& record, int width, int height) {
    std::string source;
    // Whether the window's own picture is shown decides which mode and colour
    // apply, even when its bytes equal the skin's picture.
    const int ownPicture = !record.windowPicture.empty();
    for (const int value :
         {width, height, static_cast<int>(record.caption.shown),
          static_cast<int>(record.caption.gloss), record.caption.height, ownPicture,
          static_cast<int>(record.windowPictureMode), static_cast<int>(skinSettings.pictureMode),
          static_cast<int>(DraftsPicture(record))})
        Append(source, value);
    for (const COLORREF value : {record.windowPictureColor, skinSettings.backgroundColor})
        Append(source, value);
    return source;
}

bool SameLookAtAnotherSize(const std::string& source, const std::string& other) {
    return source.size() >= kSizeBytes && other.size() >= kSizeBytes &&
           source.compare(kSizeBytes, std::string::npos, other, kSizeBytes, std::string::npos) == 0;
}

const std::string& FramePicture(const WindowSkinRecord& record) {
    return record.windowPicture.empty() ? skinSettings.backgroundPicture : record.windowPicture;
}

FrameLook LookOf(const WindowSkinRecord& record, int width, int height) {
    const bool ownPicture = !record.windowPicture.empty();
    FrameLook look;
    look.width = width;
    look.height = height;
    look.hasCaption = record.caption.shown;
    look.captionGloss = record.caption.gloss;
    look.captionHeight = record.caption.height;
    look.mode = ownPicture ? record.windowPictureMode : skinSettings.pictureMode;
    look.fill = ownPicture ? record.windowPictureColor : skinSettings.backgroundColor;
    look.picture = FramePicture(record);
    look.draft = DraftsPicture(record);
    return look;
}

namespace {

// Calls visit(rect) for each rectangle of region.
template <class Visit> void ForEachRect(HRGN region, Visit visit) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> data(size);
    auto* rects = reinterpret_cast<RGNDATA*>(data.data());
    if (size == 0 || GetRegionData(region, size, rects) != size)
        return;
    const auto* rect = reinterpret_cast<const RECT*>(rects->Buffer);
    for (DWORD i = 0; i < rects->rdh.nCount; ++i)
        visit(rect[i]);
}

// Writes colour into every pixel of a width-wide 32-bit canvas in region.
void FillRegionPixels(DWORD* pixels, int width, HRGN region, DWORD colour) {
    ForEachRect(region, [&](const RECT& rect) {
        for (LONG y = rect.top; y < rect.bottom; ++y)
            std::fill(pixels + static_cast<size_t>(y) * width + rect.left,
                      pixels + static_cast<size_t>(y) * width + rect.right, colour);
    });
}

// The picture stretched over a width x height canvas's pixels in region,
// each pixel the nearest of the picture's laid over what is there: a tenth of
// the time GDI+ takes to interpolate, for a look that lasts while a live
// resize runs.
void StretchAtAGlance(GdipImage& picture, DWORD* pixels, int width, int height, HRGN region) {
    const int iw = static_cast<int>(picture.GetImageWidth());
    const int ih = static_cast<int>(picture.GetImageHeight());
    if (iw <= 0 || ih <= 0 || width <= 0 || height <= 0)
        return;
    // Premultiplied, in memory of our own: the same on every system.
    std::vector<DWORD> source(static_cast<size_t>(iw) * ih);
    {
        GdipBitmap bitmap;
        if (!bitmap.CreateBitmapFromScan0(iw, ih, iw * 4, PixelFormat32bppPARGB,
                                          reinterpret_cast<BYTE*>(source.data())))
            return;
        GdipGraphics graphics;
        graphics.FromImage(bitmap);
        graphics.DrawImageRectRectI(picture, 0, 0, iw, ih);
    }
    GdiFlush();
    const auto over = [](DWORD top, DWORD under) {
        const DWORD a = top >> 24;
        if (a == 255)
            return top;
        const auto mix = [a](DWORD t, DWORD u) { return t + u * (255 - a) / 255; };
        return 0xFF000000 | mix(top >> 16 & 0xFF, under >> 16 & 0xFF) << 16 |
               mix(top >> 8 & 0xFF, under >> 8 & 0xFF) << 8 | mix(top & 0xFF, under & 0xFF);
    };
    std::vector<int> column(width);
    for (int x = 0; x < width; ++x)
        column[x] = static_cast<int>(static_cast<long long>(x) * iw / width);
    ForEachRect(region, [&](const RECT& rect) {
        for (LONG y = rect.top; y < rect.bottom; ++y) {
            const DWORD* row = source.data() + static_cast<size_t>(y) * ih / height * iw;
            DWORD* target = pixels + static_cast<size_t>(y) * width;
            for (LONG x = rect.left; x < rect.right; ++x)
                target[x] = over(row[column[x]], target[x]);
        }
    });
}

} // namespace

void PaintFrameBackground(GdipGraphics& graphics, const FrameLook& look, HRGN within,
                          DWORD* pixels) {
    const int r = look.width;
    const int b = look.height;
    OwnedRegion shown;
    // Every pixel the window's region shows is painted: the key colour stays
    // only where the region cuts the window away.
    if (pixels) {
        // Opaque colours, so the pixels are what GDI+ would lay, at a fraction
        // of its cost over a large window.
        shown = OwnedRegion(CreateWindowShapeRegion(r, b));
        OwnedRegion cut(CreateRectRgn(0, 0, r, b));
        if (within) {
            CombineRgn(cut.get(), cut.get(), within, RGN_AND);
            CombineRgn(shown.get(), shown.get(), within, RGN_AND);
        }
        CombineRgn(cut.get(), cut.get(), shown.get(), RGN_DIFF);
        GdiFlush();
        FillRegionPixels(pixels, r, cut.get(), kMagenta);
        FillRegionPixels(pixels, r, shown.get(), Argb(look.fill, 255));
        graphics.SetClipHrgn(shown.get());
    } else {
        if (within)
            graphics.SetClipHrgn(within);
        graphics.Clear(kMagenta);
        ClipToWindowShape(graphics, r, b);
        if (within)
            graphics.SetClipHrgn(within, Gdiplus::CombineModeIntersect);
        GdipSolidBrush fill;
        fill.CreateSolidFill(Argb(look.fill, 255));
        graphics.FillRectangleI(fill, 0, 0, r, b);
    }

    if (!look.picture.empty()) {
        if (auto picture = LoadBackgroundPicture(look.picture, look.mode, r)) {
            const int iw = static_cast<int>(picture->GetImageWidth());
            const int ih = static_cast<int>(picture->GetImageHeight());
            switch (look.mode) {
            case PictureMode::FadedTopLeft:
            case PictureMode::MirroredAcross:
                graphics.DrawImageRectRectI(*picture, 0, 0, iw, ih);
                break;
            case PictureMode::FadedTopRight:
                graphics.DrawImageRectRectI(*picture, r - iw, 0, iw, ih);
                break;
            case PictureMode::Centred:
                graphics.DrawImageRectRectI(*picture, (r - iw) / 2, (b - ih) / 2, iw, ih);
                break;
            case PictureMode::Stretched:
                if (look.draft && pixels)
                    StretchAtAGlance(*picture, pixels, r, b, shown.get());
                else
                    graphics.DrawImageRectRectI(*picture, 0, 0, r, b);
                break;
            }
            // Decoded once for every size (a mirrored strip is made anew).
            if (look.mode != PictureMode::MirroredAcross)
                decodedAhead.KeepForNext(look.picture, std::move(picture));
        }
    }

    if (look.captionGloss) {
        GdipLinearGradientBrush gloss;
        gloss.CreateLineBrush(At(0, 0), At(0, look.captionHeight), Argb(0xFFFFFF, 150),
                              Argb(0xFFFFFF, 0));
        graphics.FillRectangleI(gloss, 0, 0, r, look.captionHeight);
    }
}

// The region's own edge, dark, and a light line inside it: the outline is
// where the window ends, with nothing of the background outside it.
void PaintFrameOutline(GdipGraphics& graphics, int width, int height) {
    const OwnedRegion shape(CreateWindowShapeRegion(width, height));
    const OwnedRegion inside = Inset(shape.get());
    const OwnedRegion within = Inset(inside.get());
    FillRing(graphics, shape.get(), inside.get(), Argb(0, 180));
    FillRing(graphics, inside.get(), within.get(), Argb(0xFFFFFF, 180));
}

namespace {

// Every pixel at least this far from the right and bottom edges is the same
// at any size: the rounded corners and the two outline rings lie nearer.
constexpr int kEdgeReach = 8;

// Whether the picture lies where it lies at every size: from the left edge.
bool PictureStaysPut(const FrameLook& look) {
    return look.picture.empty() || look.mode == PictureMode::FadedTopLeft ||
           look.mode == PictureMode::MirroredAcross;
}

} // namespace

MemoryCanvas PaintFrameLayer(const FrameLook& look, const SizedLayer& earlier) {
    MemoryCanvas canvas = MemoryCanvas::Argb(look.width, look.height);
    if (!canvas)
        return canvas;
    OwnedRegion rest(CreateRectRgn(0, 0, look.width, look.height));
    if (earlier.dc && PictureStaysPut(look)) {
        const int w = std::min<int>(look.width, earlier.size.cx) - kEdgeReach;
        const int h = std::min<int>(look.height, earlier.size.cy) - kEdgeReach;
        if (w > 0 && h > 0) {
            BitBlt(canvas.dc(), 0, 0, w, h, earlier.dc, 0, 0, SRCCOPY);
            const OwnedRegion kept(CreateRectRgn(0, 0, w, h));
            CombineRgn(rest.get(), rest.get(), kept.get(), RGN_DIFF);
        }
    }
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.dc());
        PaintFrameBackground(graphics, look, rest.get(), canvas.bits());
        if (look.hasCaption)
            PaintFrameOutline(graphics, look.width, look.height);
    }
    return canvas;
}

void SkinEngine::PaintWindowBackground(GdipGraphics& graphics, int index) {
    if (const WindowSkinRecord* record = skinnedWindows.At(index)) {
        const SIZE client = ClientSize(record->hwnd);
        PaintFrameBackground(graphics, LookOf(*record, client.cx, client.cy));
    }
}

void SkinEngine::PaintWindowOutline(int index, GdipGraphics& graphics) {
    if (const WindowSkinRecord* record = skinnedWindows.At(index)) {
        const SIZE client = ClientSize(record->hwnd);
        PaintFrameOutline(graphics, client.cx, client.cy);
    }
}

void SkinEngine::PaintTitleButtonSeparators(int index, int button, GdipGraphics& graphics) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || !ButtonAt(*record, button))
        return;
    const int top = record->strip.top;
    const int height = record->strip.height;
    // The line left of a button; the strip's first line is the darkest.
    const auto line = [&](int position, int alpha) {
        const int x = static_cast<int>(record->strip.buttons[position - 1].rect.X - 2);
        GdipPath path;
        path.CreatePath();
        path.AddPathLineI(x, top + 1, x, top + height - 4);
        StrokeGradient(graphics, path, At(x, top), Argb(0, alpha), At(x, top + height - 3),
                       Argb(0, 0));
    };
    line(button, button == 1 ? 100 : 60);
    if (button < static_cast<int>(record->strip.buttons.size()))
        line(button + 1, 60);
}

void SkinEngine::RestoreCaptionArea(int index, const RECT& area) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || !record->buffer.canvas.dc() || !record->caption.snapshot.dc())
        return;
    BitBlt(record->buffer.canvas.dc(), area.left, area.top, area.right - area.left,
           area.bottom - area.top, record->caption.snapshot.dc(), area.left, area.top, SRCCOPY);
}

void SkinEngine::DrawTitleButton(int index, int button, GdipGraphics* graphics, bool pressed,
                                 int hoverAlpha) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    TitleButton* title = record ? ButtonAt(*record, button) : nullptr;
    if (!title || !record->buffer.canvas.dc())
        return;
    const ButtonBox box = BoxOf(*record, *title);
    const GdipImage* glyph = GlyphOf(*record, *title);

    if (pressed) {
        {
            GdipGraphics own;
            own.FromHDC(record->buffer.canvas.dc());
            RestoreCaptionArea(index, {box.l, box.t, box.l + box.w, box.t + box.h});
            GdipPath shape;
            shape.CreatePath();
            const bool close = title->kind == TitleClose;
            if (close)
                AddRoundedTopRight(shape, box.l, box.t, box.w, box.h, 5);
            else
                shape.AddPathRectangle(static_cast<float>(box.l), static_cast<float>(box.t),
                                       static_cast<float>(box.w), static_cast<float>(box.h));
            FillGradient(own, shape, At(box.l, box.t),
                         close ? Argb(0x0000FF, 255) : Argb(0, 80), At(box.l, box.t + box.h),
                         close ? Argb(0xFFFFFF, 30) : Argb(0xFFFFFF, 5));
            DrawGlyph(own, glyph, box.l, box.t, box.w - 1, box.h);
        }
        CopyToScreen(*record, box);
        return;
    }

    GdipGraphics own;
    if (!graphics) {
        own.FromHDC(record->buffer.canvas.dc());
        own.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    GdipGraphics& g = graphics ? *graphics : own;
    PaintTitleButtonFace(g, index, button, hoverAlpha);
    GdipLinearGradientBrush shade;
    shade.CreateLineBrush(At(box.l, box.t), At(box.l, box.t + box.h), Argb(0xFFFFFF, 50),
                          Argb(0, 0));
    g.FillRectangleI(shade, box.l - 1, box.t, box.w + 1, box.h - 1);
    DrawGlyph(g, glyph, box.l, box.t, box.w, box.h);
    PaintTitleButtonSeparators(index, button, g);
    if (!graphics) {
        own.Delete();
        CopyToScreen(*record, box);
    }
}

void SkinEngine::PaintTitleButtonFace(GdipGraphics& graphics, int index, int button, int alpha) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    const TitleButton* title = record ? ButtonAt(*record, button) : nullptr;
    if (!title)
        return;
    const ButtonBox box = BoxOf(*record, *title);
    const bool close = title->kind == TitleClose;
    RestoreCaptionArea(index, {box.l - 1, box.t, box.l + box.w + 1, box.t + box.h + 1});

    const Gdiplus::PointF top = At(box.l, box.t);
    const Gdiplus::PointF bottom = At(box.l, box.t + box.h);
    GdipPath face;
    face.CreatePath();
    AddRoundedTop(face, box.l, box.t, box.w, box.h, 1);
    FillGradient(graphics, face, top, Argb(0, alpha / 5), bottom, Argb(0xFFFFFF, 0));
    if (close) {
        GdipPath corner;
        corner.CreatePath();
        AddRoundedTopRight(corner, box.l, box.t, box.w, box.h, 5);
        FillGradient(graphics, corner, top, Argb(0x0000FF, alpha), bottom, Argb(0xFFFFFF, 0));
    } else {
        FillGradient(graphics, face, top, Argb(skinSettings.skinColor, alpha), bottom,
                     Argb(0xFFFFFF, 0));
    }

    const int highlightHeight = static_cast<int>(box.h * 0.8);
    GdipPath highlight;
    highlight.CreatePath();
    if (close)
        AddRoundedTopRight(highlight, box.l, box.t, box.w - 1, highlightHeight, 5);
    else
        AddRoundedTop(highlight, box.l, box.t, box.w - 1, highlightHeight, 1);
    StrokeGradient(graphics, highlight, top, Argb(0xFFFFFF, static_cast<int>(alpha * 0.8)), bottom,
                   Argb(0xFFFFFF, 0));
}
