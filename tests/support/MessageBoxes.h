#pragma once

// Real message boxes read and closed from inside their own modal loop, and
// the real clipboard read back, for tests that drive a window end to end.

#include "tests/support/TestWindow.h"

#include <windows.h>

#include <functional>
#include <string>

struct ShownMessageBox {
    bool shown = false;
    HWND owner = nullptr;
    std::string caption;
    std::string texts;      // the box's child window texts, each followed by "|"
    std::string whileShown; // what the probe answered while the box was up
};

namespace message_boxes_detail {

inline ShownMessageBox* watched = nullptr;
inline std::function<std::string()> probe;

inline BOOL CALLBACK CollectTexts(HWND child, LPARAM texts) {
    *reinterpret_cast<std::string*>(texts) += TextOf(child) + "|";
    return TRUE;
}

inline BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Runs inside the box's own message loop.
inline void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box || !watched || watched->shown)
        return;
    watched->shown = true;
    watched->owner = GetWindow(box, GW_OWNER);
    watched->caption = TextOf(box);
    EnumChildWindows(box, CollectTexts, reinterpret_cast<LPARAM>(&watched->texts));
    if (probe)
        watched->whileShown = probe();
    SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

} // namespace message_boxes_detail

// Runs action, which shows a message box on this thread, and closes the box
// with its OK button; probe, when given, is asked while the box is up.
inline ShownMessageBox CloseMessageBoxShownBy(const std::function<void()>& action,
                                              std::function<std::string()> probe = {}) {
    namespace d = message_boxes_detail;
    ShownMessageBox box;
    d::watched = &box;
    d::probe = std::move(probe);
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, d::CloseWhenShown);
    action();
    KillTimer(nullptr, timer);
    d::watched = nullptr;
    d::probe = nullptr;
    return box;
}

// The clipboard's CF_TEXT; empty when there is none.
inline std::string ClipboardText() {
    std::string text;
    // Wine's clipboard manager may still hold the clipboard for a moment.
    bool open = false;
    for (int attempt = 0; attempt < 50 && !(open = OpenClipboard(nullptr)); ++attempt)
        Sleep(10);
    if (open) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
                text = bytes;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}
