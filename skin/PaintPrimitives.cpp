/*
 * Supplies the pixels and geometry for painting controls over a skin. CaptureBackground asks
 * LocateSkinHost where a control's background comes from, converts the control's position to that
 * source with the rectangle helpers, and copies and tints the pixels in a new memory DC. That DC
 * stays in the shared dcRegistry, together with its bitmap, until ReleaseMemoryDc or DcToBitmap
 * ends it, so whoever receives one must finish with one of these calls. The remaining routines
 * build paths, convert colours and message values, and test or walk child windows.
 */
#include "skin/PaintPrimitives.h"

#include "skin/PropertyKeys.h"
#include "skin/SkinEngine.h"
#include "skin/SkinRecords.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Graphics.h"
#include "gdip/Path.h"
#include "gdip/Pen.h"

#include <algorithm>

namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Answers null when the window index has no record, so the result of a search can be passed on to
// TintCapture without a check.
const PanelSkinRecord* PanelAt(int index, int panel) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    return record ? record->panels.At(panel) : nullptr;
}

// The DC is borrowed from a property of the host window; nothing here releases it.
HDC HostBackgroundDc(HWND host) {
    return reinterpret_cast<HDC>(GetPropValue(host, PropKey::Wxk_Cj));
}

HDC BackBufferOf(int index) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    return record ? record->backBufferDc : nullptr;
}

// A registered memory DC over a w x h 32-bit bitmap, transparent black.
HDC CreateCaptureDc(int width, int height) {
    GdipBitmap canvas;
    canvas.CreateBitmapFromScan0(width, height, PixelFormat32bppARGB);
    HBITMAP bitmap = canvas.CreateHBITMAPFromBitmap(0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        DeleteObject(bitmap);
        return nullptr;
    }
    // SelectObject answers the bitmap the DC held before. The registry keeps it because
    // ReleaseMemoryDc must put it back before the capture bitmap can be deleted.
    RegisterMemoryDc(dc, bitmap, SelectObject(dc, bitmap));
    return dc;
}

// Copies area of the control's background from source, where the control's
// window rectangle lies at offset.
void CopyBackground(HDC capture, HDC source, const RECT& offset, const RECT& area) {
    // area is relative to the control and offset places the control in the source. With the
    // control at 100,50 and an area starting at 2,2, reading starts at 102,52 and writing at 0,0.
    BitBlt(capture, 0, 0, Width(area), Height(area), source, offset.left + area.left,
           offset.top + area.top, SRCCOPY);
}

enum class TintShape { Plain, GroupBox };

// Lays the panel's tint over the capture, if it has one.
void TintCapture(HDC capture, const RECT& area, const PanelSkinRecord* panel, TintShape shape) {
    if (!panel || !panel->HasTint())
        return;
    GdipPath path;
    path.CreatePath(Gdiplus::FillModeAlternate);
    // The group box shape starts 5 pixels down and ends one pixel above the bottom: for a bottom
    // of 100 it runs from 5 to 5 + 94 = 99. The plain shape covers the whole capture.
    if (shape == TintShape::GroupBox)
        AddRoundedRect(path, 0, 5.0f, static_cast<float>(area.right),
                       static_cast<float>(area.bottom - 6), 5);
    else
        path.AddPathRectangle(0, 0, static_cast<float>(Width(area)),
                              static_cast<float>(Height(area)));
    GdipGraphics graphics;
    graphics.FromHDC(capture);
    GdipSolidBrush brush;
    brush.CreateSolidFill(ColorToArgb(panel->fillColor, panel->fillAlpha, true));
    graphics.FillPath(brush, path);
}

TintShape ShapeOf(const PanelSkinRecord* panel) {
    return panel && panel->groupBoxShape ? TintShape::GroupBox : TintShape::Plain;
}

// The direct children of a window in z-order.
template <class Visit> void ForEachChild(HWND window, Visit visit) {
    // Each step searches on from the child just visited, so visit must not destroy that child or
    // change its place in the z-order.
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr))
        visit(child);
}

HDC VeiledCanvas(HWND window, const RECT& area) {
    HDC dc = CaptureBackground(window, area);
    if (!dc)
        return nullptr;
    GdipGraphics graphics;
    graphics.FromHDC(dc);
    GdipSolidBrush veil;
    // The veil alpha decides how much background remains visible: 0 leaves it unchanged, 255
    // covers it with white.
    veil.CreateSolidFill(ColorToArgb(0xFFFFFF, static_cast<BYTE>(skinSettings.veilAlpha), true));
    graphics.FillRectangle(veil, 0, 0, static_cast<float>(Width(area)),
                           static_cast<float>(Height(area)));
    return dc;
}

