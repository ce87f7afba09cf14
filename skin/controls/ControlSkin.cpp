/*
 * Lets a control draw itself off screen through its earlier procedure, and copies a finished face
 * to the window or a given DC.
 */
#include "skin/controls/ControlSkin.h"

RegisteredDc LetControlPaintAside(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    RegisteredDc scratch(CreateRegisteredCanvas(Width(client), Height(client)));
    if (scratch.get())
        PassOnToControl(control, WM_PAINT, reinterpret_cast<WPARAM>(scratch.get()), 0);
    return scratch;
}

SIZE WindowSize(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return {Width(outer), Height(outer)};
}

void CopyWholeWindowFace(HWND control, HDC face, SIZE size, HDC given) {
    if (given) {
        const RECT client = ClientRectInWindow(control);
        // The given DC starts at the client area: with that at (2, 2), the face is placed at (-2,
        // -2).
        BitBlt(given, -client.left, -client.top, size.cx, size.cy, face, 0, 0, SRCCOPY);
        return;
    }
    const ScopedDc window(control, ScopedDc::WholeWindow);
    BitBlt(window.get(), 0, 0, size.cx, size.cy, face, 0, 0, SRCCOPY);
}
