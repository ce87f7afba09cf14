#pragma once

// The skin of child controls that no class skin covers (calendars, tabs,
// toolbars, status bars, rich edits, anything else), handed to the skin one
// by one. The control paints itself as usual; what it painted is then laid
// over the background behind it, its pixels of the record's key colour left
// out, so the skin's picture shows where the control paints that colour.

#include <windows.h>

// Registers control in the child-control list of the skinned window at index
// with its key colour and subclasses it. False, with nothing changed, when
// that window does not exist or the control is registered or subclassed as a
// child control already.
bool RegisterChildControl(int index, HWND control, COLORREF colourKey);

LRESULT CALLBACK ChildControlSkinProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
