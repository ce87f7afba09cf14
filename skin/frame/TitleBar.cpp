// The title bar's behaviour: where the buttons are, which one is under the
// mouse, what a click does, and moving and sizing from the caption and edges.

#include "skin/frame/TitleBar.h"

#include "skin/SkinEngine.h"
#include "skin/core/Geometry.h"

namespace {

// The close button's place is two pixels wider than its glyph.
constexpr int kCloseWidth = 40;
// Side of the square in each corner that sizes both ways, and the stretch the edge zones leave
// free at their ends.
constexpr int kCorner = 10;

// A sizing zone: its cursor and the SC_SIZE edge code.
struct SizingZone {
    LPCSTR cursor;
    WPARAM command;
};

// The first zone the point lies in, in the order edges then corners; null
// outside all of them. m is the thickness of the edges.
const SizingZone* ZoneAt(int x, int y, const RECT& client, int m) {
    // Static because the function returns pointers to them.
    static const SizingZone left{IDC_SIZEWE, SC_SIZE | WMSZ_LEFT};
    static const SizingZone right{IDC_SIZEWE, SC_SIZE | WMSZ_RIGHT};
    static const SizingZone top{IDC_SIZENS, SC_SIZE | WMSZ_TOP};
    static const SizingZone bottom{IDC_SIZENS, SC_SIZE | WMSZ_BOTTOM};
    static const SizingZone topLeft{IDC_SIZENWSE, SC_SIZE | WMSZ_TOPLEFT};
    static const SizingZone topRight{IDC_SIZENESW, SC_SIZE | WMSZ_TOPRIGHT};
    static const SizingZone bottomLeft{IDC_SIZENESW, SC_SIZE | WMSZ_BOTTOMLEFT};
    static const SizingZone bottomRight{IDC_SIZENWSE, SC_SIZE | WMSZ_BOTTOMRIGHT};
    const int r = client.right;
    const int b = client.bottom;
    // Strict comparisons keep edges and corners apart: in a client 300 high, rows 11 to 289 belong
    // to the sides, and rows up to 10 or from 290 on to the corners.
    const bool alongSide = kCorner < y && y < b - kCorner;
    const bool alongTop = kCorner < x && x < r - kCorner;
    if (x <= m && alongSide)
        return &left;
    if (x >= r - m && alongSide)
        return &right;
    if (alongTop && y <= m)
        return &top;
    if (alongTop && y >= b - m)
        return &bottom;
    // Corners reach 10 pixels whatever the edge thickness. With m at 4, (8, 8) is the top left
    // corner while (8, 50) lies in no zone.
    if (x <= kCorner && y <= kCorner)
        return &topLeft;
    if (x >= r - kCorner && y <= kCorner)
        return &topRight;
    if (x <= kCorner && y >= b - kCorner)
        return &bottomLeft;
    if (x >= r - kCorner && y >= b - kCorner)
        return &bottomRight;
    return nullptr;
}

void SetZoneCursor(const SizingZone& zone) {
    // A predefined system cursor is shared, so it is not destroyed after use.
    SetCursor(LoadCursorA(nullptr, zone.cursor));
}

} // namespace

// Wider than the button hit test: it includes the gaps between buttons, its own borders and two
// pixels to the left. The hover code uses it to decide whether the fade timer keeps running.
bool IsInTitleStrip(int index, LPARAM point) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return false;
    const int x = LowWord(point);
    const int y = HighWord(point);
    return record->strip.left - 2 <= x && x <= record->strip.left + record->strip.width && 0 <= y &&
           y <= record->strip.height;
}

// Anchors the strip to the client's right edge, then derives each button's rectangle and tooltip
// area from it. Hit tests read these rectangles, so this must run after a width change. The
// strip's width has to be set beforehand.
void SkinEngine::LayoutTitleButtons(int index) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return;
    if (record->hwnd) {
        RECT client{};
        GetClientRect(record->hwnd, &client);
        // With a client 500 wide and a strip of 120, the strip starts at 381 and the first button
        // at 383.
        record->strip.left = client.right - record->strip.width + 1;
        record->strip.height = kTitleStripHeight;
    }
    const float x0 = static_cast<float>(record->strip.left + 2);
    const float y0 = static_cast<float>(record->strip.top + 1);
    for (std::size_t i = 0; i < record->strip.buttons.size(); ++i) {
        TitleButton& button = record->strip.buttons[i];
        const float width = button.kind == TitleClose ? kCloseWidth : kTitleButtonWidth;
        button.rect = {x0 + kTitleButtonPitch * static_cast<float>(i), y0, width,
                       kTitleButtonHeight};
        // Tool ids equal the 1-based button numbers.
        const UINT_PTR tool = i + 1;
        const RECT place{static_cast<int>(button.rect.X), static_cast<int>(button.rect.Y),
                         static_cast<int>(button.rect.X + button.rect.Width),
                         static_cast<int>(button.rect.Y + button.rect.Height)};
        record->strip.tooltip.MoveTool(tool, place);
        record->strip.tooltip.SetToolText(tool, button.tip);
    }
}

