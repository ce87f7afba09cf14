#pragma once

// The control skins as a whole: the one installer sequence that skinning a
// window and skinning a panel both run.

#include <windows.h>

// Runs every control skin's installer, in the fixed order of the control
// kinds, over the direct children of parent; the records go into the lists
// of the skinned window at index. Nothing happens while control skinning is
// switched off or when index names no skinned window.
void InstallControlSkins(int index, HWND parent);
