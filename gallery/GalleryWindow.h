#pragma once

// The gallery: one skinned window holding every control kind the skin
// handles, so that the whole engine can be seen at once.

#include <windows.h>

class SkinEngine;

// Sets the skin up as the program does (built-in picture, see-through
// controls under a veil of 100), creates the gallery window with its
// controls, skins it and shows it with showCommand. Null when the window
// cannot be made. Destroying the window ends nothing else.
HWND CreateGalleryWindow(SkinEngine& engine, HINSTANCE instance, int showCommand);
