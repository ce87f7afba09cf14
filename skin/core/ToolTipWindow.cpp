/*
 * Drives a tooltip control by messages. The tool calls go through Send, which names a tool by
 * owner and id, while colours and width are sent directly. Create must come first, since it sets
 * the control and the owner that the later calls use.
 */
#include "skin/core/ToolTipWindow.h"

#include <commctrl.h>

#include <string>

HWND ToolTipWindow::Create(HWND owner, std::optional<bool> balloon) {
    // The tooltip is owned by no window, so nothing else would destroy the old one.
    if (tooltip_ && IsWindow(tooltip_))
        DestroyWindow(tooltip_);
    owner_ = owner;
    const DWORD style = TTS_ALWAYSTIP | (balloon.value_or(false) ? TTS_BALLOON : 0);
    tooltip_ =
        CreateWindowExA(0, TOOLTIPS_CLASSA, "", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    return tooltip_;
}

void ToolTipWindow::AddTool(const RECT& rect, std::string_view text, UINT_PTR id) {
    // The record needs a writable, null-terminated string, which a string_view does not promise.
    std::string copy(text);
    Send(TTM_ADDTOOLA, id, rect, copy.data());
}

void ToolTipWindow::AddCallbackTool(const RECT& rect, UINT_PTR id) {
    // A marker value, not a string: Send passes it on unread.
    Send(TTM_ADDTOOLA, id, rect, LPSTR_TEXTCALLBACKA);
}

void ToolTipWindow::SetTipBackColor(COLORREF color) {
    SendMessageA(tooltip_, TTM_SETTIPBKCOLOR, color, 0);
}

void ToolTipWindow::SetTipTextColor(COLORREF color) {
    SendMessageA(tooltip_, TTM_SETTIPTEXTCOLOR, color, 0);
}

void ToolTipWindow::SetMaxWidth(int width) {
    SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, width);
}

void ToolTipWindow::DeleteTool(UINT_PTR id) {
    // Owner and id are enough to find the tool, so the rectangle and text stay empty.
    Send(TTM_DELTOOLA, id, {}, nullptr);
}

void ToolTipWindow::MoveTool(UINT_PTR id, const RECT& rect) {
    Send(TTM_NEWTOOLRECTA, id, rect, nullptr);
}

void ToolTipWindow::SetToolText(UINT_PTR id, std::string_view text) {
    std::string copy(text);
    Send(TTM_UPDATETIPTEXTA, id, {}, copy.data());
}

void ToolTipWindow::Send(UINT message, UINT_PTR id, const RECT& rect, LPSTR text) const {
    // The first (version 1) form of the record, which every comctl32 takes.
    TTTOOLINFOA info{TTTOOLINFOA_V1_SIZE};
    // Without TTF_IDISHWND the id is a plain number and the rectangle bounds the tool, so one
    // owner can have several.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = owner_;
    info.uId = id;
    info.rect = rect;
    info.hinst = nullptr;
    info.lpszText = text;
    SendMessageA(tooltip_, message, 0, reinterpret_cast<LPARAM>(&info));
}
