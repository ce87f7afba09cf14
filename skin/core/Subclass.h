#pragma once

// Subclassing of windows and controls by the skin. The procedure a window had
// is kept in a window property (other code in the process may read it), and
// every skin procedure passes messages on through it.

#include <windows.h>

// Calls the procedure saved under key with the message; DefWindowProcA when
// none is saved.
LRESULT CallSavedProc(HWND window, const char* key, UINT message, WPARAM wParam, LPARAM lParam);

// Puts procedure in place of the window's own, which is saved under key
// before the swap so that procedure can pass on from its first message.
// Answers the saved procedure. Answers null and changes nothing when the
// window already runs procedure or already has a procedure saved under key:
// saving the skin's own entry would make it call itself without end.
WNDPROC Subclass(HWND window, const char* key, WNDPROC procedure);
