#pragma once

// The title-button strip's place, as the frame procedure's fade timer needs
// it, and how the strip's buttons call the routines handed to the skin.

#include "skin/core/ControlRecords.h"

#include <windows.h>

// Whether a mouse position (client coordinates in lParam) lies in the strip
// or the two pixels left of it.
bool IsInTitleStrip(int index, LPARAM point);

// Calls a routine handed to the skin (help, main menu, an application's
// title button) with no arguments; 0 for none.
int CallRoutineAddress(SkinRoutine routine);
