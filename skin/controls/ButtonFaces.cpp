#include "skin/controls/ButtonFaces.h"

#include "skin/core/Background.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Shapes.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/Image.h"
#include "gdip/Path.h"
#include "gdip/Pen.h"
#include "gdip/StringFormat.h"

#include <optional>
#include <string>

namespace {

using Gdiplus::ARGB;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::StringAlignment;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;
// The focus glow keeps its own colour, whatever the skin colour is.
constexpr COLORREF kFocusGlow = 0xDDCA22;

ARGB SkinArgb(BYTE alpha) {
    return Argb(skinSettings.skinColor, alpha);
}

// The record at the button's "Hw_lbID" in the list of the window at index;
// null unless that record names the button.
ButtonRecord* ButtonAt(INT_PTR index, HWND button) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    ButtonRecord* record =
        owner ? owner->buttons.At(GetPropValue(button, PropKey::Hw_lbID)) : nullptr;
    return record && record->window == button ? record : nullptr;
}

// A button registered without a font (a picture button made on a button
// the installation did not skin) takes the push buttons' fallback font.
std::string FontName(const ButtonRecord& record) {
    return record.fontName.empty() ? std::string("宋体") : record.fontName;
}
int FontSize(const ButtonRecord& record) {
    return record.fontSize ? record.fontSize : 12;
}

// Empty when the bytes are empty or do not decode; drawing it then draws nothing.
struct Picture {
    explicit Picture(const std::string& bytes) {
        if (!bytes.empty())
            image.LoadFromBytes(bytes);
    }
    bool Decoded() const { return image.GetHandle() != nullptr; }
    float Width() const { return Decoded() ? static_cast<float>(image.GetImageWidth()) : 0; }
    float Height() const { return Decoded() ? static_cast<float>(image.GetImageHeight()) : 0; }
    void DrawIn(GdipGraphics& graphics, float x, float y, float width, float height) const {
        if (Decoded())
            graphics.DrawImageRectRect(image, x, y, width, height);
    }
    void DrawNatural(GdipGraphics& graphics, float x, float y) const {
        if (Decoded())
            graphics.DrawImage(image, x, y);
    }

    GdipImage image;
};

struct CaptionLayout {
    RectF box;
    StringAlignment align = Gdiplus::StringAlignmentCenter;
    StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
    std::optional<Gdiplus::StringTrimming> trimming;
};

// The caption in the button's text colour ("Kj_Ztys", black when absent), opaque.
void DrawCaption(GdipGraphics& graphics, HWND button, const ButtonRecord& record,
                 Gdiplus::Unit unit, const CaptionLayout& layout) {
    GdipSolidBrush brush;
    brush.CreateSolidFill(
        ColorToArgb(static_cast<COLORREF>(GetPropValue(button, PropKey::Kj_Ztys)), 0, false));
    GdipFont font;
    font.CreateFontFromFamilyName(FontName(record), static_cast<float>(FontSize(record)),
                                  record.fontStyle, unit);
    GdipStringFormat format;
    format.CreateStringFormat(0);
    format.SetStringFormatAlign(layout.align);
    format.SetStringFormatLineAlign(layout.lineAlign);
    if (layout.trimming)
        format.SetStringFormatTrimming(*layout.trimming);
    graphics.DrawString(record.caption, font, brush, layout.box, format);
}

// The frame every face shares: layers drawn on a capture of the background,
// then one copy onto the target. The graphics goes before the copy, so
// everything it drew is in the capture. A face the button showed last, on
// the same background, is copied without composing it again.
enum class FaceKind : char { Push, Picture, StatePicture };
template <class Layers>
void ComposeFace(HWND button, HDC target, const RECT& item, UINT state, FaceKind kind,
                 Layers&& layers) {
    ButtonRecord* record = ButtonAt(GetPropValue(button, PropKey::Hw_FuID), button);
    if (!record)
        return;
    RegisteredDc capture(CaptureBackground(button, item));
    if (!capture.get())
        return;
    const int w = Width(item);
    const int h = Height(item);
    const std::string look = DescribeLook(
        kind, state, item, record->caption, record->fontName, record->fontSize, record->fontStyle,
        GetPropValue(button, PropKey::Kj_Ztys), skinSettings.skinColor, record->pictureLayout,
        record->pictures[0], record->pictures[1], record->pictures[2], record->pictures[3],
        record->pictures[4]);
    if (record->face.Matches(capture.get(), w, h, look)) {
        BitBlt(target, 0, 0, w, h, record->face.Picture(), 0, 0, SRCCOPY);
        return;
    }
    {
        GdipGraphics graphics;
        graphics.FromHDC(capture.get());
        layers(graphics, *record);
    }
    record->face.Keep(capture.get());
    BitBlt(target, 0, 0, w, h, capture.get(), 0, 0, SRCCOPY);
}

