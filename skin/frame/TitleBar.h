#pragma once

// The title-button strip's place, as the frame procedure's fade timer needs it.

#include <windows.h>

// Whether a mouse position (client coordinates in lParam) lies in the strip
// or the two pixels left of it.
bool IsInTitleStrip(int index, LPARAM point);
