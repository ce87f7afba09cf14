#pragma once

// Windows made by a test and destroyed with it.

#include <windows.h>

#include <commctrl.h>

#include <string>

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

// A window's text, GBK.
inline std::string TextOf(HWND window) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline BOOL CALLBACK CountIfTooltip(HWND window, LPARAM found) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
        ++*reinterpret_cast<int*>(found);
    return TRUE;
}
// Tooltip windows of this thread: they are owned by no window, so nothing
// but their maker destroys them.
inline int CountTooltips() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountIfTooltip, reinterpret_cast<LPARAM>(&count));
    return count;
}

// What a tooltip holds for one tool of an owner: its rectangle and text.
struct ToolState {
    RECT rect{};
    std::string text;
};
inline ToolState ReadTool(HWND tooltip, HWND owner, UINT_PTR id) {
    char text[80] = {};
    TTTOOLINFOA info{TTTOOLINFOA_V1_SIZE};
    info.hwnd = owner;
    info.uId = id;
    info.lpszText = text;
    SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
    info.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return {info.rect, text};
}
