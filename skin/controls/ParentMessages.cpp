#include "skin/controls/ParentMessages.h"

#include "skin/controls/ButtonFaces.h"

#include "skin/core/Background.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/WindowClasses.h"
#include "skin/core/WindowRecord.h"

#include <commctrl.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

bool SeeThroughControls() {
    return skinSettings.controlSkinning && skinSettings.seeThroughControls;
}

// The control's own text colour (black when it has none) on a see-through
// background.
void PrepareText(HDC dc, HWND control) {
    SetTextColor(dc, static_cast<COLORREF>(GetPropValue(control, PropKey::Kj_Ztys)));
    SetBkMode(dc, TRANSPARENT);
}

// The brush and bitmap last handed to each control. Kept here as well as in
// the control's properties: a control's properties are gone by the time its
// window's record goes, and the objects must not go with them.
struct ControlBrush {
    HGDIOBJ brush = nullptr;
    HGDIOBJ bitmap = nullptr;
    SIZE size{};               // the bitmap's
    std::vector<DWORD> veiled; // the veiled background the bitmap was made from
};
std::map<HWND, ControlBrush>& HandedOut() {
    static std::map<HWND, ControlBrush> brushes;
    return brushes;
}

// Replaces the control's brush and bitmap with new ones (either may be null).
LRESULT HandOut(HWND control, HGDIOBJ brush, HGDIOBJ bitmap, SIZE size = {},
                std::vector<DWORD> veiled = {}) {
    ReleaseControlBrush(control);
    if (brush || bitmap)
        HandedOut()[control] = {brush, bitmap, size, std::move(veiled)};
    SetPropValue(control, PropKey::Kj_dxjb, reinterpret_cast<INT_PTR>(brush));
    SetPropValue(control, PropKey::Kj_wtjb, reinterpret_cast<INT_PTR>(bitmap));
    return reinterpret_cast<LRESULT>(brush);
}

LRESULT HollowBrush(HDC dc, HWND control) {
    PrepareText(dc, control);
    // A control that went without telling its parent (WS_EX_NOPARENTNOTIFY)
    // leaves its brush here until another control asks.
    ReleaseDeadControlBrushes();
    const HGDIOBJ hollow = GetStockObject(NULL_BRUSH);
    if (const auto kept = HandedOut().find(control);
        kept != HandedOut().end() && kept->second.brush == hollow)
        return reinterpret_cast<LRESULT>(hollow);
    return HandOut(control, hollow, nullptr);
}

std::optional<LRESULT> OnControlColor(UINT message, HDC dc, HWND control) {
    if (!SeeThroughControls())
        return std::nullopt;
    switch (message) {
    case WM_CTLCOLOREDIT:
        // The edit box of a combo box is left to the combo box's skin.
        if (GetWindowClassName(GetParent(control)) == "ComboBox")
            return std::nullopt;
        return HandOutVeiledBrush(dc, control);
    case WM_CTLCOLORLISTBOX:
        if (GetWindowClassName(control) != "ListBox" || IsOwnerDrawnListBox(control))
            return std::nullopt;
        return HollowBrush(dc, control);
    case WM_CTLCOLORBTN:
        return HollowBrush(dc, control);
    default: // WM_CTLCOLORSTATIC
        return HandOutVeiledBrush(dc, control);
    }
}

// Tree views repaint their see-through background when a branch opens or
// closes.
void OnNotify(const NMHDR* header) {
    if (header && (header->code == TVN_ITEMEXPANDINGA || header->code == TVN_ITEMEXPANDEDA))
        InvalidateRect(header->hwndFrom, nullptr, TRUE);
}

// Owner-drawn buttons of a skinned window, or of a panel on one, get their
// skinned face.
void OnDrawItem(HWND parent, const DRAWITEMSTRUCT* item) {
    if (!item)
        return;
    int index = FindWindowRecord(parent);
    if (index == 0)
        index = FindSkinnedAncestor(parent);
    if (index != 0)
        DispatchOwnerDraw(index, *item);
}

} // namespace

std::optional<LRESULT> HandleParentMessage(HWND parent, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return OnControlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY:
        OnNotify(reinterpret_cast<const NMHDR*>(lParam));
        return std::nullopt;
    case WM_COMMAND:
        RepaintAfterNotification(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return std::nullopt;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_DESTROY)
            ReleaseControlBrush(reinterpret_cast<HWND>(lParam));
        return std::nullopt;
    case WM_DRAWITEM:
        OnDrawItem(parent, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void ReleaseDeadControlBrushes() {
    for (auto it = HandedOut().begin(); it != HandedOut().end();) {
        const HWND control = (it++)->first;
        if (!IsWindow(control))
            ReleaseControlBrush(control);
    }
}

void ReleaseBrushesWithin(HWND parent) {
    for (auto it = HandedOut().begin(); it != HandedOut().end();) {
        const HWND control = (it++)->first;
        if (control == parent || IsChild(parent, control) || !IsWindow(control))
            ReleaseControlBrush(control);
    }
}

void ReleaseControlBrush(HWND control) {
    const auto found = HandedOut().find(control);
    if (found == HandedOut().end())
        return;
    DeleteObject(found->second.brush); // stock objects are not deleted
    DeleteObject(found->second.bitmap);
    HandedOut().erase(found);
    if (IsWindow(control)) {
        SetPropValue(control, PropKey::Kj_dxjb, 0);
        SetPropValue(control, PropKey::Kj_wtjb, 0);
    }
}

LRESULT HandOutVeiledBrush(HDC dc, HWND control) {
    PrepareText(dc, control);
    ReleaseDeadControlBrushes();
    const RECT area = ClientRectInWindow(control);
    const int w = Width(area);
    const int h = Height(area);
    HDC canvas = MakeVeiledCanvas(control);
    const DWORD* pixels = canvas ? CanvasPixels(canvas, w, h) : nullptr;
    const size_t count = static_cast<size_t>(w) * h;
    // A control asks at every paint of its own, mostly over the same
    // background: the brush cut from it last serves again.
    const auto kept = HandedOut().find(control);
    if (pixels && kept != HandedOut().end() && kept->second.brush &&
        kept->second.size.cx == w && kept->second.size.cy == h &&
        std::equal(pixels, pixels + count, kept->second.veiled.begin(),
                   kept->second.veiled.end())) {
        ReleaseMemoryDc(canvas);
        return reinterpret_cast<LRESULT>(kept->second.brush);
    }
    std::vector<DWORD> veiled;
    if (pixels)
        veiled.assign(pixels, pixels + count);
    ReleaseControlBrush(control);
    const HBITMAP bitmap = canvas ? DcToBitmap(canvas, w, h) : nullptr;
    const HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
    return HandOut(control, brush, bitmap, {w, h}, std::move(veiled));
}

void RepaintAfterNotification(WORD code, HWND control) {
    if (!SeeThroughControls() || !control)
        return;
    const auto among = [code](std::initializer_list<WORD> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    const std::string name = GetWindowClassName(control);
    if ((name == "Edit" && among({EN_VSCROLL, EN_HSCROLL, EN_CHANGE, EN_UPDATE})) ||
        (name == "ListBox" && among({LBN_SELCHANGE, LBN_SELCANCEL})) ||
        (name == "ComboBox" && among({CBN_KILLFOCUS, CBN_SELCHANGE})))
        InvalidateRect(control, nullptr, TRUE);
}
