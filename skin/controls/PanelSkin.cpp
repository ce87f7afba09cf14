/*
 * Paints a container window inside a skinned window from the background behind it and passes its
 * controls' messages on to the shared parent handling. InstallPanelSkin fills the panel's record,
 * from which the later steps read tint, shape and font. On WM_PAINT a panel with tintChildren set
 * is composed off-screen, given its outline or caption, and copied to the screen in one go. The
 * record's needsRebuild flag chooses the way: set by installing, moving or resizing, it asks for a
 * full paint into the paint DC, and a successful PaintPanel clears it. Records are looked up anew
 * by index and position, so a missing one just ends the call.
 */
#include "skin/controls/PanelSkin.h"

#include "skin/controls/ControlSkin.h"
#include "skin/controls/ControlSkins.h"
#include "skin/controls/HeaderSkin.h"
#include "skin/controls/ParentMessages.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/Color.h"
#include "skin/core/ControlFont.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Shapes.h"
#include "skin/core/Subclass.h"
#include "skin/core/TextMeasure.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/StringFormat.h"

#include <string>

namespace {

// Null when either the window's record or the panel's is missing; callers must test it before use.
PanelSkinRecord* PanelRecord(int index, int position) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    return owner ? owner->panels.At(position) : nullptr;
}

// The buffer has one character more than the reported length, for the terminator GetWindowTextA
// writes; the resize then cuts the string to what was really copied. "Name" takes a buffer of 5
// and ends as 4 characters, and a window without text gives an empty string.
std::string WindowText(HWND window) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The rounded double outline of a panel shaped as a group box but not one.
void PaintDoubleOutline(HDC dc, const RECT& client) {
    GdipGraphics graphics;
    graphics.FromHDC(dc);
    const float w = static_cast<float>(client.right);
    const float h = static_cast<float>(client.bottom);
    // The dark line lies on the outermost pixels and the light one a pixel inside it: in a client
    // area 100 wide they run from 0 to 99 and from 1 to 98.
    StrokePath(graphics, RoundedRectPath(0, 0, w - 1, h - 1, 5), Argb(0, 40));
    StrokePath(graphics, RoundedRectPath(1, 1, w - 3, h - 3, 3), Argb(0xFFFFFF, 100));
}

// The background behind the panel with its tint, outline or group-box
// caption, as a registered canvas of the client area.
HDC ComposePanel(int index, int position, const PanelSkinRecord& record) {
    // The caller owns the canvas returned and has to release it. A real group box takes precedence
    // over groupBoxShape, so the two outlines are never drawn over each other.
    RECT client{};
    GetClientRect(record.hwnd, &client);
    HDC capture = CaptureBackground(record.hwnd, ClientRectInWindow(record.hwnd));
    if (!capture)
        return nullptr;
    if (record.isGroupBox)
        PaintGroupBox(index, position, capture);
    else if (record.groupBoxShape)
        PaintDoubleOutline(capture, client);
    return capture;
}

// The composed panel copied into dc or, without one, onto the panel around
// its opaque children. False when there is no background to compose on.
bool CopyComposedPanel(int index, int position, const PanelSkinRecord& record, HDC dc) {
    const HWND panel = record.hwnd;
    RECT client{};
    GetClientRect(panel, &client);
    // Composing is finished before the target is touched, so a failure leaves the old picture
    // standing and no half-drawn state is seen.
    const RegisteredDc capture(ComposePanel(index, position, record));
    if (!capture.get())
        return false;
    const HDC target = dc ? dc : GetChildClippedDc(panel, nullptr, false);
    BitBlt(target, 0, 0, client.right, client.bottom, capture.get(), 0, 0, SRCCOPY);
    // Only a DC fetched here is released; one passed in, such as that of BeginPaint, still belongs
    // to the caller.
    if (!dc)
        ReleaseDC(panel, target);
    return true;
}

// BeginPaint validates the update region, so the closing DefWindowProcA finds nothing left to
// paint over the result. While needsRebuild is set the panel is painted through the paint DC; if
// that fails the flag stays set and the next WM_PAINT tries the full way again.
LRESULT OnPaint(HWND panel, PanelSkinRecord& record, int index, int position, WPARAM wParam,
                LPARAM lParam) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(panel, &paint);
    if (record.needsRebuild)
        PaintPanel(index, position, dc);
    else
        PaintPanelUpdate(index, position, panel);
    EndPaint(panel, &paint);
    return DefWindowProcA(panel, WM_PAINT, wParam, lParam);
}

// The control handles the message first, so that the panel is painted over whatever it drew on
// being shown. No paint DC exists here, hence the null: the copy goes straight onto the panel.
LRESULT OnShow(HWND panel, const PanelSkinRecord& record, int index, int position,
               WPARAM wParam, LPARAM lParam) {
    PassOnToControl(panel, WM_SHOWWINDOW, wParam, lParam);
    if (record.tintChildren)
        PaintPanel(index, position, nullptr);
    return DefWindowProcA(panel, WM_SHOWWINDOW, wParam, lParam);
}

