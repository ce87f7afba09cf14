/*
 * Keeps a window's status bar as a row of panes, paints each pane's picture and text, and draws
 * text over a blurred glow. The panes and their rectangles are two parallel lists in the window's
 * record, reached by 1-based pane numbers. Creating the bar fills both lists, laying it out again
 * refits the rectangles to the client area, and setting a pane stores its content and repaints
 * that pane alone. Painting goes either into a caller's graphics or through the back buffer to the
 * screen.
 */
#include "skin/frame/StatusBar.h"

#include "skin/SkinEngine.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Conversions.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/StringFormat.h"

#include <algorithm>
#include <array>

namespace {

// The font of glow text by default, and of a bar made without the
// installation's text style.
constexpr char kDefaultFontName[] = "宋体";
// Pixels for plain pane text, world units for glow text; the two agree on a graphics without a
// scale.
constexpr int kDefaultFontSize = 12;

Gdiplus::ARGB Opaque(COLORREF color) {
    return ColorToArgb(color, 0, false);
}

// Whether a 1-based pane number names a pane that has both its lists' entries.
bool HasPane(const WindowSkinRecord& record, int pane) {
    // The shorter list sets the limit, so an accepted number is a valid index into both.
    const std::size_t count = std::min(record.status.panes.size(), record.status.paneRects.size());
    // The test against 1 comes first, so a negative number never reaches the unsigned cast. With
    // two panes, 1 and 2 pass while 0 and 3 fail.
    return pane >= 1 && static_cast<std::size_t>(pane) <= count;
}

// Expects a format not yet created. Flags of 0 keep GDI+'s default line wrapping.
void MakeFormat(GdipStringFormat& format, Gdiplus::StringAlignment align,
                Gdiplus::StringAlignment lineAlign) {
    format.CreateStringFormat(0);
    format.SetStringFormatAlign(align);
    format.SetStringFormatLineAlign(lineAlign);
}

// The text rendered in the glow colour, blurred by scaling it down to 1/blur
// and up again with bicubic interpolation, with a faint copy of the text
// around its place. False when the scaled-down bitmap would have no pixels.
bool RenderGlow(GdipBitmap& glow, const std::wstring& text, const GdipFont& font,
                const GdipStringFormat& format, int width, int height, float blur,
                COLORREF glowColor) {
    // Written as a negation so that a NaN is turned away along with zero and negative factors,
    // before the divisions below.
    if (!(blur > 0))
        return false;
    // The division truncates: 102 x 22 with a blur of 4 gives 25 x 5, while a height of 3 gives 0
    // and therefore no glow.
    const int smallWidth = static_cast<int>(width / blur);
    const int smallHeight = static_cast<int>(height / blur);
    if (smallWidth <= 0 || smallHeight <= 0)
        return false;
    // The text sits half a blur inside the bitmap, leaving room for the glow to spread left and
    // up. The caller moves the whole bitmap back when it draws it.
    const float half = blur / 2;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);

    GdipBitmap sharp;
    sharp.CreateBitmapFromScan0(width, height);
    {
        // The block ends this graphics' life before the bitmap serves as a source.
        GdipGraphics graphics;
        graphics.FromImage(sharp);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
        GdipSolidBrush brush;
        brush.CreateSolidFill(Opaque(glowColor));
        graphics.DrawString(text, font, brush, {half, half, w + half, h + half}, format);
    }

