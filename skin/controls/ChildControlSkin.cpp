#include "skin/controls/ChildControlSkin.h"

#include "skin/core/Background.h"
#include "skin/core/ChildWindows.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/KeyedCopy.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Subclass.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include <algorithm>
#include <string>

namespace {

// Classes that paint into a DC handed to them with WM_PAINT.
constexpr const char* kPaintIntoGivenDc[] = {
    "SysMonthCal32",      "SysTabControl32", "ToolbarWindow32",
    "msctls_statusbar32", "Button",          "msctls_trackbar32",
};

bool SeeThrough() {
    return skinSettings.seeThroughControls != 0;
}

LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(control, PropKey::Kj_hProc, message, wParam, lParam);
}

// The control's record, found through its "Kj_FuID" and "Kj_lbID"
// properties; null unless the record found names the control.
const ChildControlRecord* RecordOf(HWND control) {
    const WindowSkinRecord* owner = skinnedWindows.At(GetPropValue(control, PropKey::Kj_FuID));
    const ChildControlRecord* record =
        owner ? owner->childControls.At(GetPropValue(control, PropKey::Kj_lbID)) : nullptr;
    return record && record->window == control ? record : nullptr;
}

bool PaintsIntoGivenDc(HWND control) {
    const std::string name = GetWindowClassName(control);
    return std::any_of(std::begin(kPaintIntoGivenDc), std::end(kPaintIntoGivenDc),
                       [&name](const char* paints) { return name == paints; });
}

// Text smoothed against the key is a mix of ink and key. Such mixes are only
// told apart from the greys and whites of the control's own edges when the
// key is no grey itself; the default key, the dialog face colour, is one.
bool KeyTellsSmoothedText(COLORREF key) {
    const int r = GetRValue(key);
    const int g = GetGValue(key);
    const int b = GetBValue(key);
    return std::max({r, g, b}) - std::min({r, g, b}) >= 128;
}

// Lays source's top-left width x height over target's, the key left out.
void LayOver(HDC target, HDC source, int width, int height, HWND control, COLORREF key) {
    if (KeyTellsSmoothedText(key))
        CopyKeyed(target, source, width, height, key,
                  static_cast<COLORREF>(GetPropValue(control, PropKey::Kj_Ztys)));
    else
        TransparentBlt(target, 0, 0, width, height, source, 0, 0, width, height, key);
}

// The control paints into a copy of the veiled background behind it, which
// is laid over another copy with the key left out and copied once. Veiled
// already, what the control leaves unpainted (a tab control leaves the row
// beside its tabs to erasing) looks like what shows through the key.
LRESULT PaintIntoCanvas(HWND control, COLORREF key, HDC given, LPARAM lParam) {
    const RECT area = ClientRectInWindow(control);
    const RegisteredDc canvas(MakeVeiledCanvas(control));
    if (!canvas.get())
        return PassOn(control, WM_PAINT, reinterpret_cast<WPARAM>(given), lParam);
    PAINTSTRUCT paint;
    const HDC dc = given ? given : BeginPaint(control, &paint);
    const LRESULT result =
        PassOn(control, WM_PAINT, reinterpret_cast<WPARAM>(canvas.get()), lParam);
    if (const RegisteredDc veiled(MakeVeiledCanvas(control)); veiled.get()) {
        LayOver(veiled.get(), canvas.get(), Width(area), Height(area), control, key);
        BitBlt(dc, 0, 0, Width(area), Height(area), veiled.get(), 0, 0, SRCCOPY);
    }
    if (!given)
        EndPaint(control, &paint);
    return result;
}

// The control paints its update rectangle on the screen; what it painted
// there is laid over the background behind it and copied back.
LRESULT PaintOnScreen(HWND control, COLORREF key, LPARAM lParam) {
    const ScopedDc dc(control);
    RECT update{};
    GetUpdateRect(control, &update, FALSE);
    const OwnedRegion pending(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(control, pending.get(), FALSE);
    const int w = Width(update);
    const int h = Height(update);
    const RECT client = ClientRectInWindow(control);
    RECT area = update;
    OffsetRect(&area, client.left, client.top);
    const RegisteredDc canvas(CaptureBackground(control, area));
    // Without a DC: one that honours a given DC would paint into it and leave
    // the screen, which is read back below, as it was.
    const LRESULT result = PassOn(control, WM_PAINT, 0, lParam);
    // A control that paints without BeginPaint would leave its update region
    // pending, and WM_PAINT would come back forever.
    ValidateRgn(control, pending.get());
    if (canvas.get()) {
        if (const RegisteredDc shown(CreateRegisteredCanvas(w, h)); shown.get()) {
            BitBlt(shown.get(), 0, 0, w, h, dc.get(), update.left, update.top, SRCCOPY);
            LayOver(canvas.get(), shown.get(), w, h, control, key);
            BitBlt(dc.get(), update.left, update.top, w, h, canvas.get(), 0, 0, SRCCOPY);
        }
    }
    InvalidateVisibleChildren(control);
    return result;
}

LRESULT OnPaint(HWND control, COLORREF key, WPARAM wParam, LPARAM lParam) {
    const HDC given = reinterpret_cast<HDC>(wParam);
    if (PaintsIntoGivenDc(control))
        return PaintIntoCanvas(control, key, given, lParam);
    // Asked to paint into a DC: the screen is not what is wanted.
    if (given)
        return PassOn(control, WM_PAINT, wParam, lParam);
    return PaintOnScreen(control, key, lParam);
}

} // namespace

bool RegisterChildControl(int index, HWND control, COLORREF colourKey) {
    WindowSkinRecord* owner = skinnedWindows.At(index);
    if (!owner || owner->childControls.Find(control) != 0)
        return false;
    const WNDPROC saved = Subclass(control, PropKey::Kj_hProc, ChildControlSkinProc);
    if (!saved)
        return false;
    const int position = owner->childControls.Register();
    *owner->childControls.At(position) = {control, saved, colourKey};
    SetPropValue(control, PropKey::Kj_lbID, position);
    SetPropValue(control, PropKey::Kj_FuID, index);
    return true;
}

LRESULT CALLBACK ChildControlSkinProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const ChildControlRecord* record = RecordOf(control);
    if (!record || message == WM_NCDESTROY) {
        const LRESULT result = PassOn(control, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            ForgetProperties(control);
        return result;
    }
    switch (message) {
    case WM_MOVE:
        if (SeeThrough())
            InvalidateRect(control, nullptr, FALSE);
        break;
    case WM_ERASEBKGND:
        if (!SeeThrough())
            break;
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A rich edit scrolls its pixels, the background under them included.
        if (GetWindowClassName(control) == "RichEdit20A")
            InvalidateRect(control, nullptr, FALSE);
        break;
    case WM_PAINT:
        if (skinSettings.controlSkinning)
            return OnPaint(control, record->colourKey, wParam, lParam);
        break;
    default:
        break;
    }
    return PassOn(control, message, wParam, lParam);
}
