#pragma once

// The skin of progress bars ("msctls_progress32"), painted whole by the skin
// over the background behind them: a soft rounded ground and, for the part
// of the range reached, a bar shaded into the skin colour. The system's own
// painting is never called.

#include <windows.h>

// Registers and subclasses the progress bars among the direct children of
// parent in the progress-bar list of the skinned window at index; progress
// bars registered there already are left alone. Nothing happens while
// control skinning is off.
void InstallProgressSkins(int index, HWND parent);

LRESULT CALLBACK ProgressSkinProc(HWND progress, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the progress bar at position of the window at index on its window
// DC, or on dc (client coordinates) when one is given.
void PaintProgressBar(int index, int position, HDC dc = nullptr);

// The bar's length along a side of extent pixels for pos in the range low to
// high, truncated: the part of the range reached, measured from low. 0 for
// an empty range or a position at or before low, extent at or past high.
int ProgressBarLength(int extent, int low, int high, int pos);
