#include "skin/controls/HeaderSkin.h"

#include "skin/controls/ControlSkin.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"
#include "skin/core/ControlFont.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Shapes.h"
#include "skin/core/Subclass.h"
#include "skin/core/TextMeasure.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/Pen.h"
#include "gdip/StringFormat.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Gdiplus::ARGB;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// Pressing this close to a divider resizes a column: it belongs to none.
constexpr int kDividerZone = 5;
// Column texts are read up to this many bytes, terminator included.
constexpr int kTextCapacity = 260;

// The header's own font, which a list view hands on to its header. Without
// one GDI+ can use, the font the push buttons fall back to: the system font
// of a header without a font is a raster font, and the texts would vanish.
void ReadHeaderFont(HeaderRecord& record) {
    const ControlFont font = ReadControlFont(record.window);
    const bool usable = !font.name.empty();
    record.fontName = usable ? font.name : std::string("宋体");
    record.fontSize = usable ? font.size : 12;
    record.fontStyle = usable ? font.style : 0;
}

// Paints the header into dc, or into its own client DC without one.
void PaintHeaderInto(HWND header, HDC dc);

void OnMouseMove(WindowSkinRecord& owner, HeaderRecord& record, int position, LPARAM lParam) {
    const HWND header = record.window;
    HoverOver(owner, header, HoverHeader, position);
    // The pressed column keeps the look it was pressed with until release.
    if (record.buttonDown)
        return;
    record.hotItem = HeaderHitTest(header, lParam);
    record.hovering = record.hotItem != 0 ? 1 : 0;
    // Only headers with buttons show a hot column; the rest look the same
    // wherever the mouse is.
    if (record.buttons && record.hotItem != record.paintedHotItem)
        PaintHeaderInto(header, nullptr);
}

void OnMouseLeave(WindowSkinRecord& owner, HeaderRecord& record, int position) {
    const HWND header = record.window;
    ForgetHotPaint(owner, header, HoverHeader, position);
    record.hotItem = 0;
    record.hovering = 0;
    if (record.paintedHotItem != 0)
        PaintHeaderInto(header, nullptr);
}

void OnButtonDown(HeaderRecord& record, LPARAM lParam) {
    record.buttonDown = 1;
    record.pressedItem = HeaderHitTest(record.window, lParam);
    // Shown at the next paint, whether or not the system asks for one.
    if (record.buttons && record.pressedItem != 0)
        InvalidateRect(record.window, nullptr, FALSE);
}

// The button is up, or the capture that would have told us went elsewhere.
void EndPress(HeaderRecord& record) {
    const bool shown = record.buttons && record.pressedItem != 0;
    record.buttonDown = 0;
    record.pressedItem = 0;
    if (shown)
        InvalidateRect(record.window, nullptr, FALSE);
}

// A skinned header now in another font draws its texts in it.
LRESULT ChangeFont(HWND header, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = PassOnToControl(header, WM_SETFONT, wParam, lParam);
    if (HeaderRecord* record = PlaceOfControl(header, &WindowSkinRecord::headers).record)
        ReadHeaderFont(*record);
    return result;
}

struct HeaderSkin {
    using Record = HeaderRecord;
    static constexpr auto kList = &WindowSkinRecord::headers;
    static constexpr WNDPROC kProcedure = HeaderSkinProc;
    static constexpr FaceArea kFace = FaceArea::ClientArea;

    static void Configure(Record& record, HWND header) {
        record.buttons = (GetWindowLongPtrA(header, GWL_STYLE) & HDS_BUTTONS) != 0 ? 1 : 0;
        ReadHeaderFont(record);
    }

    static std::optional<LRESULT> OnMessage(ControlMessage<Record>& m) {
        switch (m.message) {
        case WM_MOUSEMOVE:
            OnMouseMove(m.owner, m.record, m.position, m.lParam);
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave(m.owner, m.record, m.position);
            break;
        case WM_LBUTTONDOWN:
            OnButtonDown(m.record, m.lParam);
            break;
        case WM_LBUTTONUP:
            EndPress(m.record);
            break;
        case WM_CAPTURECHANGED:
            if (m.record.buttonDown)
                EndPress(m.record);
            break;
        case WM_SETFONT:
            return ChangeFont(m.control, m.wParam, m.lParam);
        default:
            // WM_NCDESTROY too: the image list is the owner's (a list
            // view's, or one the application shares), never the header
            // skin's to destroy.
            break;
        }
        return std::nullopt;
    }

    // The skin paints the whole header; the system never does.
    static void PaintFace(HWND header, HDC given) { PaintHeaderInto(header, given); }
};

} // namespace

void InstallHeaderSkins(int index, HWND parent) {
    ControlSkin<HeaderSkin>::InstallOver(index, parent, "SysHeader32");
    if (!skinSettings.controlSkinning)
        return;
    ForEachChild(
        parent,
        [index](HWND list) {
            if (const HWND header = FindWindowExA(list, nullptr, "SysHeader32", nullptr))
                ControlSkin<HeaderSkin>::Register(index, header);
        },
        "SysListView32");
}

