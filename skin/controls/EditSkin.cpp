#include "skin/controls/EditSkin.h"

#include "skin/controls/ControlRegistration.h"
#include "skin/controls/ParentMessages.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/ComposedPicture.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/HoverTracker.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Graphics.h"
#include "gdip/Pen.h"

#include <commctrl.h>

#include <cmath>
#include <string>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

ControlPlace<EditRecord> PlaceOf(HWND edit) {
    return PlaceOfControl(edit, &WindowSkinRecord::edits);
}

// The record that holds an edit box's focus and hot state: the one in the
// list of the skinned window it lies on.
EditRecord* StateRecord(HWND edit) {
    const int index = FindSkinnedAncestor(edit);
    WindowSkinRecord* owner = skinnedWindows.At(index);
    return owner ? owner->edits.At(owner->edits.Find(edit)) : nullptr;
}

bool SeeThrough() {
    return skinSettings.seeThroughControls != 0;
}

// The whole text area again, veil first: the system redraws only the text
// it changed and would leave old glyphs on the see-through background.
void RepaintContent(HWND edit) {
    InvalidateRect(edit, nullptr, TRUE);
}

LRESULT PassOn(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(edit, PropKey::Hw_hProc, message, wParam, lParam);
}

// wParam is the update region, never a DC. The system paints the scroll bars
// alone (its border would cover the ring), then the ring is painted.
LRESULT PaintNonClient(HWND edit, LPARAM lParam) {
    LRESULT result = 0;
    if (HasScrollBars(edit)) {
        const OwnedRegion bars(ScrollBarRegion(edit));
        if (bars.get())
            result = DefWindowProcA(edit, WM_NCPAINT, reinterpret_cast<WPARAM>(bars.get()), lParam);
    }
    PaintEditFrame(edit);
    return result;
}

RECT ScrollBarRect(HWND window, LONG object) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (!GetScrollBarInfo(window, object, &info))
        return {};
    return info.rcScrollBar;
}

// The ring's band: the background under the veil, or opaque white.
void FillRing(HDC canvas, int width, int height) {
    if (SeeThrough()) {
        LayVeil(canvas, width, height);
        return;
    }
    const RECT all{0, 0, width, height};
    FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// The hot look lasts until the pointer leaves, through every paint between;
// it is kept where paints read it too (the list of the window the edit box
// lies on, for a panel's edit box).
void SetHot(HWND edit, EditRecord& record, bool hot) {
    record.hot = hot ? 1 : 0;
    if (EditRecord* state = StateRecord(edit))
        state->hot = record.hot;
}

// The ring is the control's own edge, but for an up-down laid over its
// buddy's edge: the up-down keeps those pixels, as it keeps them when it
// paints. (Other neighbours, a group box around the control, are not cut out.)
void ExcludeUpDownOverIt(HWND control, HDC windowDc) {
    RECT own{};
    GetWindowRect(control, &own);
    for (HWND sibling = GetWindow(control, GW_HWNDFIRST); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT theirs{};
        RECT overlap{};
        if (sibling == control || !IsWindowVisible(sibling) ||
            GetWindowClassName(sibling) != UPDOWN_CLASSA ||
            reinterpret_cast<HWND>(SendMessageA(sibling, UDM_GETBUDDY, 0, 0)) != control ||
            !GetWindowRect(sibling, &theirs) || !IntersectRect(&overlap, &own, &theirs))
            continue;
        OffsetRect(&overlap, -own.left, -own.top);
        ExcludeClipRect(windowDc, overlap.left, overlap.top, overlap.right, overlap.bottom);
    }
}

} // namespace

void InstallEditSkins(int index, HWND parent) {
    if (!skinSettings.controlSkinning)
        return;
    ForEachChild(parent, [index](HWND edit) { RegisterEditBox(index, edit); }, "Edit");
}

bool RegisterEditBox(int index, HWND edit) {
    if (!RegisterControl(index, edit, &WindowSkinRecord::edits, EditSkinProc))
        return false;
    SetPropValue(edit, PropKey::Kj_Ztys, 0);
    return true;
}

int FindEditRecord(int index, HWND edit) {
    const WindowSkinRecord* owner = skinnedWindows.At(index);
    return owner ? owner->edits.Find(edit) : 0;
}

