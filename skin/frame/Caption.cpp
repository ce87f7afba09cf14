// The caption icon and glowing title text of a skinned window.

#include "skin/frame/Caption.h"

#include "skin/SkinEngine.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"

#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/StringFormat.h"

#include "platform/Platform.h"

#include <algorithm>

void DrawGlowText(GdipGraphics& graphics, std::string_view text, const Gdiplus::RectF& layout,
                  const GlowTextStyle& style) {
    GdipFont font;
    font.CreateFontFromFamilyName(style.fontName.empty() ? std::string_view("宋体") : style.fontName,
                                  style.fontSize, style.fontStyle, Gdiplus::UnitWorld);
    GdipStringFormat format;
    format.CreateStringFormat(0, 0);
    format.SetStringFormatAlign(style.align);
    format.SetStringFormatLineAlign(style.lineAlign);
    GdipSolidBrush glow;
    glow.CreateSolidFill(ColorToArgb(style.glowColor, 150, true));
    const float o = static_cast<float>(style.glowOffset);
    for (const Gdiplus::PointF& shift : {Gdiplus::PointF{o, 0}, Gdiplus::PointF{-o, 0},
                                        Gdiplus::PointF{0, o}, Gdiplus::PointF{0, -o}})
        graphics.DrawString(text, font, glow,
                            {layout.X + shift.X, layout.Y + shift.Y, layout.Width, layout.Height},
                            format);
    GdipSolidBrush solid;
    solid.CreateSolidFill(ColorToArgb(style.textColor, 255, false));
    graphics.DrawString(text, font, solid, layout, format);
}

void SkinEngine::DrawCaptionIconAndText(int index, GdipGraphics* graphics,
                                        std::optional<std::string> text) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || !record->buffer.canvas.dc())
        return;
    RECT client{};
    GetClientRect(record->hwnd, &client);
    const int m = frameMargin;
    const int textLeft = m + 26;
    const int textTop = m + 5;
    // Within the caption band: only the band has a snapshot to restore
    // from, and text below it would stay behind as ghost rows.
    const int textHeight = std::clamp(record->caption.height - textTop - 1, 0, 32);
    // The text stops short of the title-button strip, its glow included.
    const int textRight =
        std::min(textLeft + static_cast<int>(client.right) - record->strip.width - 10 - 2 * m,
                 record->strip.left - 2);
    const int textWidth = std::max(textRight - textLeft, 0);
    // Icon and text (with its glow) are restored and shown as one box, so
    // nothing of an earlier title or icon stays behind.
    const RECT box{m + 6, m + 2, std::max(textLeft + textWidth + 1, m + 6 + 17),
                   std::min(textTop + textHeight + 1, record->caption.height)};

    GdipGraphics own;
    if (!graphics) {
        own.FromHDC(record->buffer.canvas.dc());
        RestoreCaptionArea(index, box);
    }
    GdipGraphics& g = graphics ? *graphics : own;
    // The glow reaches past the text's box by its offset.
    if (!graphics)
        own.SetClipRectI(box.left, box.top, box.right - box.left, box.bottom - box.top);
    DrawIconEx(record->buffer.canvas.dc(), m + 6, m + 2, skinSettings.captionIcon, 17, 17, 0,
               nullptr, DI_NORMAL);
    GlowTextStyle style;
    style.textColor = record->caption.textColor;
    style.glowColor = record->caption.glowColor;
    style.fontName = record->caption.fontName;
    style.fontStyle =
        record->caption.fontStyle ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    style.fontSize = static_cast<float>(record->caption.fontSize);
    if (textWidth > 0)
        DrawGlowText(g, text ? *text : WindowText(record->hwnd),
                     {static_cast<float>(textLeft), static_cast<float>(textTop),
                      static_cast<float>(textWidth), static_cast<float>(textHeight)},
                     style);
    if (!graphics) {
        own.Delete();
        HDC screen = GetChildClippedDc(record->hwnd, nullptr, false);
        BitBlt(screen, box.left, box.top, box.right - box.left, box.bottom - box.top,
               record->buffer.canvas.dc(), box.left, box.top, SRCCOPY);
        ReleaseDC(record->hwnd, screen);
    }
}
