#pragma once

// What the back buffer needs of the frame painters beyond the skin object's
// operations.

#include "skin/core/GdiHandles.h"
#include "skin/core/Settings.h"

#include <windows.h>

#include <string>

class GdipGraphics;
struct WindowSkinRecord;

// What a window's background, gloss and outline are painted from, copied out
// of its record and the settings: painting from it needs neither, so it can
// be done away from the window's thread.
struct FrameLook {
    int width = 0;
    int height = 0;
    bool hasCaption = false; // with the outline
    bool captionGloss = false;
    int captionHeight = 0;
    PictureMode mode = PictureMode::FadedTopLeft;
    COLORREF fill = 0;
    std::string picture; // encoded; empty = none
    // A stretched picture drawn at a glance, while a live resize runs: it is
    // drawn properly once the resize ends.
    bool draft = false;
};
FrameLook LookOf(const WindowSkinRecord& record, int width, int height);
// The background colour, picture and gloss, clipped to the rounded shape
// (the clip is left set for what follows), and to within when given. Given
// the pixels of the 32-bit top-down canvas graphics draws on, the colours are
// written into them directly.
void PaintFrameBackground(GdipGraphics& graphics, const FrameLook& look, HRGN within = nullptr,
                          DWORD* pixels = nullptr);
void PaintFrameOutline(GdipGraphics& graphics, int width, int height);
// A layer painted earlier, and the size it was painted at.
struct SizedLayer {
    HDC dc = nullptr;
    SIZE size{};
};
// A new canvas with the background and, for a window with a caption, the
// outline; an empty one when no canvas can be made. Given a layer of the same
// look at another size, the part of it that no edge reaches is copied and
// only the rest is painted, where the picture's place does not depend on the
// size: a step of a live resize paints two thin strips.
MemoryCanvas PaintFrameLayer(const FrameLook& look, const SizedLayer& earlier = {});

// The window's rounded client shape, as its window region (the caller owns it).
HRGN CreateWindowShapeRegion(int width, int height);
// Clips graphics to the window's rounded client shape, as the background
// painter leaves it for what is drawn after it.
void ClipToWindowShape(GdipGraphics& graphics, int width, int height);
// What the background, gloss and outline of a window of this size are painted
// from besides the picture: equal texts and pictures give equal pixels.
std::string FramePaintSource(const WindowSkinRecord& record, int width, int height);
// Whether two such texts differ only in the size.
bool SameLookAtAnotherSize(const std::string& source, const std::string& other);
// The encoded picture the window shows.
const std::string& FramePicture(const WindowSkinRecord& record);
