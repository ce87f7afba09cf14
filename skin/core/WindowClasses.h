#pragma once

// Tests of a window's class and style that decide how the skin treats it.

#include <windows.h>

#include <string>

std::string GetWindowClassName(HWND window);
bool IsOwnerDrawnListBox(HWND window);
bool IsAutoRadioButton(HWND window);
bool IsTransparentWindow(HWND window);