    GdipBitmap small;
    small.CreateBitmapFromScan0(smallWidth, smallHeight);
    {
        GdipGraphics graphics;
        graphics.FromImage(small);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeNone);
        // The target keeps its fraction although the bitmap is whole pixels: for a width of 102
        // and a blur of 4 it is 25.5 wide, and the last half pixel falls outside.
        graphics.DrawImageRectRect(sharp, 0, 0, w / blur, h / blur);
    }
    sharp.Delete();

    glow.CreateBitmapFromScan0(width, height);
    GdipGraphics graphics;
    graphics.FromImage(glow);
    graphics.SetCompositingQuality(Gdiplus::CompositingQualityGammaCorrected);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Stretching the few pixels back to full size is what smears the glyphs; the bicubic mode set
    // above makes the smear smooth instead of blocky.
    graphics.DrawImageRectRect(small, 0, 0, w, h);
    small.Delete();

    GdipSolidBrush faint;
    faint.CreateSolidFill(ColorToArgb(glowColor, 60, true));
    // Four thin copies, one pixel left, right, up and down of a centre at half a blur across and
    // 0.7 blur down. With a blur of 4 the centre is (2, 2.8); the caller draws the bitmap 2 left
    // and 2.4 up, so it ends 0.4 below the text's own origin.
    const float top = 0.7f * blur;
    const std::array<Gdiplus::PointF, 4> offsets{
        {{half - 1, top}, {half + 1, top}, {half, top - 1}, {half, top + 1}}};
    for (const Gdiplus::PointF& at : offsets)
        graphics.DrawString(text, font, faint, {at.X, at.Y, w, h}, format);
    return true;
}

// Expects the plain background to be in place already, since the veil is translucent and nothing
// here clears the area. The order is veil, picture, text, each over the one before.
void PaintPane(const WindowSkinRecord& record, GdipGraphics& graphics, const StatusPane& pane,
               const Gdiplus::Rect& area) {
    const auto x = static_cast<float>(area.X);
    const auto y = static_cast<float>(area.Y);
    const auto w = static_cast<float>(area.Width);
    const auto h = static_cast<float>(area.Height);

    GdipLinearGradientBrush veil;
    veil.CreateLineBrush({x, y}, {x, y + h}, ColorToArgb(0xFFFFFF, 60, true),
                         ColorToArgb(0xFFFFFF, 10, true));
    graphics.FillRectangle(veil, x, y, w, h);

    // The text's top is placed for a 12-pixel line whatever the font size.
    const float textTop = y + (h - 12) / 2;
    Gdiplus::RectF textRect(x + 3, textTop, w, h);
    if (!pane.picture.empty()) {
        // A picture that does not decode measures 0 x 0 and draws nothing.
        GdipImage picture;
        // The pane holds the encoded bytes, so the picture is decoded again at each paint.
        picture.LoadFromBytes(pane.picture);
        const auto iw = static_cast<float>(picture.GetImageWidth());
        const auto ih = static_cast<float>(picture.GetImageHeight());
        // Drawn at its own size and centred vertically; one taller than the pane sticks out above
        // and below. A picture 16 wide covers x + 2 to x + 18 and the text starts at x + 19, with
        // its rectangle still ending at the pane's right edge.
        graphics.DrawImageRectRect(picture, x + 2, y + (h - ih) / 2, iw, ih);
        textRect = {x + iw + 3, textTop, w - iw - 3, h};
    }

    if (record.status.glowText) {
        // Glow text takes its colours from the bar's style; the pane's own colour and the
        // automatic colour play no part here.
        DrawBlurGlowText(graphics, pane.text, textRect, record.status.glowTextColor,
                         record.status.glowColor, 4, record.status.fontName, std::nullopt,
                         static_cast<float>(record.status.fontSize));
        return;
    }
    // The automatic colour is the background's complement, with the mask clearing the top byte
    // that the inversion sets: 0xF0C020 becomes 0x0F3FDF.
    const COLORREF color =
        record.status.autoTextColor ? ~skinSettings.backgroundColor & 0xFFFFFF : pane.textColor;
    GdipSolidBrush brush;
    brush.CreateSolidFill(Opaque(color));
    GdipFont font;
    font.CreateFontFromFamilyName(record.status.fontName,
                                  static_cast<float>(record.status.fontSize),
                                  Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    GdipStringFormat format;
    MakeFormat(format, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentNear);
    graphics.DrawString(pane.text, font, brush, textRect, format);
}

} // namespace

