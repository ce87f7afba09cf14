#pragma once

// What the back buffer needs of the frame painters beyond the skin object's
// operations.

#include <string>

class GdipGraphics;
struct WindowSkinRecord;

// Clips graphics to the window's rounded client shape, as the background
// painter leaves it for what is drawn after it.
void ClipToWindowShape(GdipGraphics& graphics, int width, int height);
// What the background, gloss and outline of a window of this size are painted
// from besides the picture: equal texts and pictures give equal pixels.
std::string FramePaintSource(const WindowSkinRecord& record, int width, int height);
// The encoded picture the window shows.
const std::string& FramePicture(const WindowSkinRecord& record);
