#pragma once

// Windows made by a test and destroyed with it.

#include <windows.h>

// A hidden window; top-level (a pop-up) when it has no parent.
class TestWindow {
public:
    TestWindow(HWND parent, int x, int y, int width, int height, DWORD style = 0,
               const char* className = "STATIC")
        : hwnd(CreateWindowExA(0, className, "", style | (parent ? WS_CHILD : WS_POPUP), x, y,
                               width, height, parent, nullptr, GetModuleHandleA(nullptr),
                               nullptr)) {}
    ~TestWindow() { DestroyWindow(hwnd); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    operator HWND() const { return hwnd; }

    const HWND hwnd;
};