// Draws the glow first and the sharp text over it. When no glow can be made, the text is still
// drawn. Absent font arguments fall back to the defaults above.
void DrawBlurGlowText(GdipGraphics& graphics, std::string_view text, const Gdiplus::RectF& rect,
                      COLORREF textColor, COLORREF glowColor, float blur,
                      std::optional<std::string> fontName, std::optional<int> fontStyle,
                      std::optional<float> fontSize, Gdiplus::StringAlignment align,
                      Gdiplus::StringAlignment lineAlign) {
    const std::wstring wide = AnsiToWide(text);
    // Bitmaps need whole pixels, so fractions of the rectangle's size are dropped for both the
    // glow and the text.
    const int width = static_cast<int>(rect.Width);
    const int height = static_cast<int>(rect.Height);
    GdipFont font;
    font.CreateFontFromFamilyName(fontName.value_or(kDefaultFontName),
                                  fontSize.value_or(static_cast<float>(kDefaultFontSize)),
                                  fontStyle.value_or(Gdiplus::FontStyleRegular),
                                  Gdiplus::UnitWorld);
    GdipStringFormat format;
    MakeFormat(format, align, lineAlign);

    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    GdipBitmap glow;
    // Drawn unscaled, so the offsets inside the bitmap carry over one to one.
    if (RenderGlow(glow, wide, font, format, width, height, blur, glowColor))
        graphics.DrawImageRectRect(glow, rect.X - blur / 2, rect.Y - 0.6f * blur,
                                   static_cast<float>(width), static_cast<float>(height));

    GdipSolidBrush brush;
    brush.CreateSolidFill(Opaque(textColor));
    graphics.DrawString(wide, font, brush,
                        {rect.X, rect.Y, static_cast<float>(width), static_cast<float>(height)},
                        format);
}

// Replaces the bar's geometry and panes without painting. No list at all gives one pane over the
// whole bar, whereas an empty list gives a bar with no panes.
void SkinEngine::CreateStatusBar(int index, int height,
                                 std::optional<std::vector<StatusPane>> panes) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return;
    RECT client{};
    GetClientRect(record->hwnd, &client);
    const int m = frameMargin;
    // One pixel row stays free between bar and margin: with a client height of 400, a margin of 4
    // and a bar of 22 the top is 373, the bar ends at 395 and the margin begins at 396.
    const int top = client.bottom - m - height - 1;
    record->status.height = height;
    record->status.rect = {m, top, client.right - 2 * m, height};

    record->status.paneRects.clear();
    record->status.panes.clear();
    if (panes) {
        int x = m;
        int width = 0;
        for (StatusPane& pane : *panes) {
            x += width;
            // A width of -1 takes all that is left up to the right margin. In a client 500 wide
            // with a margin of 4, after a pane of 100 it starts at 104 and gets 392.
            width = pane.width == -1 ? client.right - m - x : pane.width;
            // Both lists grow in the same step, which keeps equal positions belonging to the same
            // pane.
            record->status.paneRects.emplace_back(x, top, width, height);
            record->status.panes.push_back(std::move(pane));
        }
    } else {
        record->status.paneRects.push_back(record->status.rect);
        // The -1 lets the single pane stretch when the bar is laid out again.
        record->status.panes.push_back({-1, {}, {}, 0});
    }

    // Only unset values are filled in, so a text style chosen before the bar was made survives.
    if (record->status.fontName.empty())
        record->status.fontName = kDefaultFontName;
    if (record->status.fontSize <= 0)
        record->status.fontSize = kDefaultFontSize;
}

// Refits the bar to the current client area. The height, the fixed widths and the contents stay,
// and nothing is painted.
void SkinEngine::LayoutStatusBar(int index) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return;
    RECT client{};
    GetClientRect(record->hwnd, &client);
    const int m = frameMargin;
    record->status.rect.X = m;
    record->status.rect.Y = client.bottom - record->status.height - m - 1;
    record->status.rect.Width = client.right - 2 * m;

    const std::size_t count =
        std::min(record->status.panes.size(), record->status.paneRects.size());
    int x = m;
    int used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Gdiplus::Rect& rect = record->status.paneRects[i];
        rect.Y = record->status.rect.Y;
        rect.X = x;
        // The same width as at creation, since x is always m + used. If the client grows from 500
        // to 600 with a margin of 4, a stretching pane after one of 100 goes from 392 to 492.
        if (record->status.panes[i].width == -1)
            rect.Width = client.right - used - 2 * m;
        used += rect.Width;
        x += rect.Width;
    }
}

