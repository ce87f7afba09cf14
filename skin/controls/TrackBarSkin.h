#pragma once

// The skin of track bars ("msctls_trackbar32"), painted whole by the skin
// over the background behind them: an optional soft ground, the channel, the
// part of it left of (above) the thumb in the skin colour, the selection
// range, and the thumb as a small dot that grows into a ball while the mouse
// is over the track bar. The system's own painting is never called.

#include <windows.h>

// Registers and subclasses the track bars among the direct children of
// parent in the track-bar list of the skinned window at index; track bars
// registered there already are left alone. Nothing happens while control
// skinning is off.
void InstallTrackBarSkins(int index, HWND parent);

LRESULT CALLBACK TrackBarSkinProc(HWND trackBar, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the track bar at position of the window at index on its window DC,
// or on dc (client coordinates) when one is given.
void PaintTrackBar(int index, int position, HDC dc = nullptr);

// The channel in the track's own axes, in window coordinates: left and right
// run along the track, top and bottom across it, whichever way the track bar
// lies and whichever axes the system reports a vertical channel in.
RECT TrackBarChannel(HWND trackBar, bool vertical);