// What ControlSkin needs to know to run a panel: its record list, its window procedure and its
// message handler. There is no PaintFace, since the panel paints itself from OnMessage.
struct PanelSkin {
    using Record = PanelSkinRecord;
    static constexpr auto kList = &WindowSkinRecord::panels;
    static constexpr WNDPROC kProcedure = PanelSkinProc;
    static constexpr FaceArea kFace = FaceArea::None;

    // An empty answer leaves the message to the normal handling, so cases that only update state
    // break out of the switch; a value ends the message with that result.
    static std::optional<LRESULT> OnMessage(ControlMessage<Record>& m) {
        const HWND panel = m.control;
        PanelSkinRecord& record = m.record;
        switch (m.message) {
        case WM_DESTROY:
            // Its controls go with it, without a WM_PARENTNOTIFY for each.
            ReleaseBrushesWithin(panel);
            break;
        case WM_MOVE:
            // All but an opaque tint shows what is behind the panel, its
            // see-through controls too: after a move that is something else.
            if (!(record.tintChildren && record.fillAlpha == 255)) {
                // A tinted panel with fillAlpha 128 comes here, one with 255 keeps its pixels.
                // RDW_ALLCHILDREN is needed because the controls inside would otherwise keep
                // showing the old background.
                record.needsRebuild = 1;
                RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
            break;
        case WM_SIZE:
            record.needsRebuild = 1;
            // The docked windows follow the new client size at once, before the repaint that
            // needsRebuild prepares.
            LayoutDockedWindows(m.index, m.position);
            break;
        case WM_PAINT:
            if (record.tintChildren)
                return OnPaint(panel, record, m.index, m.position, m.wParam, m.lParam);
            break;
        case WM_ERASEBKGND:
            if (!record.tintChildren)
                break;
            // Answering 1 reports the background as erased, so no class brush flashes up before
            // WM_PAINT copies the composed picture.
            SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
            return 1;
        case WM_SHOWWINDOW:
            if (m.wParam == TRUE)
                return OnShow(panel, record, m.index, m.position, m.wParam, m.lParam);
            break;
        default:
            // The panel is the parent of its controls, so their colour requests and notifications
            // arrive here and not at the skinned window.
            return HandleParentMessage(panel, m.message, m.wParam, m.lParam);
        }
        return std::nullopt;
    }
};

} // namespace

void InstallPanelSkin(HWND panel, int tintChildren, COLORREF fillColor, BYTE fillAlpha,
                      int groupBoxShape) {
    const int index = FindSkinnedAncestor(panel);
    // Both lookups use 0 for "not found", so the panel must lie in a skinned window and not be in
    // its list yet. This makes a second call for the same panel harmless.
    if (index == 0 || FindPanelRecord(index, panel) != 0)
        return;
    PanelSkinRecord* record = ControlSkin<PanelSkin>::Register(index, panel);
    if (!record)
        return;
    const HWND host = FindHostAncestor(panel);
    SetPropValue(panel, PropKey::Mb_zpf, reinterpret_cast<INT_PTR>(host));
    record->fillColor = fillColor;
    record->fillAlpha = fillAlpha;
    record->groupBoxShape = groupBoxShape;
    record->tintChildren = tintChildren;
    // Only a group box draws a caption, so the font fields are filled for it alone; PaintGroupBox
    // relies on them.
    if (IsGroupBoxStyle(panel)) {
        record->isGroupBox = 1;
        // A group box never given a font shows its caption in 宋体 12, as
        // push buttons do: the system font it would use is a raster font,
        // which GDI+ cannot draw with.
        const bool ownFont = SendMessageA(panel, WM_GETFONT, 0, 0) != 0;
        const ControlFont font = ownFont ? ReadControlFont(panel) : ControlFont{};
        // A font that cannot be read in full falls back field by field: a missing name and a size
        // of 0 are replaced separately.
        record->fontName = font.name.empty() ? std::string("宋体") : font.name;
        record->fontSize = font.size != 0 ? font.size : 12;
        record->fontStyle = font.style;
    }
    record->needsRebuild = 1;
    // Comes last, when the record already holds the tint and shape.
    InstallControlSkins(index, panel);
}

LRESULT CALLBACK PanelSkinProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlSkin<PanelSkin>::Procedure(panel, message, wParam, lParam);
}

// The flag is cleared only after a successful copy, so a panel without a background yet stays due
// for a full paint.
void PaintPanel(int index, int position, HDC dc) {
    PanelSkinRecord* record = PanelRecord(index, position);
    if (record && CopyComposedPanel(index, position, *record, dc))
        record->needsRebuild = 0;
}

// Comparing the handle guards against a position that now belongs to another panel. The copy
// covers see-through children as well, so they are invalidated after it, and only if it took
// place.
void PaintPanelUpdate(int index, int position, HWND panel) {
    const PanelSkinRecord* record = PanelRecord(index, position);
    if (record && record->hwnd == panel && CopyComposedPanel(index, position, *record, nullptr))
        InvalidateTransparentChildren(panel);
}

