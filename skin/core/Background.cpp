/*
 * Works out which DC holds the picture behind a control, where the control lies in it and which
 * panel tints it, then copies that piece into a canvas of its own. The source is found by walking
 * up the parents until a host, a skinned window or a skinned panel turns up. Captures are tinted
 * first and veiled afterwards, so the veil lightens the tint too. Each canvas is a registered DC
 * that passes to the caller, unless it is turned into a bitmap and released on the way.
 */
#include "skin/core/Background.h"

#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "skin/core/Geometry.h"
#include "skin/core/MemoryDcRegistry.h"
#include "skin/core/PropertyKeys.h"
#include "skin/core/Settings.h"
#include "skin/core/Shapes.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Brush.h"
#include "gdip/Graphics.h"
#include "gdip/Path.h"

namespace {

// The handle is borrowed from a property of the host and is not released here.
HDC HostBackgroundDc(HWND host) {
    return reinterpret_cast<HDC>(GetPropValue(host, PropKey::Wxk_Cj));
}

HDC BackBufferOf(int index) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    return record ? record->buffer.canvas.dc() : nullptr;
}

POINT TopLeft(const RECT& r) {
    return {r.left, r.top};
}

TintShape ShapeOf(const PanelSkinRecord* panel) {
    return panel && panel->groupBoxShape ? TintShape::GroupBox : TintShape::Plain;
}

// A panel's own tint, shaped as the panel asks.
BackgroundSource WithOwnTint(BackgroundSource source, const PanelSkinRecord* panel) {
    source.tint = panel;
    source.shape = ShapeOf(panel);
    return source;
}

// Lays the tint over the capture of area, if there is one.
void TintCapture(HDC capture, const RECT& area, const BackgroundSource& source) {
    if (!source.tint || !source.tint->HasTint())
        return;
    // The group box shape starts 5 down and is 6 shorter than the area: at a height of 100 it
    // covers 5 to 99 and leaves the strip above untinted.
    GdipPath path;
    path.CreatePath(Gdiplus::FillModeAlternate);
    // The capture's own size: area may lie inside a frame.
    if (source.shape == TintShape::GroupBox)
        AddRoundedRect(path, 0, 5.0f, static_cast<float>(Width(area)),
                       static_cast<float>(Height(area) - 6), 5);
    else
        path.AddPathRectangle(0, 0, static_cast<float>(Width(area)),
                              static_cast<float>(Height(area)));
    GdipGraphics graphics;
    graphics.FromHDC(capture);
    GdipSolidBrush brush;
    brush.CreateSolidFill(ColorToArgb(source.tint->fillColor, source.tint->fillAlpha, true));
    graphics.FillPath(brush, path);
}

// A null capture is handed on unveiled, so callers need only test the result.
HDC VeiledCanvas(HWND window, const RECT& area) {
    HDC dc = CaptureBackground(window, area);
    if (dc)
        LayVeil(dc, Width(area), Height(area));
    return dc;
}

} // namespace