LRESULT CALLBACK HeaderSkinProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<HeaderSkin>::Procedure(header, message, wParam, lParam);
}

namespace {

struct Column {
    RECT rect{};
    std::string text; // GBK
    int format = 0;
    int image = -1;
};

bool ReadColumn(HWND header, int item, Column& column) {
    if (!SendMessageA(header, HDM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&column.rect)))
        return false;
    char text[kTextCapacity] = {};
    HDITEMA read{};
    read.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    read.pszText = text;
    read.cchTextMax = kTextCapacity;
    if (!SendMessageA(header, HDM_GETITEMA, item, reinterpret_cast<LPARAM>(&read)))
        return false;
    // A text too long for the buffer may come back without its terminator.
    text[kTextCapacity - 1] = '\0';
    column.text = text;
    column.format = read.fmt;
    column.image = read.iImage;
    return true;
}

// What stays the same for every column of one paint.
struct HeaderPaint {
    const HeaderRecord& record;
    int margin = 0;
    HIMAGELIST images = nullptr; // asked for now: the header may have a new one
    GdipFont font;
    GdipStringFormat format;
    GdipSolidBrush textBrush;

    explicit HeaderPaint(const HeaderRecord& headerRecord) : record(headerRecord) {
        const HWND header = record.window;
        margin = static_cast<int>(SendMessageA(header, HDM_GETBITMAPMARGIN, 0, 0));
        images = reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0));
        font.CreateFontFromFamilyName(record.fontName, static_cast<float>(record.fontSize),
                                      record.fontStyle, Gdiplus::UnitWorld);
        format.CreateStringFormat(0, 0);
        format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        textBrush.CreateSolidFill(ColorToArgb(kBlack, 0, false));
    }
};

void FillGradient(GdipGraphics& graphics, int width, int height, ARGB top, ARGB bottom) {
    NewPath path;
    path.AddPathRectangle(0, 0, static_cast<float>(width), static_cast<float>(height));
    FillPathGradient(graphics, path, {0, 0}, {0, static_cast<float>(height)}, top, bottom);
}

// The control ground (laid with GDI before the graphics is made on the
// canvas) and the skin colour's gradient: the ground of every column and of
// the header right of the columns.
void ShadeGround(GdipGraphics& graphics, int width, int height, bool buttons) {
    const COLORREF skin = skinSettings.skinColor;
    if (buttons)
        FillGradient(graphics, width, height, Argb(kWhite, 80), Argb(skin, 120));
    else
        FillGradient(graphics, width, height, Argb(skin, 60), Argb(skin, 10));
}

void DrawSeparator(GdipGraphics& graphics, int width, int height) {
    const float x = static_cast<float>(width - 1);
    const float bottom = static_cast<float>(height);
    GdipLinearGradientBrush brush;
    brush.CreateLineBrush({x, 0}, {x, bottom}, Argb(kBlack, 60), Argb(kWhite, 50));
    GdipPen pen;
    pen.CreatePen2(brush, 1.0f);
    graphics.DrawLine(pen, x, 0, x, bottom);
}

// Where the icon starts, and the text right after it.
int ContentLeft(int format, int width, int iconWidth, int textWidth, int margin) {
    const int needed = iconWidth + margin + textWidth;
    if (format & HDF_RIGHT)
        return needed >= width ? margin : width - iconWidth - textWidth;
    if ((format & HDF_CENTER) && needed < width)
        return (width - iconWidth - margin - textWidth) / 2;
    return margin;
}

// The column's image-list icon as a GDI+ bitmap; the bitmap stays empty when
// the column shows none or the image list has no such image.
bool LoadColumnIcon(const HeaderPaint& paint, const Column& column, GdipBitmap& bitmap) {
    if (!paint.images || !(column.format & HDF_IMAGE))
        return false;
    const HICON icon = ImageList_GetIcon(paint.images, column.image, ILD_TRANSPARENT);
    if (!icon)
        return false;
    const bool made = bitmap.CreateBitmapFromHICON(icon);
    DestroyIcon(icon);
    return made;
}

void DrawContent(GdipGraphics& graphics, const HeaderPaint& paint, const Column& column, int width,
                 int height) {
    GdipBitmap icon;
    const bool hasIcon = LoadColumnIcon(paint, column, icon);
    const int iconWidth = hasIcon ? static_cast<int>(icon.GetImageWidth()) : 0;
    const int iconHeight = hasIcon ? static_cast<int>(icon.GetImageHeight()) : 0;
    const int textWidth = MeasuredWidth(graphics, column.text, paint.font);
    const int x = ContentLeft(column.format, width, iconWidth, textWidth, paint.margin);
    // At the icon's own size, whatever resolution GDI+ gives the bitmap.
    if (hasIcon)
        graphics.DrawImageRectRectI(icon, x, (height - iconHeight) / 2, iconWidth, iconHeight);
    if (column.text.empty())
        return;
    // Near/near: the text sits at the top left of its rectangle.
    const Gdiplus::RectF layout{static_cast<float>(x + iconWidth), 0,
                                static_cast<float>(width - iconWidth - 2 * paint.margin),
                                static_cast<float>(height)};
    graphics.DrawString(column.text, paint.font, paint.textBrush, layout, paint.format);
}