DcRegistry::iterator FindRegisteredDc(HDC dc) {
    return std::find_if(dcRegistry.begin(), dcRegistry.end(),
                        [dc](const DcRegistryEntry& entry) { return entry.dc == dc; });
}

} // namespace

void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous) {
    const auto known = FindRegisteredDc(dc);
    if (known != dcRegistry.end()) {
        known->bitmap = bitmap;
        known->previous = previous;
    } else {
        dcRegistry.push_back({dc, bitmap, previous});
    }
}

bool ReleaseMemoryDc(HDC dc) {
    if (!dc)
        return false;
    const auto entry = FindRegisteredDc(dc);
    if (entry == dcRegistry.end())
        return false;
    // Selecting the previous bitmap hands back the one to delete. The order matters, because a
    // bitmap cannot be deleted while a DC still holds it.
    DeleteObject(SelectObject(dc, entry->previous));
    DeleteDC(dc);
    dcRegistry.erase(entry);
    return true;
}

// The capture DC is registered before its source is known. The path that finds no source therefore
// has to release it, while the others pass it to the caller.
HDC CaptureBackground(HWND control, const RECT& area) {
    HDC capture = CreateCaptureDc(Width(area), Height(area));
    if (!capture)
        return nullptr;
    int index = 0;
    int panel = 0;
    HWND host = nullptr;

    if (LocateSkinHost(control, index, panel, host, true) == 1) {
        CopyBackground(capture, BackBufferOf(index), RectInSkinnedWindow(control), area);
        // LocateSkinHost looks for panels from the parent upwards, so whether the control is
        // itself a panel is asked separately. If it is not, the lookup gives null and no tint is
        // laid.
        const PanelSkinRecord* own = PanelAt(index, FindPanelRecord(index, control));
        TintCapture(capture, area, own, ShapeOf(own));
        return capture;
    }

    if (host && host == control) {
        // A host window is never tinted; its background comes from the host
        // it names, or from its skinned window.
        if (HWND named = reinterpret_cast<HWND>(GetPropValue(control, PropKey::Mb_zpf)))
            CopyBackground(capture, HostBackgroundDc(named), RectInWindow(named, control), area);
        else
            CopyBackground(capture, BackBufferOf(FindSkinnedAncestor(control)),
                           RectInRootWindow(control), area);
        return capture;
    }

    if (host) {
        CopyBackground(capture, HostBackgroundDc(host), RectInWindow(host, control), area);
        // LocateSkinHost leaves index at 0 when it reports a host. The skinned window is needed
        // here only to find a tint, so without one the plain copy of the host's background is the
        // answer.
        if (index == 0)
            index = FindSkinnedAncestor(control);
        if (index == 0)
            return capture;
        if (const int own = FindPanelRecord(index, control)) {
            const PanelSkinRecord* record = PanelAt(index, own);
            TintCapture(capture, area, record, ShapeOf(record));
        } else {
            // A control without a panel record takes the tint of an enclosing panel, but only of
            // one between it and the host.
            TintCapture(capture, area, PanelAt(index, FindTintingPanel(index, control, host)),
                        TintShape::Plain);
        }
        return capture;
    }

    if (index == 0)
        index = FindSkinnedAncestor(control);
    if (index == 0) {
        ReleaseMemoryDc(capture);
        return nullptr;
    }
    // The control's own panel record replaces that of the panel around it, so one tint at most is
    // applied.
    if (const int own = FindPanelRecord(index, control))
        panel = own;
    CopyBackground(capture, BackBufferOf(index), RectInRootWindow(control), area);
    TintCapture(capture, area, PanelAt(index, panel), TintShape::Plain);
    return capture;
}

// The nearest match wins: at each level the host mark is tested first, then the skinned windows
// and their panels. A button directly on a skinned window gives 1 with index set; a button inside
// a panel gives 0 with index and panel set. Outputs that do not apply keep their values, so the
// caller must initialise them.
int LocateSkinHost(HWND control, int& index, int& panel, HWND& host, bool honourHosts) {
    const auto isHost = [honourHosts](HWND window) {
        return honourHosts && GetPropValue(window, PropKey::Wxk_Zpf) == 1;
    };
    if (isHost(control)) {
        host = control;
        return 0;
    }
    if (const int own = FindWindowRecord(control)) {
        index = own;
        return 1;
    }
    // For an owned popup GetParent answers the owner, so the walk can pass from a popup to the
    // window that owns it.
    for (HWND window = GetParent(control); window; window = GetParent(window)) {
        if (isHost(window)) {
            host = window;
            return 0;
        }
        for (int i = 1; i <= skinnedWindows.Count(); ++i) {
            const WindowSkinRecord& record = *skinnedWindows.At(i);
            if (record.hwnd == window) {
                index = i;
                return 1;
            }
            if (const int j = record.panels.Find(window)) {
                // A panel can name a host window to take its background from. Then only host is
                // set, and index and panel stay as they were; with honourHosts off the name is
                // ignored.
                const auto named = reinterpret_cast<HWND>(GetPropValue(window, PropKey::Mb_zpf));
                if (honourHosts && named) {
                    host = named;
                } else {
                    index = i;
                    panel = j;
                }
                return 0;
            }
        }
    }
    return 0;
}

