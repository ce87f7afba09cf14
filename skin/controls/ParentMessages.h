#pragma once

// What a skinned window and a skinned panel both do for the controls on
// them: see-through colour brushes, the faces of owner-drawn buttons, and
// repaints after the notifications that change a see-through control's
// content.

#include <windows.h>

#include <optional>

// Handles a message to parent that concerns one of its controls. Answers
// the result when the message is answered here; nothing when it is to be
// passed on (also after a repaint was asked for).
std::optional<LRESULT> HandleParentMessage(HWND parent, UINT message, WPARAM wParam,
                                           LPARAM lParam);

// Deletes the brushes and bitmaps handed to controls that no longer exist
// (a window's controls are gone before the window's own end).
void ReleaseDeadControlBrushes();

// A pattern brush of the control's background under the veil, for a
// WM_CTLCOLOR* answer: text in the control's colour, transparent. The brush
// handed to the control before serves again while the background it was cut
// from is the same; otherwise it and its bitmap are replaced (and deleted).
// Both are also named by the control's "Kj_dxjb" and "Kj_wtjb" properties.
LRESULT HandOutVeiledBrush(HDC dc, HWND control);
// Deletes the brush and bitmap last handed to control, once; no-op if none.
void ReleaseControlBrush(HWND control);
// Releases what was handed to parent and every control inside it: called as
// a container goes, while its controls are still there to be recognised.
void ReleaseBrushesWithin(HWND parent);

// A see-through edit box, list box or combo box repaints its background when
// its content scrolls, changes or is chosen (the notification code of a
// WM_COMMAND from control).
void RepaintAfterNotification(WORD code, HWND control);