void PushButtonLayers(GdipGraphics& graphics, UINT state, float x, float y, float w, float h) {
    const RoundedRectPath face(x, y, w - 1, h - 1, 5);
    FillPathSolid(graphics, face, Argb(kWhite, 120));

    if (state & ODS_DISABLED) {
        GdipSolidBrush grey;
        grey.CreateSolidFill(Argb(0xC0C0C0, 255));
        graphics.FillRectangle(grey, x, y, w, h);
        GdipLinearGradientBrush sheen;
        sheen.CreateLineBrush({x, y}, {x, y + h}, Argb(kWhite, 50), Argb(kWhite, 50));
        const ARGB colors[] = {Argb(kWhite, 50), Argb(kBlack, 10), Argb(kWhite, 50)};
        const float positions[] = {0.0f, 0.6f, 1.0f};
        sheen.SetLinePresetBlend(colors, positions);
        graphics.FillPath(sheen, face);
        StrokePath(graphics, face, Argb(kBlack, 80));
        return;
    }

    FillPathGradient(graphics, face, {x, y}, {x, y + h - 1}, Argb(kWhite, 0), Argb(kGrey, 60));
    const int half = static_cast<int>(h) / 2;
    GdipPath top;
    top.CreatePath();
    AddRoundedTop(top, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w) - 1, half, 5);
    FillPathGradient(graphics, top, {x, y}, {x, y + static_cast<float>(half)}, Argb(kWhite, 50),
                 Argb(kWhite, 10));

    if (state & ODS_HOTLIGHT) {
        FillPathGradient(graphics, face, {x, y}, {x, y + h - 1}, SkinArgb(60), SkinArgb(10));
        StrokePath(graphics, face, SkinArgb(255));
    } else if (state & ODS_FOCUS) {
        DrawSoftOutline(graphics, face, 3, kFocusGlow, 120);
        StrokePath(graphics, face, Argb(kBlack, 70));
    } else {
        StrokePath(graphics, face, Argb(kBlack, 120));
    }

    if (state & ODS_SELECTED) {
        const RoundedRectPath inset(x + 2, y + 2, w - 3, h - 3, 5);
        FillPathGradient(graphics, inset, {2, 2}, {2, h - 2}, SkinArgb(60), Argb(kWhite, 100));
    }
}

void PictureButtonLayers(GdipGraphics& graphics, UINT state, float x, float y, float w, float h) {
    if (state & ODS_DISABLED) {
        const RoundedRectPath shade(x + 2, y + 2, w - 6, h - 6, 5);
        FillPathGradient(graphics, shade, {1, 1}, {1, h}, Argb(kGrey, 50), Argb(kWhite, 0));
        return;
    }
    if (state & ODS_HOTLIGHT) {
        const RoundedRectPath glow(x + 2, y + 1, w - 5, h - 4, 2);
        FillPathGradient(graphics, glow, {x + 1, y + 1}, {x + 1, y + h - 4}, Argb(kWhite, 50),
                     Argb(kWhite, 40));
        // Brightest in the middle of the line.
        GdipLinearGradientBrush shine;
        shine.CreateLineBrush({x + 1, y + 1}, {w - 1, y + 1}, Argb(kWhite, 10), Argb(kWhite, 255));
        shine.SetLineLinearBlend(0.5f, 0.8f);
        GdipPen pen;
        pen.CreatePen2(shine, 2.0f);
        graphics.DrawLine(pen, x + 1, h - 4, w - 1, h - 4);
    }
    if (state & (ODS_HOTLIGHT | ODS_FOCUS)) {
        const RoundedRectPath inner(x + 2, y + 2, w - 5, h - 5, 2);
        FillPathGradient(graphics, inner, {2, 3}, {2, h}, Argb(kWhite, 60), Argb(kWhite, 50));
        StrokePath(graphics, RoundedRectPath(x, y, w - 2, h - 2, 5), Argb(kBlack, 60));
        StrokePath(graphics, RoundedRectPath(x + 1, y + 1, w - 4, h - 4, 5), Argb(kWhite, 120));
    }
}

