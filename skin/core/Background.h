#pragma once

// What lies behind a control: the skinned window's back buffer or a host
// window's painted background, tinted by the panel the control lies in, and
// that background under the skin's white veil.
//
// Areas are in the control's window coordinates.

#include <windows.h>

#include <optional>

struct PanelSkinRecord;

// Finds where a control's background comes from. 1: the control is a skinned
// window or lies on one (index set). 0: a host window was met first (host
// set), or a skinned panel (index and panel set), or nothing (untouched).
// Hosts are only looked for when honourHosts is set.
int LocateSkinHost(HWND control, int& index, int& panel, HWND& host, bool honourHosts);

enum class TintShape { Plain, GroupBox };

// The source of a control's background and the tint laid over it.
struct BackgroundSource {
    HDC dc = nullptr; // back buffer or host background; may be null for a host
    POINT origin{};   // the control's window top-left in dc
    const PanelSkinRecord* tint = nullptr; // panel whose tint is laid over, if any
    TintShape shape = TintShape::Plain;
};
// Nothing when the control belongs to no skinned window and no host.
std::optional<BackgroundSource> FindBackgroundSource(HWND control);

// A new registered memory DC holding area's background, tinted. Null when the
// control belongs to no skinned window (or no DC can be made).
HDC CaptureBackground(HWND control, const RECT& area);

// White at the veil's alpha laid over a width x height memory canvas.
void LayVeil(HDC canvas, int width, int height);
// The ground of a control's face over a width x height memory canvas: the
// veil with see-through controls, else opaque white.
void LayControlGround(HDC canvas, int width, int height);

// The control's client-area background under the skin's white veil, as a
// new bitmap the caller owns; null when the control is not on a skin.
HBITMAP MakeVeiledBackground(HWND control);
// The same as a new registered memory DC.
HDC MakeVeiledCanvas(HWND window);
// A copy of a registered DC's top-left w x h as a new bitmap; the DC is
// released.
HBITMAP DcToBitmap(HDC dc, int width, int height);
