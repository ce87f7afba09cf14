#pragma once

// The hover tracker that all control skins of a skinned window share: the
// control under the mouse and the one last painted hot, so that a control is
// painted hot once when the mouse arrives, not on every move over it.

#include "skin/core/WindowRecord.h"

// A mouse move over control, at position id of its family's list: asks for
// the WM_MOUSELEAVE that ends the hover and notes the control under the
// mouse. True when it is to be painted hot now, which is then noted as done.
// Controls are told apart by family, position and parent: an edit box of the
// window and the edit field of a combo box may share a position.
bool HoverOver(WindowSkinRecord& record, HWND control, HoverKind kind, int id);

// The control's hot look is gone (the mouse left it, or a click repainted
// it): the next move over it paints hot again. Another control painted hot
// since stays noted, whichever order leave and move messages come in.
void ForgetHotPaint(WindowSkinRecord& record, HWND control, HoverKind kind, int id);