void PaintGroupBox(int index, int position, HDC dc) {
    const PanelSkinRecord* record = PanelRecord(index, position);
    if (!record)
        return;
    const HWND panel = record->hwnd;
    RECT client{};
    GetClientRect(panel, &client);
    const float w = static_cast<float>(client.right);
    const float h = static_cast<float>(client.bottom);
    GdipGraphics graphics;
    graphics.FromHDC(dc);
    // The outline starts 5 pixels down to leave room for the caption, whose middle then sits on
    // the top line. In a client area 100 high the dark line runs from 5 to 99 and the light one
    // from 6 to 98.
    StrokePath(graphics, RoundedRectPath(0, 5, w - 1, h - 6, 5), Argb(0, 40));
    StrokePath(graphics, RoundedRectPath(1, 6, w - 3, h - 8, 3), Argb(0xFFFFFF, 90));

    // A group box without caption keeps its outline whole.
    const std::string text = WindowText(panel);
    if (text.empty())
        return;
    GdipFont font;
    font.CreateFontFromFamilyName(record->fontName, static_cast<float>(record->fontSize),
                                  record->fontStyle, Gdiplus::UnitWorld);
    const int tw = MeasuredWidth(graphics, text, font);
    const LONG_PTR style = GetWindowLongPtrA(panel, GWL_STYLE);
    float x = w - static_cast<float>(tw) - 10;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so the masked bits are compared whole; a plain
    // bit test would take a left-aligned caption for a centred one. With a width of 200 and a
    // caption of 40, centring gives x = 80 and BS_LEFT gives 10.
    if ((style & BS_CENTER) == BS_CENTER)
        x = (w - static_cast<float>(tw)) / 2;
    else if ((style & BS_CENTER) == BS_LEFT)
        x = 10;
    const float height = static_cast<float>(record->fontSize + 3);
    // Opens a gap in the outline already drawn, so that the lines do not run through the letters.
    // A 12 pixel font gives a height of 15 and clears rows 1 to 15, which takes in the top lines
    // at 5 and 6. It has to come between the strokes and the text.
    RestoreBackground(panel, dc,
                      {static_cast<LONG>(x), 1, static_cast<LONG>(x + static_cast<float>(tw)),
                       static_cast<LONG>(1 + height)});

    GdipStringFormat format;
    format.CreateStringFormat(0, 0);
    format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter);
    GdipSolidBrush brush;
    brush.CreateSolidFill(
        ColorToArgb(static_cast<COLORREF>(GetPropValue(panel, PropKey::Kj_Ztys)), 0, false));
    graphics.DrawString(text, font, brush, Gdiplus::RectF(x, 1, static_cast<float>(tw), height),
                        format);
}

// Without a background source dc is left as it is. The copy must come before the tint, which is
// blended over the fresh pixels.
void RestoreBackground(HWND panel, HDC dc, const RECT& area) {
    const std::optional<BackgroundSource> source = FindBackgroundSource(panel);
    if (!source || !source->dc)
        return;
    const RECT client = ClientRectInWindow(panel);
    // Moves area from client coordinates to those of the source: with the origin at 50, a client
    // area starting at 2 and area.left of 10, the copy reads from x = 62.
    BitBlt(dc, area.left, area.top, Width(area), Height(area), source->dc,
           source->origin.x + client.left + area.left, source->origin.y + client.top + area.top,
           SRCCOPY);
    if (!source->tint || !source->tint->HasTint())
        return;
    RECT tinted = area;
    // The tint of a group box begins at its outline, not at the window's top: a caption area
    // starting at 1 is tinted from 5 down, the row where PaintGroupBox puts the top line.
    if (source->shape == TintShape::GroupBox)
        tinted.top += 4;
    GdipGraphics graphics;
    graphics.FromHDC(dc);
    GdipSolidBrush brush;
    brush.CreateSolidFill(Argb(source->tint->fillColor, source->tint->fillAlpha));
    graphics.FillRectangle(brush, static_cast<float>(tinted.left), static_cast<float>(tinted.top),
                           static_cast<float>(Width(tinted)), static_cast<float>(Height(tinted)));
}

void LayoutDockedWindows(int index, int position) {
    const PanelSkinRecord* record = PanelRecord(index, position);
    if (!record)
        return;
    RECT client{};
    GetClientRect(record->hwnd, &client);
    // A client rectangle starts at 0, so right and bottom are its width and height.
    StretchDockedWindows(record->dockedWindows, client.right, client.bottom);
}

// The class is checked too, because the low style bits mean something else in other window
// classes.
bool IsGroupBoxStyle(HWND window) {
    return GetWindowClassName(window) == "Button" &&
           (GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The window itself is not considered, even when marked. GetParent answers the owner for a popup
// window, so the walk can go on from a popup to its owner.
HWND FindHostAncestor(HWND window) {
    for (HWND ancestor = GetParent(window); ancestor; ancestor = GetParent(ancestor))
        if (GetPropValue(ancestor, PropKey::Wxk_Zpf) == 1)
            return ancestor;
    return nullptr;
}

// The children are only marked here and paint at their own WM_PAINT, on top of what the panel has
// just copied.
void InvalidateTransparentChildren(HWND window) {
    ForEachChild(window, [](HWND child) {
        if (IsTransparentWindow(child))
            InvalidateRect(child, nullptr, FALSE);
    });
}
