#pragma once

// One standard tooltip control for one owner window. The object only wraps
// the tooltip messages (ANSI forms, GBK text); copies name the same tooltip,
// which outlives the object and goes with the process.

#include <windows.h>

#include <optional>
#include <string_view>

class ToolTipWindow {
public:
    // Makes the tooltip for owner (always-tip style, balloon when asked) and
    // answers its handle, null when it could not be made. A tooltip this
    // object made before is destroyed.
    HWND Create(HWND owner, std::optional<bool> balloon = std::nullopt);
    // Tools are known by id within the owner; rectangles are in the owner's
    // client coordinates. Every tool subclasses the owner to see its mouse.
    void AddTool(const RECT& rect, std::string_view text, UINT_PTR id);
    // The tooltip asks the owner for the text with TTN_GETDISPINFO.
    void AddCallbackTool(const RECT& rect, UINT_PTR id);
    void SetTipBackColor(COLORREF color);
    void SetTipTextColor(COLORREF color);
    void SetMaxWidth(int width);
    void DeleteTool(UINT_PTR id);
    void MoveTool(UINT_PTR id, const RECT& rect);
    void SetToolText(UINT_PTR id, std::string_view text);
    HWND GetHandle() const { return tooltip_; }

private:
    void Send(UINT message, UINT_PTR id, const RECT& rect, LPSTR text) const;

    HWND tooltip_ = nullptr;
    HWND owner_ = nullptr;
};