// At each ancestor a host is tested before a skinned window or panel, so the nearest match wins,
// and a window that is both counts as a host. Outputs that do not belong to the outcome keep the
// caller's values, so callers must initialise them.
int LocateSkinHost(HWND control, int& index, int& panel, HWND& host, bool honourHosts) {
    const auto isHost = [honourHosts](HWND window) {
        return honourHosts && GetPropValue(window, PropKey::Wxk_Zpf) == 1;
    };
    if (isHost(control)) {
        host = control;
        return 0;
    }
    // Record indexes start at 1, which leaves 0 to mean not found.
    if (const int own = FindWindowRecord(control)) {
        index = own;
        return 1;
    }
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
                // A panel may name a host to take its background from. Then only host is set, and
                // index and panel stay untouched.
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

std::optional<BackgroundSource> FindBackgroundSource(HWND control) {
    int index = 0;
    int panel = 0;
    HWND host = nullptr;

    // The walk found the skinned window: its place is measured from there,
    // without walking again.
    if (LocateSkinHost(control, index, panel, host, true) == 1)
        return WithOwnTint({BackBufferOf(index),
                            TopLeft(RectInWindow(skinnedWindows.At(index)->hwnd, control))},
                           PanelAt(index, FindPanelRecord(index, control)));

    if (host && host == control) {
        // A host window is never tinted; its background comes from the host
        // it names, or from its skinned window.
        if (HWND named = reinterpret_cast<HWND>(GetPropValue(control, PropKey::Mb_zpf)))
            return BackgroundSource{HostBackgroundDc(named), TopLeft(RectInWindow(named, control))};
        return BackgroundSource{BackBufferOf(FindSkinnedAncestor(control)),
                                TopLeft(RectInRootWindow(control))};
    }

    // The host lies above the control or was named by a panel. The walk set no index in either
    // case, so the skinned window is looked up separately to reach its panel records.
    if (host) {
        const BackgroundSource source{HostBackgroundDc(host), TopLeft(RectInWindow(host, control))};
        if (index == 0)
            index = FindSkinnedAncestor(control);
        if (index == 0)
            return source;
        // A control that is itself a panel takes its own tint and shape; otherwise a tinting panel
        // gives only its tint and the shape stays plain.
        if (const int own = FindPanelRecord(index, control))
            return WithOwnTint(source, PanelAt(index, own));
        BackgroundSource tinted = source;
        tinted.tint = PanelAt(index, FindTintingPanel(index, control, host));
        return tinted;
    }

    if (index == 0)
        index = FindSkinnedAncestor(control);
    if (index == 0)
        return std::nullopt;
    // The control's own panel record takes precedence over the panel the walk met.
    if (const int own = FindPanelRecord(index, control))
        panel = own;
    return BackgroundSource{BackBufferOf(index), TopLeft(RectInRootWindow(control)),
                            PanelAt(index, panel)};
}

HDC CaptureBackground(HWND control, const RECT& area) {
    const std::optional<BackgroundSource> source = FindBackgroundSource(control);
    if (!source)
        return nullptr;
    HDC capture = CreateRegisteredCanvas(Width(area), Height(area));
    if (!capture)
        return nullptr;
    // With the control at (30, 40) in the source and area starting at (2, 2), copying starts at
    // (32, 42) and lands at (0, 0) of the capture.
    BitBlt(capture, 0, 0, Width(area), Height(area), source->dc, source->origin.x + area.left,
           source->origin.y + area.top, SRCCOPY);
    TintCapture(capture, area, *source);
    return capture;
}

void LayVeil(HDC canvas, int width, int height) {
    const DWORD alpha = static_cast<BYTE>(skinSettings.veilAlpha);
    // Direct pixel access is the quick way; a canvas that does not offer it is veiled through GDI+
    // below.
    if (DWORD* pixels = CanvasPixels(canvas, width, height)) {
        // White over each pixel as GDI+ lays it, without the cost of GDI+.
        const auto lift = [alpha](DWORD channel) { return channel + (255 - channel) * alpha / 255; };
        // Treats the canvas as width * height pixels without gaps, and keeps the top byte of each
        // as it was.
        for (DWORD* p = pixels; p != pixels + static_cast<size_t>(width) * height; ++p)
            *p = (*p & 0xFF000000) | lift(*p >> 16 & 0xFF) << 16 | lift(*p >> 8 & 0xFF) << 8 |
                 lift(*p & 0xFF);
        return;
    }
    GdipGraphics graphics;
    graphics.FromHDC(canvas);
    GdipSolidBrush veil;
    veil.CreateSolidFill(ColorToArgb(0xFFFFFF, static_cast<BYTE>(alpha), true));
    graphics.FillRectangle(veil, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

void LayControlGround(HDC canvas, int width, int height) {
    if (skinSettings.seeThroughControls) {
        LayVeil(canvas, width, height);
        return;
    }
    const RECT all{0, 0, width, height};
    FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

HBITMAP MakeVeiledBackground(HWND control) {
    const RECT area = ClientRectInWindow(control);
    HDC dc = VeiledCanvas(control, area);
    // DcToBitmap releases the canvas, so only the bitmap is left for the caller to free.
    return dc ? DcToBitmap(dc, Width(area), Height(area)) : nullptr;
}

HDC MakeVeiledCanvas(HWND window) {
    return VeiledCanvas(window, ClientRectInWindow(window));
}

HBITMAP DcToBitmap(HDC dc, int width, int height) {
    // Takes over the DC and releases it when the function ends, after the copy has been made.
    RegisteredDc source(dc);
    HDC copy = CreateCompatibleDC(nullptr);
    // Made compatible with dc, not copy: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    {
        // The inner scope deselects the bitmap before its DC is deleted, so the caller gets one
        // that is free to be selected elsewhere.
        ScopedSelect select(copy, bitmap);
        BitBlt(copy, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    }
    DeleteDC(copy);
    return bitmap;
}
