#pragma once

// The title-button strip's place, as the frame procedure's fade timer needs
// it, and how the strip's buttons call the routines handed to the skin.

#include "skin/core/ControlRecords.h"

#include <windows.h>

// The strip's design: the built-in glyphs are kTitleButtonWidth (the close
// glyph kCloseGlyphWidth) by kTitleButtonHeight, one pixel apart, with a
// margin of three after the last.
inline constexpr int kTitleStripHeight = 22;
inline constexpr int kTitleButtonWidth = 26;
inline constexpr int kCloseGlyphWidth = 38;
inline constexpr int kTitleButtonHeight = 18;
inline constexpr int kTitleButtonGap = 1;
inline constexpr int kTitleStripEndMargin = 3;
inline constexpr int kTitleButtonPitch = kTitleButtonWidth + kTitleButtonGap;

// Whether a mouse position (client coordinates in lParam) lies in the strip
// or the two pixels left of it.
bool IsInTitleStrip(int index, LPARAM point);

// Calls a routine handed to the skin (help, main menu, an application's
// title button) with no arguments; 0 for none.
int CallRoutineAddress(SkinRoutine routine);
