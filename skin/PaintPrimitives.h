#pragma once

// The small shared routines every skin painter rests on: the registry of the
// memory DCs the skin hands out, the capture of what lies behind a control,
// the searches that find a control's skinned window, panel or host window,
// rectangle conversions, rounded path shapes, colour conversion, veiled
// backgrounds, window-class tests and the child-window routines.
//
// Windows are HWNDs; window indices and panel positions are 1-based, 0 = none.

#include "gdip/GdiplusApi.h"

#include <string>
#include <vector>

class GdipGraphics;
class GdipPath;

// A memory DC the skin made, with what must be undone when it goes.
struct DcRegistryEntry {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;   // selected into dc by the skin
    HGDIOBJ previous = nullptr; // what that selection replaced
};
using DcRegistry = std::vector<DcRegistryEntry>;

// Every DC that CaptureBackground hands out until it is released: after any
// paint it is empty again.
inline DcRegistry dcRegistry;

// One entry per DC: registering a known DC replaces its bitmap and previous.
void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous);
// Restores and deletes the bitmap, deletes the DC and forgets it. False for a
// DC that is not registered, which is left alone.
bool ReleaseMemoryDc(HDC dc);

// A new registered memory DC holding what lies behind area (in the control's
// window coordinates): the skinned window's back buffer or a host window's
// painted background, tinted by the panel it lies in. Null when the control
// belongs to no skinned window (or no DC can be made).
HDC CaptureBackground(HWND control, const RECT& area);

// Finds where a control's background comes from. 1: the control is a skinned
// window or lies on one (index set). 0: a host window was met first (host
// set), or a skinned panel (index and panel set), or nothing (untouched).
// Hosts are only looked for when honourHosts is set.
int LocateSkinHost(HWND control, int& index, int& panel, HWND& host, bool honourHosts);

int FindWindowRecord(HWND window);
// The nearest proper ancestor that is a skinned window.
int FindSkinnedAncestor(HWND window);
int FindPanelRecord(int index, HWND window);
// The nearest ancestor below stop that is a panel tinting its children.
int FindTintingPanel(int index, HWND control, HWND stop);

// Window rectangles of control relative to another window's top-left.
RECT RectInWindow(HWND reference, HWND control);
RECT RectInRootWindow(HWND control);
// Relative to the skinned window the control lies on; empty for a skinned
// window itself.
RECT RectInSkinnedWindow(HWND control);
// The client area in window coordinates, taking borders as equal on both
// sides and scroll bars as 17 pixels thick.
RECT ClientRectInWindow(HWND window);

// A rounded rectangle with corner diameter d (clamped to 1..100), closed; the
// bottom-right arc is one pixel larger. Answers the path's last status.
bool AddRoundedRect(GdipPath& path, float x, float y, float width, float height, int d);
// The top and sides of a rounded rectangle, left open at the bottom.
bool AddRoundedTop(GdipPath& path, int x, int y, int width, int height, int d);
// Strokes path with widths 1..strokes in one translucent colour: densest on
// the path, fading out over strokes/2 pixels.
void DrawSoftOutline(GdipGraphics& graphics, const GdipPath& path, int strokes, COLORREF color,
                     BYTE alpha);

// A GDI colour (0x00BBGGRR) as GDI+ ARGB, with alpha or opaque.
Gdiplus::ARGB ColorToArgb(COLORREF color, BYTE alpha, bool useAlpha);

// The control's client-area background under the skin's white veil, as a
// new bitmap the caller owns; null when the control is not on a skin.
HBITMAP MakeVeiledBackground(HWND control);
// A copy of a registered DC's top-left w x h as a new bitmap; the DC is
// released.
HBITMAP DcToBitmap(HDC dc, int width, int height);

std::string GetWindowClassName(HWND window);
bool IsOwnerDrawnListBox(HWND window);
bool IsAutoRadioButton(HWND window);

// The 16-bit halves of a message parameter, signed (mouse positions left of
// or above a window are negative).
short LowWord(LPARAM value);
short HighWord(LPARAM value);

// A new registered memory DC of the window's client area: its background
// under the white veil. Null when the window is not on a skin.
HDC MakeVeiledCanvas(HWND window);
// dc (or the window's own DC when useGiven is false; the caller releases it)
// clipped to spare the visible, non-transparent direct children.
HDC GetChildClippedDc(HWND window, HDC dc, bool useGiven);
bool IsTransparentWindow(HWND window);
// The window's rectangle in its parent's client coordinates; empty for a
// skinned window.
RECT ChildRectInParentClient(HWND window);
void InvalidateVisibleChildren(HWND window);
