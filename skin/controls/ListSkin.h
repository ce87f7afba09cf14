#pragma once

// The skin of list-type controls: list boxes, the list of a simple combo box,
// list views, tree views, IP address and date-and-time controls. A bordered
// control gets the edit boxes' ring (with its own outline alphas); with
// see-through controls the content is painted by the control itself over its
// background under the veil, off-screen, and copied in one go.

#include <windows.h>

#include <optional>

// Registers and subclasses the list-type children of parent (and the lists
// of its simple combo boxes) in the list-control list of the skinned window
// at index; controls registered there already are left alone. Nothing
// happens while control skinning is off.
void InstallListSkins(int index, HWND parent);

LRESULT CALLBACK ListSkinProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the ring of the control at position of the window at index;
// absent states are taken from its record. Frameless controls and the list
// of a simple combo box have no ring.
void PaintListFrame(int index, int position, std::optional<bool> hot = std::nullopt,
                    std::optional<bool> focus = std::nullopt);

// The client area and scroll bars, centred in the window (window coordinates).
RECT InnerRect(HWND window);
// Whether the window has a border of any kind.
bool HasFrame(HWND window);