void PaintColumn(HWND header, HDC target, const HeaderPaint& paint, const Column& column,
                 int item) {
    const RECT& r = column.rect;
    const int w = Width(r);
    const int h = Height(r);
    if (w <= 0 || h <= 0)
        return;
    const RegisteredDc canvas(CaptureBackground(header, r));
    if (!canvas.get())
        return;
    LayControlGround(canvas.get(), w, h);
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        const HeaderRecord& record = paint.record;
        const bool buttons = record.buttons != 0;
        const COLORREF skin = skinSettings.skinColor;
        ShadeGround(graphics, w, h, buttons);
        if (buttons && record.hovering && item == record.hotItem)
            FillGradient(graphics, w, h, Argb(skin, 60), Argb(kBlack, 30));
        if (buttons && item == record.pressedItem)
            FillGradient(graphics, w, h, Argb(kBlack, 30), Argb(kWhite, 120));
        DrawSeparator(graphics, w, h);
        DrawContent(graphics, paint, column, w, h);
    }
    BitBlt(target, r.left, r.top, w, h, canvas.get(), 0, 0, SRCCOPY);
}

// The part of the header right of its columns (all of it without columns),
// which nothing else would paint: erasing is the skin's, and it erases nothing.
void PaintRest(HWND header, HDC target, const HeaderRecord& record, int left, const RECT& clip) {
    RECT rest{};
    GetClientRect(header, &rest);
    rest.left = std::max(left, 0);
    RECT visible{};
    if (!IntersectRect(&visible, &rest, &clip))
        return;
    const int w = Width(rest);
    const int h = Height(rest);
    const RegisteredDc canvas(CaptureBackground(header, rest));
    if (!canvas.get())
        return;
    LayControlGround(canvas.get(), w, h);
    {
        GdipGraphics graphics;
        graphics.FromHDC(canvas.get());
        ShadeGround(graphics, w, h, record.buttons != 0);
    }
    BitBlt(target, rest.left, rest.top, w, h, canvas.get(), 0, 0, SRCCOPY);
}

void PaintHeaderInto(HWND header, HDC dc) {
    // The system paints first, into a scratch canvas: there it lays out its
    // columns again (after a reorder or a layout), asks its parent for custom
    // draw and has owner-drawn columns drawn, as it does for a plain header.
    // The parent, asked, may have taken the header, or its whole window and
    // the records with it, away.
    const RegisteredDc drawn = LetControlPaintAside(header);
    HeaderRecord* record = PlaceOfControl(header, &WindowSkinRecord::headers).record;
    if (!record)
        return;
    std::optional<ScopedDc> own;
    if (!dc) {
        own.emplace(header);
        dc = own->get();
    }
    // Columns outside what the DC shows are not composed at all.
    RECT clip{};
    GetClipBox(dc, &clip);
    const HeaderPaint paint(*record);
    const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    int right = 0;
    for (int item = 1; item <= count; ++item) {
        Column column;
        if (!ReadColumn(header, item - 1, column))
            continue;
        right = std::max(right, static_cast<int>(column.rect.right));
        RECT visible{};
        if (!IntersectRect(&visible, &column.rect, &clip))
            continue;
        // An owner-drawn column shows what its owner drew.
        if ((column.format & HDF_OWNERDRAW) && drawn.get())
            BitBlt(dc, column.rect.left, column.rect.top, Width(column.rect),
                   Height(column.rect), drawn.get(), column.rect.left, column.rect.top, SRCCOPY);
        else
            PaintColumn(header, dc, paint, column, item);
    }
    PaintRest(header, dc, *record, right, clip);
    record->paintedHotItem = record->hovering ? record->hotItem : 0;
}

} // namespace

void PaintHeader(int index, int position, HDC dc) {
    if (const HeaderRecord* record = ControlSkin<HeaderSkin>::At(index, position))
        PaintHeaderInto(record->window, dc);
}

int HeaderHitTest(HWND header, LPARAM lParam) {
    const int x = LowWord(lParam);
    const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int item = 1; item <= count; ++item) {
        RECT r{};
        if (!SendMessageA(header, HDM_GETITEMRECT, item - 1, reinterpret_cast<LPARAM>(&r)))
            continue;
        if (r.left + kDividerZone <= x && x <= r.right - kDividerZone)
            return item;
    }
    return 0;
}
