#pragma once

// The skin of a skinned window's "Edit" children and of the edit fields of
// skinned combo boxes: the skin paints the ring around the text area (a
// translucent white band with a state outline) and, with see-through
// controls, the veiled background under the text. The text itself and the
// scroll bars stay the system's.

#include <windows.h>

#include "skin/controls/ControlRing.h"

#include <optional>

class GdipGraphics;

// Registers and subclasses the direct "Edit" children of parent in the edit
// list of the skinned window at index; edit boxes registered there already
// are left alone. Nothing happens while control skinning is off.
void InstallEditSkins(int index, HWND parent);
// Registers and subclasses one edit box. False (and nothing changed) when it
// is registered already or cannot be subclassed.
bool RegisterEditBox(int index, HWND edit);
// Position of the edit box's record in the edit list of the window at index,
// 0 when there is none.
int FindEditRecord(int index, HWND edit);

LRESULT CALLBACK EditSkinProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the ring on the edit box's window DC. An absent focus or hot state
// is taken from the edit box's record.
void PaintEditFrame(HWND edit, std::optional<bool> focus = std::nullopt,
                    std::optional<bool> hot = std::nullopt);
// The outline of the ring in window coordinates: hot, 2 pixels of the skin
// colour inset by 1; focused, 1 pixel of the skin colour; otherwise 1 pixel
// of faint black. Nothing for an edit box on no skinned window.
void StrokeEditBorder(HWND edit, std::optional<bool> focus, std::optional<bool> hot,
                      GdipGraphics& graphics);
// The client area's background under the veil: at (0, 0) of dc, or at the
// client area's place on the edit box's window DC.
void PaintEditBackground(HWND edit, HDC dc, bool toGivenDc);

// The edit box's ring outline.
inline constexpr RingOutline kEditOutline{80, 180};
