#pragma once

// The faces of skinned push buttons and picture buttons, and the owner-draw
// requests that reach them. Each face is composed on a capture of what lies
// behind the button and reaches the target DC in one BitBlt, so a repaint
// never shows its layers one by one. The target DC stays the caller's.
//
// A painter finds its button's record through the button's "Hw_FuID" and
// "Hw_lbID"; a button without one, or not on a skin, is not painted.

#include <windows.h>

// Paints the face of an owner-drawn button of the skinned window at index,
// by the kind of its record; other items and unknown buttons are left alone.
void DispatchOwnerDraw(int index, const DRAWITEMSTRUCT& item);
// state: owner-draw bits (ODS_SELECTED, ODS_DISABLED, ODS_FOCUS, ODS_HOTLIGHT).
void PaintPushButtonFace(HWND button, HDC target, UINT state, const RECT& item);
void PaintPictureButtonFace(HWND button, HDC target, UINT state, const RECT& item);
void PaintStatePictureButtonFace(HWND button, HDC target, UINT state, const RECT& item);