// With a graphics, the caller must have put the background there and shows the result itself.
// Without one, this updates the back buffer and the window at once.
void SkinEngine::PaintStatusBar(int index, GdipGraphics* graphics, int pane) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || !HasPane(*record, pane))
        return;
    const StatusPane& shown = record->status.panes[pane - 1];
    const Gdiplus::Rect area = record->status.paneRects[pane - 1];
    if (graphics) {
        PaintPane(*record, *graphics, shown, area);
        return;
    }

    // Before the window's first rebuild there is no back buffer to paint in.
    if (!record->buffer.canvas.dc())
        return;
    // Removes the old text and veil first; otherwise new text would overlap the old and the white
    // veil would grow denser with each update.
    RestoreStatusArea(index, {area.X, area.Y, area.X + area.Width, area.Y + area.Height});
    {
        // GDI+ may hold drawing back, so its graphics must be gone before BitBlt reads the same
        // DC.
        GdipGraphics onBackBuffer;
        onBackBuffer.FromHDC(record->buffer.canvas.dc());
        PaintPane(*record, onBackBuffer, shown, area);
    }
    const ScopedDc screen(record->hwnd);
    BitBlt(screen.get(), area.X, area.Y, area.Width, area.Height, record->buffer.canvas.dc(),
           area.X, area.Y, SRCCOPY);
}

// Text is always replaced, while an absent picture or colour keeps the present one; a given but
// empty picture removes it. Returns 1 once the values are stored, even if there is no back buffer
// to show them in yet, and 0 for an unknown window or pane.
int SkinEngine::SetStatusPane(HWND window, int pane, std::string_view text,
                              std::optional<std::string> picture,
                              std::optional<COLORREF> textColor) {
    const int index = FindWindowRecord(window);
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || !HasPane(*record, pane))
        return 0;
    StatusPane& target = record->status.panes[pane - 1];
    target.text = text;
    if (picture)
        target.picture = std::move(*picture);
    if (textColor)
        target.textColor = *textColor;
    PaintStatusBar(index, nullptr, pane);
    return 1;
}

int SkinEngine::SetStatusTextStyle(HWND window, std::optional<int> autoTextColor,
                                   std::optional<int> glowText,
                                   std::optional<COLORREF> glowTextColor,
                                   std::optional<COLORREF> glowColor,
                                   std::optional<std::string> fontName,
                                   std::optional<int> fontSize) {
    // The record must name the window: a skinned control carries a list
    // position under the same property.
    WindowSkinRecord* record = skinnedWindows.At(GetPropValue(window, PropKey::Hw_lbID));
    if (!record || record->hwnd != window)
        return 0;
    // Absent flags and colours go back to their defaults, not to the present values: automatic
    // colour on, glow off, black text, white glow. Font name and size, in contrast, are kept when
    // absent. Nothing is repainted here, so the style shows at the next paint.
    record->status.autoTextColor = autoTextColor.value_or(1) != 0;
    record->status.glowText = glowText.value_or(0) != 0;
    record->status.glowTextColor = glowTextColor.value_or(0);
    record->status.glowColor = glowColor.value_or(0xFFFFFF);
    if (fontName)
        record->status.fontName = std::move(*fontName);
    if (fontSize)
        record->status.fontSize = *fontSize;
    return 1;
}

// Takes client coordinates. The snapshot's origin is the bar's top left corner, hence the
// subtraction: with the bar at (4, 373), a pane at (104, 373) is copied from (100, 0).
void SkinEngine::RestoreStatusArea(int index, const RECT& area) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    // Nothing to copy before the first rebuild has made both DCs.
    if (!record || !record->buffer.canvas.dc() || !record->status.snapshot.dc())
        return;
    BitBlt(record->buffer.canvas.dc(), area.left, area.top, area.right - area.left,
           area.bottom - area.top, record->status.snapshot.dc(), area.left - record->status.rect.X,
           area.top - record->status.rect.Y, SRCCOPY);
}
