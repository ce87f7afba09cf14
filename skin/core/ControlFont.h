#pragma once

// The font a control draws its text with, as the skin's GDI+ painters name
// it: every control installer records it with the control.

#include <windows.h>

#include <string>

struct ControlFont {
    std::string name; // family, GBK; empty when GDI+ cannot use the font
    int size = 0;     // em size, truncated
    int style = 0;    // GDI+ style bits
};

// The control's own font (WM_GETFONT), or the font its DC starts with when it
// has none. The font handle stays the control's.
ControlFont ReadControlFont(HWND control);