// Returns the 1-based number of the button under a client point, or 0. The first test only
// discards points left of, above or below the strip; the rectangles settle the rest.
int SkinEngine::HitTestTitleButton(int index, int x, int y) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || x < record->strip.left || y < record->strip.top ||
        y > record->strip.top + record->strip.height)
        return 0;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    for (std::size_t i = 0; i < record->strip.buttons.size(); ++i) {
        const Gdiplus::RectF& r = record->strip.buttons[i].rect;
        // The border itself belongs to no button: a rectangle from 383 to 413 is hit at 384 to
        // 412.
        if (r.X < fx && fx < r.X + r.Width && r.Y < fy && fy < r.Y + r.Height)
            return static_cast<int>(i + 1);
    }
    return 0;
}

// Gives 0 when the strip has no such button, in which case a double-click on the caption performs
// nothing.
int SkinEngine::FindMaximizeButton(int index) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return 0;
    for (std::size_t i = 0; i < record->strip.buttons.size(); ++i)
        if (record->strip.buttons[i].kind == TitleMaximize)
            return static_cast<int>(i + 1);
    return 0;
}

int CallRoutineAddress(SkinRoutine routine) {
    // Through the routine's own typed pointer: no argument list is built by hand.
    return routine ? routine() : 0;
}

// Sending the message or calling the routine is the last step in each case, because either may
// destroy the window together with its record. A number out of range does nothing.
void SkinEngine::PerformTitleButton(int index, int button) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || button < 1 || button > static_cast<int>(record->strip.buttons.size()))
        return;
    const TitleButton& pressed = record->strip.buttons[button - 1];
    const auto call = [](SkinRoutine routine) { CallRoutineAddress(routine); };
    switch (pressed.kind) {
    case TitleClose:
        SendMessageA(record->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case TitleMaximize:
        // The state is set before the message is sent: WM_GETMINMAXINFO can arrive while it is
        // handled, and the limits given there depend on the maximised flag. The SC_RESTORE handler
        // does not clear that flag itself, so it is cleared here.
        record->buffer.repaintPending = true;
        record->minimized = false;
        if (record->maximized) {
            record->maximized = false;
            SendMessageA(record->hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        } else {
            record->maximized = true;
            SendMessageA(record->hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        }
        break;
    case TitleMinimize:
        record->minimized = true;
        SendMessageA(record->hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case TitleHelp:
        call(record->strip.helpRoutine);
        break;
    case TitleMainMenu:
        call(record->strip.menuRoutine);
        break;
    case TitleApplication:
        call(pressed.routine);
        break;
    }
}

// The messages sent here run the system's move or size loop and return only when it ends. The
// window may be gone by then, so nothing touches the record after a send.
void SkinEngine::BeginCaptionDragOrSize(int index, LPARAM point, const RECT& client) {
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record)
        return;
    const int x = LowWord(point);
    const int y = HighWord(point);
    // Presses on the title buttons are theirs.
    if (record->strip.left <= x && x <= record->strip.left + record->strip.width && 3 <= y &&
        y <= record->strip.height)
        return;
    if (!record->caption.shown)
        return;
    const bool inCaption = y <= record->caption.height;
    if (!record->sizingEnabled && inCaption) {
        SendMessageA(record->hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return;
    }
    // Zones come before the caption, so a sizable window can be sized from its top edge. With a
    // margin of 4, a press at (200, 3) sizes and one at (200, 8) moves.
    if (const SizingZone* zone = ZoneAt(x, y, client, frameMargin)) {
        // Set before the loop starts, since paints arrive while it runs.
        record->buffer.repaintPending = true;
        SetZoneCursor(*zone);
        SendMessageA(record->hwnd, WM_SYSCOMMAND, zone->command, 0);
        return;
    }
    if (inCaption)
        SendMessageA(record->hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// Uses the same zones as a press does, so the cursor announces what a press would do. Outside them
// the cursor is left alone.
void SkinEngine::SetSizingCursor(int index, LPARAM point, const RECT& client) {
    const WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || !record->sizingEnabled)
        return;
    if (const SizingZone* zone = ZoneAt(LowWord(point), HighWord(point), client, frameMargin))
        SetZoneCursor(*zone);
}
