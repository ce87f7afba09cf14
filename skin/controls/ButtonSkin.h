#pragma once

// The skin of a skinned window's "BUTTON" children: push buttons get the
// glassy face (ButtonFaces), check boxes and auto radio buttons are painted
// here; each keeps its own style and behaviour, and the skin paints over
// whatever the system draws. One subclass procedure serves them all;
// it keeps the caption, focus and hover state their painters need, and
// destroys a button's tooltip with the button.

#include <windows.h>

struct ButtonRecord;

// Register and subclass the qualifying direct children of parent in the
// button list of the skinned window at index; buttons already registered
// there are left alone. Nothing happens while control skinning is off.
void InstallPushButtonSkins(int index, HWND parent);
void InstallCheckRadioSkins(int index, HWND parent);

// Registers and subclasses one button in the button list of the skinned
// window at index, as a push button without a caption; null (and nothing
// changed) when it is registered already or cannot be subclassed.
ButtonRecord* RegisterButton(int index, HWND button);

LRESULT CALLBACK ButtonSkinProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// Paints a skinned button now, on its own DC, by the kind of its record.
// state: owner-draw bits; ODS_HOTLIGHT is added when hot, ODS_DISABLED
// whenever the button is disabled.
void PaintButtonState(HWND button, UINT state, bool hot);
// The painters of radio buttons and check boxes: box, check state
// (BM_GETCHECK) and caption over the background, in one copy to the button.
void PaintRadioButton(HWND button, UINT state);
void PaintCheckBox(HWND button, UINT state);

// Position of the button's record in the button list of the window at index,
// 0 when there is none.
int FindButtonRecord(int index, HWND button);

// Tests of the button type (the low four style bits). Push buttons:
// BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_USERBUTTON. Check boxes: types 2, 3,
// 10 and 11 (BS_OWNERDRAW, which neither installer takes).
bool IsPushButtonStyle(LONG_PTR style);
bool IsCheckBoxStyle(LONG_PTR style);
