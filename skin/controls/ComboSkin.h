#pragma once

// The skin of a skinned window's "ComboBox" children, painted whole by the
// skin: a translucent face with an outline, the drop button with its arrow
// and, for drop-down lists, the selected text. Child windows of the combo box
// (its edit field, the list of a simple combo box) are left as holes and
// paint themselves; the edit field gets the edit skin.

#include <windows.h>

#include <optional>

// The edit boxes, then the combo boxes among the direct children of parent,
// into the lists of the skinned window at index. Controls registered there
// already are left alone. Nothing happens while control skinning is off.
void InstallEditAndComboSkins(int index, HWND parent);
// The combo boxes alone (and their edit fields).
void InstallComboSkins(int index, HWND parent);

LRESULT CALLBACK ComboSkinProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the combo box at position of the window at index on its window DC.
// An absent focus is taken from its record.
void PaintComboBox(int index, int position, bool hot, std::optional<bool> focus = std::nullopt);

// The drop button's rectangle in window coordinates for a combo box of
// style and window size; empty for a simple combo box, which has none.
RECT DropButtonRect(LONG_PTR style, SIZE window);