LRESULT CALLBACK EditSkinProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        ReleaseControlBrush(edit);
    const ControlPlace<EditRecord> place = PlaceOf(edit);
    if (!place.record)
        return PassOn(edit, message, wParam, lParam);
    EditRecord& record = *place.record;
    const int position = static_cast<int>(GetPropValue(edit, PropKey::Hw_lbID));
    switch (message) {
    case WM_DESTROY:
        record.ring.Clear();
        break;
    case WM_NCDESTROY: {
        // The record goes with the edit box, free for the next one, which
        // must be painted hot when the pointer comes to it.
        ForgetHotPaint(*place.owner, edit, HoverEdit, position);
        const LRESULT result = PassOn(edit, message, wParam, lParam);
        record = EditRecord{};
        return result;
    }
    case WM_MOVE:
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (SeeThrough())
            RepaintContent(edit);
        break;
    case WM_SETFOCUS: {
        // The ring shows the focus as it arrives, from the keyboard too.
        record.focused = 1;
        const LRESULT result = PassOn(edit, message, wParam, lParam);
        PaintEditFrame(edit);
        return result;
    }
    case WM_ENABLE:
        // A disabled edit box gets no mouse messages: its hover ends here.
        if (!wParam && record.hot) {
            ForgetHotPaint(*place.owner, edit, HoverEdit, position);
            SetHot(edit, record, false);
            const LRESULT result = PassOn(edit, message, wParam, lParam);
            PaintEditFrame(edit);
            return result;
        }
        break;
    case WM_KILLFOCUS:
        record.focused = 0;
        // A combo box repaints only itself; its edit field's ring is painted here.
        if (GetWindowClassName(GetParent(edit)) == "ComboBox")
            PaintEditFrame(edit, std::nullopt, false);
        else
            RepaintContent(edit);
        break;
    case WM_PAINT:
        PaintEditFrame(edit);
        break;
    case WM_ERASEBKGND:
        if (!SeeThrough())
            break;
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        PaintEditBackground(edit, reinterpret_cast<HDC>(wParam), true);
        return 1;
    case WM_NCPAINT:
        return PaintNonClient(edit, lParam);
    case WM_KEYDOWN:
        // With scroll bars the system scrolls the text itself.
        if (SeeThrough() && !HasScrollBars(edit))
            RepaintContent(edit);
        break;
    case WM_MOUSEMOVE:
        if (HoverOver(*place.owner, edit, HoverEdit, position)) {
            SetHot(edit, record, true);
            PaintEditFrame(edit, std::nullopt, true);
        }
        if (record.mouseDown == 1 && !HasScrollBars(edit))
            RepaintContent(edit); // a drag selects and may scroll
        break;
    case WM_LBUTTONDOWN:
        record.mouseDown = 1;
        if (SeeThrough() && !HasScrollBars(edit))
            RepaintContent(edit);
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: // the drag ends either way
        record.mouseDown = 0;
        break;
    case WM_MOUSELEAVE:
        ForgetHotPaint(*place.owner, edit, HoverEdit, position);
        SetHot(edit, record, false);
        PaintEditFrame(edit, record.focused == 1, false);
        break;
    case WM_SETTEXT:
        if (!lParam) // no text is the empty text
            return PassOn(edit, message, wParam, EmptyTextArgument(edit));
        break;
    default:
        break;
    }
    return PassOn(edit, message, wParam, lParam);
}

EditRing MeasureEditRing(HWND edit) {
    RECT outer{};
    RECT client{};
    GetWindowRect(edit, &outer);
    GetClientRect(edit, &client);
    int innerWidth = client.right;
    int innerHeight = client.bottom;
    if (HasVScroll(edit))
        innerWidth += Width(ScrollBarRect(edit, OBJID_VSCROLL));
    if (HasHScroll(edit))
        innerHeight += Height(ScrollBarRect(edit, OBJID_HSCROLL));
    const SIZE size{Width(outer), Height(outer)};
    const auto half = [](int value) { return static_cast<int>(std::lround(value / 2.0)); };
    const int left = half(size.cx - innerWidth);
    const int top = half(size.cy - innerHeight);
    return {size, {left, top, left + innerWidth, top + innerHeight}};
}

void PaintEditFrame(HWND edit, std::optional<bool> focus, std::optional<bool> hot) {
    EditRecord* record = StateRecord(edit);
    if (record) {
        focus = focus.value_or(record->focused != 0);
        hot = hot.value_or(record->hot != 0);
    }
    // On no skinned window (a host's background only) the band has no outline.
    std::optional<RingOutline> outline;
    if (FindSkinnedAncestor(edit) != 0)
        outline = kEditOutline;
    PaintControlRing(edit, focus.value_or(false), hot.value_or(false), outline,
                     record ? &record->ring : nullptr);
}

