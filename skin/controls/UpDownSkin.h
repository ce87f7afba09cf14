#pragma once

// The skin of up-down controls ("msctls_updown32"), painted whole by the skin
// over the background behind them: two rounded halves with their arrows, the
// half under the mouse lit in the skin colour and the pressed half shaded the
// other way round. The system's own painting is never called.

#include <windows.h>

#include <optional>

// Registers and subclasses the up-down controls among the direct children of
// parent in the up-down list of the skinned window at index; controls
// registered there already are left alone. Nothing happens while control
// skinning is off.
void InstallUpDownSkins(int index, HWND parent);

LRESULT CALLBACK UpDownSkinProc(HWND upDown, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the up-down control at position of the window at index on its
// window DC, or on dc (client coordinates) when one is given. While it is hot
// or pressed one half is lit: the half of point (client coordinates, as a
// mouse message's lParam) when given, else the pressed half while pressed,
// else the half last found under the mouse. Absent states come from the
// record.
void PaintUpDown(int index, int position, std::optional<bool> hot = std::nullopt,
                 std::optional<bool> pressed = std::nullopt,
                 std::optional<LPARAM> point = std::nullopt, HDC dc = nullptr);

// The half of the control at position of the window at index that point
// (client coordinates, signed halves of a mouse message's lParam) falls in: 0
// the upper or left half, 1 the lower or right one, past the middle line.
int UpDownHitPart(int index, int position, LPARAM point);
