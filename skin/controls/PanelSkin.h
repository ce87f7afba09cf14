#pragma once

// The skin of a panel: a container window (group box, frame, any child that
// holds controls) inside a skinned window, painted over the background behind
// it, optionally tinted and outlined, whose own controls are skinned as the
// window's are and get the same see-through brushes from it.

#include <windows.h>

// Registers the panel with the skinned window it lies in, skins the controls
// inside it and subclasses it. Nothing happens when it lies in no skinned
// window or is registered already.
void InstallPanelSkin(HWND panel, int tintChildren, COLORREF fillColor, BYTE fillAlpha,
                      int groupBoxShape);

LRESULT CALLBACK PanelSkinProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// The full paint: the background behind the panel, its tint and outline (or
// a group box's outline and caption), into dc or, without one, onto the panel
// around its children.
void PaintPanel(int index, int position, HDC dc);
// The same onto the panel around its opaque children; see-through children
// are asked to repaint over it.
void PaintPanelUpdate(int index, int position, HWND panel);
// A group box's rounded double outline and caption, over dc.
void PaintGroupBox(int index, int position, HDC dc);
// Puts back into dc, at area (the panel's client coordinates), what lies
// behind the panel there, tinted as the panel's capture is.
void RestoreBackground(HWND panel, HDC dc, const RECT& area);
// Stretches the panel's docked windows across its client area.
void LayoutDockedWindows(int index, int position);

// A "Button" of type BS_GROUPBOX (radio buttons and three-state boxes share
// the style bit a plain bit test would take).
bool IsGroupBoxStyle(HWND window);
// The nearest ancestor marked as a host of skin backgrounds; null if none.
HWND FindHostAncestor(HWND window);
// Asks every WS_EX_TRANSPARENT direct child to repaint, without erasing.
void InvalidateTransparentChildren(HWND window);