int FindWindowRecord(HWND window) {
    // Null is turned away first, so that it cannot match a record whose hwnd is null.
    if (!window)
        return 0;
    for (int i = 1; i <= skinnedWindows.Count(); ++i)
        if (skinnedWindows.At(i)->hwnd == window)
            return i;
    return 0;
}

int FindSkinnedAncestor(HWND window) {
    for (HWND parent = GetParent(window); parent; parent = GetParent(parent))
        if (const int index = FindWindowRecord(parent))
            return index;
    return 0;
}

int FindPanelRecord(int index, HWND window) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    return record ? record->panels.Find(window) : 0;
}

int FindTintingPanel(int index, HWND control, HWND stop) {
    // stop itself is not examined. Panels that do not tint their children are passed over, so one
    // further out can still supply the tint.
    for (HWND window = GetParent(control); window && window != stop; window = GetParent(window)) {
        const int panel = FindPanelRecord(index, window);
        if (panel && PanelAt(index, panel)->tintChildren)
            return panel;
    }
    return 0;
}

RECT RectInWindow(HWND reference, HWND control) {
    RECT origin{};
    RECT rect{};
    GetWindowRect(reference, &origin);
    GetWindowRect(control, &rect);
    // Both rectangles are in screen coordinates and include the frames. A reference at 200,100 and
    // a control at 230,150 give a left of 30 and a top of 50.
    OffsetRect(&rect, -origin.left, -origin.top);
    return rect;
}

RECT RectInRootWindow(HWND control) {
    return RectInWindow(GetAncestor(control, GA_ROOT), control);
}

RECT RectInSkinnedWindow(HWND control) {
    // The zero rectangle makes CaptureBackground read a skinned window's own background from the
    // origin of its back buffer.
    if (FindWindowRecord(control))
        return {};
    const WindowSkinRecord* record = skinnedWindows.At(FindSkinnedAncestor(control));
    return record ? RectInWindow(record->hwnd, control) : RECT{};
}

RECT ClientRectInWindow(HWND window) {
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const int scrollBar = 17;
    // What client area and scroll bar leave over is split evenly between the two borders. A window
    // 200 wide with a client width of 179 and a vertical scroll bar spans 196, leaving 4, so the
    // result runs from 2 to 181.
    const int spanX = client.right + (style & WS_VSCROLL ? scrollBar : 0);
    const int spanY = client.bottom + (style & WS_HSCROLL ? scrollBar : 0);
    // Halves rounded down, also for a frame narrower than the client span.
    const auto half = [](int value) { return value >= 0 ? value / 2 : (value - 1) / 2; };
    const int left = half(Width(outer) - spanX);
    const int top = half(Height(outer) - spanY);
    return {left, top, left + client.right, top + client.bottom};
}

bool AddRoundedRect(GdipPath& path, float x, float y, float width, float height, int d) {
    d = std::clamp(d, 1, 100);
    const float size = static_cast<float>(d);
    const float right = x + width;
    const float bottom = y + height;
    // The arcs run clockwise from the top right. GDI+ joins each to the next with a straight line,
    // so the sides need no calls of their own and closing the figure adds the top edge. Another
    // order would make these lines cross the shape.
    path.AddPathArc(right - size, y, size, size, 270, 90);
    // The box starts one pixel earlier and is one pixel larger, so it still ends exactly at right
    // and bottom.
    path.AddPathArc(right - size - 1, bottom - size - 1, size + 1, size + 1, 0, 90);
    path.AddPathArc(x, bottom - size, size, size, 90, 90);
    path.AddPathArc(x, y, size, size, 180, 90);
    return path.ClosePathFigure();
}

bool AddRoundedTop(GdipPath& path, int x, int y, int width, int height, int d) {
    // The outline runs up the left side, across the top and down the right, each piece starting
    // near the end of the last. An arc spans only half of d in each direction; GDI+ bridges the
    // rest with straight lines.
    path.AddPathLineI(x, y + height, x, y + d);
    path.AddPathArcI(x, y, d, d, 180, 90);
    path.AddPathLineI(x + d, y, x + width - d, y);
    path.AddPathArcI(x + width - d, y, d, d, 270, 90);
    return path.AddPathLineI(x + width, y + d, x + width, y + height);
}

