/*
 * Reads a window's class name and style bits afresh at each call and tests them.
 */
#include "skin/core/WindowClasses.h"

#include <algorithm>

std::string GetWindowClassName(HWND window) {
    char name[256] = {};
    const int length = GetClassNameA(window, name, 255);
    // A failed call gives length 0, hence an empty name.
    return std::string(name, std::max(length, 0));
}

bool IsOwnerDrawnListBox(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    return GetWindowClassName(window) == "ListBox" &&
           (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool IsAutoRadioButton(HWND window) {
    // Button types are numbers, not flags, so the whole field is compared.
    return (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

bool IsTransparentWindow(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}
