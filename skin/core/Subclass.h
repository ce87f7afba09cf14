#pragma once

// Subclassing of windows and controls by the skin. The procedure a window had
// is kept in a window property (other code in the process may read it), and
// every skin procedure passes messages on through it.
//
// The skin's procedure is put in the window's own character set, and
// messages are passed on in it: an ANSI procedure in front of a Unicode
// control would turn every character its code page cannot hold into "?" on
// the way in (typed, pasted or sent), and hand the control's own subclass
// procedures text in the form they do not expect.

#include <windows.h>

#include <string>

// Calls the procedure saved under key with the message; the window's default
// procedure when none is saved.
LRESULT CallSavedProc(HWND window, const char* key, UINT message, WPARAM wParam, LPARAM lParam);

// The window's procedure, read in its own character set (read in the other,
// Windows answers a handle that converts on the way, not the procedure).
WNDPROC WindowProcedure(HWND window);

// Puts procedure in place of the window's own, which is saved under key
// before the swap so that procedure can pass on from its first message.
// Answers the saved procedure. Answers null and changes nothing when the
// window already runs procedure or already has a procedure saved under key:
// saving the skin's own entry would make it call itself without end.
WNDPROC Subclass(HWND window, const char* key, WNDPROC procedure);

// The text a message such as WM_SETTEXT carries, as the skin's ANSI text,
// read in the window's character set; null is the empty text.
std::string TextArgument(HWND window, LPARAM text);

// The empty text in the window's character set.
LPARAM EmptyTextArgument(HWND window);