void DrawSoftOutline(GdipGraphics& graphics, const GdipPath& path, int strokes, COLORREF color,
                     BYTE alpha) {
    GdipPen pen;
    pen.CreatePen1(ColorToArgb(color, alpha, true), 1.0f, Gdiplus::UnitWorld);
    // The strokes lie on top of each other, so their alpha adds up: with 3 strokes the path itself
    // is painted three times and the outermost pixels once.
    for (int width = 1; width <= strokes; ++width) {
        pen.SetPenWidth(static_cast<float>(width));
        graphics.DrawPath(pen, path);
    }
}

Gdiplus::ARGB ColorToArgb(COLORREF color, BYTE alpha, bool useAlpha) {
    const Gdiplus::ARGB a = useAlpha ? alpha : 0xFF;
    // Red is the lowest byte of a COLORREF but lies above green and blue in ARGB, so the two ends
    // swap. 0x00FF8000 with alpha 0x80 becomes 0x800080FF.
    return a << 24 | Gdiplus::ARGB{GetRValue(color)} << 16 | Gdiplus::ARGB{GetGValue(color)} << 8 |
           GetBValue(color);
}

HBITMAP MakeVeiledBackground(HWND control) {
    const RECT area = ClientRectInWindow(control);
    HDC dc = VeiledCanvas(control, area);
    // DcToBitmap also releases the canvas, so only the bitmap is left to the caller.
    return dc ? DcToBitmap(dc, Width(area), Height(area)) : nullptr;
}

HBITMAP DcToBitmap(HDC dc, int width, int height) {
    HDC copy = CreateCompatibleDC(nullptr);
    // The bitmap is made to match dc, not copy: a new memory DC holds a monochrome bitmap, and
    // matching that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so it is taken out here before the
    // caller receives it.
    SelectObject(copy, previous);
    DeleteDC(copy);
    ReleaseMemoryDc(dc);
    return bitmap;
}

std::string GetWindowClassName(HWND window) {
    char name[256] = {};
    const int length = GetClassNameA(window, name, 255);
    // A failed call reports length 0 and gives an empty name.
    return std::string(name, std::max(length, 0));
}

bool IsOwnerDrawnListBox(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    // These style bits have this meaning only for list boxes, hence the class test. The name must
    // match exactly, including case.
    return GetWindowClassName(window) == "ListBox" &&
           (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool IsAutoRadioButton(HWND window) {
    // The low four bits hold the button type as a number, not as separate flags, so they are
    // compared as a whole. The class is not tested; the caller must know that the window is a
    // button.
    const LONG type = GetWindowLongA(window, GWL_STYLE) & 0xF;
    return type == BS_AUTORADIOBUTTON;
}

short LowWord(LPARAM value) {
    // The cast to short restores the sign: 0xFFFB becomes -5.
    return static_cast<short>(static_cast<DWORD>(value) & 0xFFFF);
}

short HighWord(LPARAM value) {
    // For 0xFFF60014 this gives -10, and LowWord gives 20.
    return static_cast<short>(static_cast<DWORD>(value) >> 16);
}

HDC MakeVeiledCanvas(HWND window) {
    return VeiledCanvas(window, ClientRectInWindow(window));
}

// The exclusions remain in the DC after the return. In a given dc they narrow the clip region it
// already has.
HDC GetChildClippedDc(HWND window, HDC dc, bool useGiven) {
    if (!useGiven)
        dc = GetDC(window);
    ForEachChild(window, [dc](HWND child) {
        // Transparent children rely on the parent's pixels beneath them, so their area stays open
        // for painting.
        if (!IsWindowVisible(child) || IsTransparentWindow(child))
            return;
        const RECT r = ChildRectInParentClient(child);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    });
    return dc;
}

bool IsTransparentWindow(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

RECT ChildRectInParentClient(HWND window) {
    if (FindWindowRecord(window))
        return {};
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT origin{0, 0};
    // Measuring from the parent's client origin leaves out its caption and borders, which
    // RectInWindow would include.
    ClientToScreen(GetParent(window), &origin);
    OffsetRect(&rect, -origin.x, -origin.y);
    return rect;
}

void InvalidateVisibleChildren(HWND window) {
    ForEachChild(window, [](HWND child) {
        if (IsWindowVisible(child))
            InvalidateRect(child, nullptr, TRUE);
    });
}
