#pragma once

// The skin of header controls ("SysHeader32"): those that are direct children
// of a skinned window and the column headers inside list views. The skin
// paints the whole header over the background behind it: per column the
// veil, a gradient in the skin colour, the hot and pressed looks, a soft
// separator, the column's image-list icon and its text; right of the last
// column the same ground without a column.

#include <windows.h>

// Registers and subclasses the "SysHeader32" children of parent and the
// header of each of its "SysListView32" children in the header list of the
// skinned window at index; headers registered there already are left alone.
// Nothing happens while control skinning is off.
void InstallHeaderSkins(int index, HWND parent);

LRESULT CALLBACK HeaderSkinProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the header at position of the window at index on dc (client
// coordinates), or on the header's own DC when none is given.
void PaintHeader(int index, int position, HDC dc = nullptr);

// The 1-based column under the mouse position of a mouse message's lParam, 0
// when none: the 5 pixels on each side of a divider belong to no column.
int HeaderHitTest(HWND header, LPARAM lParam);