// The picture beside the caption (layout nonzero) or above it (layout zero).
void PictureAndCaption(GdipGraphics& graphics, HWND button, const ButtonRecord& record, float w,
                       float h) {
    const Picture picture(record.pictures[0]);
    CaptionLayout caption;
    if (record.pictureLayout != 0 && record.pictures[0].empty()) {
        caption.box = {0, 0, w, h};
        caption.lineAlign = Gdiplus::StringAlignmentCenter;
    } else if (record.pictureLayout != 0) {
        const float side = static_cast<float>(static_cast<int>(h * 0.8f));
        if (record.caption.empty()) {
            picture.DrawIn(graphics, (w - side) / 2, (h - side) / 2, side, side);
            return;
        }
        picture.DrawIn(graphics, 3, (h - side) / 2, side, side);
        caption.box = {side + 5, 2, w - side - 7, h};
        caption.align = Gdiplus::StringAlignmentNear;
        caption.lineAlign = Gdiplus::StringAlignmentCenter;
    } else {
        const float side = static_cast<float>(
            static_cast<int>((h - static_cast<float>(FontSize(record)) - 2) * 0.8f));
        const float top = h * 0.05f;
        picture.DrawIn(graphics, (w - side) / 2, top, side, side);
        caption.box = {0, top + side + 2, w, h - side};
        caption.trimming = Gdiplus::StringTrimmingEllipsisCharacter;
    }
    DrawCaption(graphics, button, record, Gdiplus::UnitPixel, caption);
}

// The normal picture inside a rounded frame grow pixels larger than it.
struct Overlay {
    float grow;
    int corner;
    ARGB outline;
    ARGB top;
    ARGB bottom;
};

void DrawOverlaid(GdipGraphics& graphics, const Picture& normal, const Overlay& overlay) {
    const float width = normal.Width();
    const float height = normal.Height();
    const RoundedRectPath frame(0, 0, width + overlay.grow, height + overlay.grow, overlay.corner);
    StrokePath(graphics, frame, overlay.outline);
    FillPathGradient(graphics, frame, {0, 0}, {0, height + overlay.grow}, overlay.top, overlay.bottom);
    normal.DrawIn(graphics, 2, 2, width, height);
}

void StatePictureLayers(GdipGraphics& graphics, UINT state, const ButtonRecord& record) {
    const auto& pictures = record.pictures;
    const Picture normal(pictures[0]);
    if (state & ODS_DISABLED) {
        if (!pictures[4].empty())
            Picture(pictures[4]).DrawNatural(graphics, 2, 2);
        else
            DrawOverlaid(graphics, normal,
                         {2, 5, Argb(kBlack, 80), Argb(kWhite, 60), Argb(kBlack, 100)});
    } else if (state & ODS_HOTLIGHT) {
        if (!pictures[1].empty()) {
            const Picture hot(pictures[1]);
            hot.DrawIn(graphics, 2, 2, hot.Width(), hot.Height());
        } else {
            DrawOverlaid(graphics, normal, {3, 3, SkinArgb(250), Argb(kWhite, 120), SkinArgb(100)});
        }
    } else if (state & ODS_SELECTED) {
        if (!pictures[2].empty())
            Picture(pictures[2]).DrawNatural(graphics, 2, 2);
        else
            DrawOverlaid(graphics, normal,
                         {3, 3, SkinArgb(250), Argb(kBlack, 60), Argb(kWhite, 100)});
    } else {
        normal.DrawIn(graphics, 2, 2, normal.Width(), normal.Height());
    }
}

} // namespace

void DispatchOwnerDraw(int index, const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_BUTTON)
        return;
    const ButtonRecord* record = ButtonAt(index, item.hwndItem);
    if (!record)
        return;
    switch (record->kind) {
    case PictureButton:
        PaintPictureButtonFace(item.hwndItem, item.hDC, item.itemState, item.rcItem);
        break;
    case StatePictureButton:
        PaintStatePictureButtonFace(item.hwndItem, item.hDC, item.itemState, item.rcItem);
        break;
    default: // the other kinds keep their style and the skin paints over them
        break;
    }
}

void PaintPushButtonFace(HWND button, HDC target, UINT state, const RECT& item) {
    ComposeFace(button, target, item, state, FaceKind::Push,
                [&](GdipGraphics& graphics, const ButtonRecord& record) {
        const float w = static_cast<float>(Width(item));
        const float h = static_cast<float>(Height(item));
        PushButtonLayers(graphics, state, static_cast<float>(item.left),
                         static_cast<float>(item.top), w, h);
        DrawCaption(graphics, button, record, Gdiplus::UnitWorld,
                    {{0, 2, w, h}, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter});
    });
}

void PaintPictureButtonFace(HWND button, HDC target, UINT state, const RECT& item) {
    ComposeFace(button, target, item, state, FaceKind::Picture,
                [&](GdipGraphics& graphics, const ButtonRecord& record) {
        const float w = static_cast<float>(Width(item));
        const float h = static_cast<float>(Height(item));
        PictureButtonLayers(graphics, state, static_cast<float>(item.left),
                            static_cast<float>(item.top), w, h);
        PictureAndCaption(graphics, button, record, w, h);
    });
}

void PaintStatePictureButtonFace(HWND button, HDC target, UINT state, const RECT& item) {
    ComposeFace(button, target, item, state, FaceKind::StatePicture,
                [&](GdipGraphics& graphics, const ButtonRecord& record) {
        StatePictureLayers(graphics, state, record);
    });
}