void StrokeEditBorder(HWND edit, std::optional<bool> focus, std::optional<bool> hot,
                      GdipGraphics& graphics) {
    if (FindSkinnedAncestor(edit) == 0)
        return;
    if (const EditRecord* record = StateRecord(edit)) {
        focus = focus.value_or(record->focused != 0);
        hot = hot.value_or(record->hot != 0);
    }
    RECT outer{};
    GetWindowRect(edit, &outer);
    StrokeRingOutline(graphics, static_cast<float>(Width(outer)), static_cast<float>(Height(outer)),
                      focus.value_or(false), hot.value_or(false), kEditOutline);
}

void StrokeRingOutline(GdipGraphics& graphics, float width, float height, bool focus, bool hot,
                       RingOutline outline) {
    GdipPen pen;
    if (hot) {
        pen.CreatePen1(Argb(skinSettings.skinColor, outline.activeAlpha), 2.0f);
        graphics.DrawRectangle(pen, 1, 1, width - 2, height - 2);
    } else {
        pen.CreatePen1(focus ? Argb(skinSettings.skinColor, outline.activeAlpha)
                             : Argb(kBlack, outline.idleAlpha),
                       1.0f);
        graphics.DrawRectangle(pen, 0, 0, width - 1, height - 1);
    }
}

void PaintControlRing(HWND control, bool focus, bool hot, std::optional<RingOutline> outline,
                      ComposedPicture* kept) {
    const EditRing ring = MeasureEditRing(control);
    const int w = ring.window.cx;
    const int h = ring.window.cy;
    const RegisteredDc canvas(CaptureBackground(control, {0, 0, w, h}));
    if (!canvas.get())
        return;
    HDC picture = canvas.get();
    const std::string look = DescribeLook(
        focus, hot, ring.inner, outline.has_value(), outline.value_or(RingOutline{}),
        skinSettings.seeThroughControls, skinSettings.veilAlpha, skinSettings.skinColor);
    if (kept && kept->Matches(canvas.get(), w, h, look)) {
        picture = kept->Picture();
    } else {
        // The inner area is left out of the copy below, so the band is
        // filled and outlined whole.
        FillRing(canvas.get(), w, h);
        if (outline) {
            GdipGraphics graphics;
            graphics.FromHDC(canvas.get());
            StrokeRingOutline(graphics, static_cast<float>(w), static_cast<float>(h), focus, hot,
                              *outline);
        }
        if (kept)
            kept->Keep(canvas.get());
    }
    // The inner area is the system's: text and scroll bars are never overdrawn.
    const ScopedDc dc(control, ScopedDc::WholeWindow);
    ExcludeClipRect(dc.get(), ring.inner.left, ring.inner.top, ring.inner.right, ring.inner.bottom);
    ExcludeUpDownOverIt(control, dc.get());
    BitBlt(dc.get(), 0, 0, w, h, picture, 0, 0, SRCCOPY);
}

void PaintEditBackground(HWND edit, HDC dc, bool toGivenDc) {
    const RECT area = ClientRectInWindow(edit);
    const RegisteredDc canvas(MakeVeiledCanvas(edit));
    if (!canvas.get())
        return;
    if (toGivenDc) {
        BitBlt(dc, 0, 0, Width(area), Height(area), canvas.get(), 0, 0, SRCCOPY);
        return;
    }
    const ScopedDc window(edit, ScopedDc::WholeWindow);
    BitBlt(window.get(), area.left, area.top, Width(area), Height(area), canvas.get(), 0, 0,
           SRCCOPY);
}

bool HasHScroll(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_HSCROLL) != 0;
}

bool HasVScroll(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VSCROLL) != 0;
}

bool HasScrollBars(HWND window) {
    return HasHScroll(window) || HasVScroll(window);
}

HRGN ScrollBarRegion(HWND window) {
    HRGN horizontal = nullptr;
    HRGN vertical = nullptr;
    if (HasHScroll(window)) {
        const RECT bar = ScrollBarRect(window, OBJID_HSCROLL);
        horizontal = CreateRectRgnIndirect(&bar);
    }
    if (HasVScroll(window)) {
        RECT bar = ScrollBarRect(window, OBJID_VSCROLL);
        if (horizontal)
            bar.bottom += Width(bar); // the square between the two bars
        vertical = CreateRectRgnIndirect(&bar);
    }
    if (!horizontal || !vertical)
        return horizontal ? horizontal : vertical;
    const HRGN both = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, horizontal, vertical, RGN_OR);
    DeleteObject(horizontal);
    DeleteObject(vertical);
    return both;
}
