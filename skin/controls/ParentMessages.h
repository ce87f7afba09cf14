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
