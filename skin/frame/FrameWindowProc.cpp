// The window procedure of every skinned top-level window: it keeps the record
// in step with the window, paints from the back buffer, animates the title
// buttons, turns caption presses into moves, sizes and button actions, and
// serves the controls on the window. Every message is passed on unless a
// handler answers it itself.

#include "skin/frame/FrameWindowProc.h"

#include "skin/SkinEngine.h"
#include "skin/controls/ParentMessages.h"
#include "skin/core/Geometry.h"
#include "skin/core/Subclass.h"
#include "skin/frame/BackBuffer.h"
#include "skin/frame/TitleBar.h"

#include <shlwapi.h>

#include <type_traits>
#include <utility>

namespace {

constexpr UINT kFadePeriod = 20; // ms
constexpr int kFadeSteps = 8;
constexpr int kAlphaPerStep = 30;

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSavedProc(window, PropKey::Hw_hProc, message, wParam, lParam);
}

// The fade timer's id is the window handle's value.
UINT_PTR FadeTimer(HWND window) {
    return reinterpret_cast<UINT_PTR>(window);
}

RECT ClientRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
}

// The work area of the window's monitor (the screen less the taskbar,
// wherever the taskbar sits, or the whole screen when there is none).
RECT WorkArea(HWND window) {
    MONITORINFO monitor{sizeof monitor};
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return monitor.rcWork;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The whole of the window's monitor, which need not be the primary one.
RECT MonitorArea(HWND window) {
    MONITORINFO monitor{sizeof monitor};
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return monitor.rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool BackBufferFitsClient(const WindowSkinRecord& record) {
    BITMAP buffer{};
    if (!record.buffer.canvas.bitmap() ||
        !GetObjectA(record.buffer.canvas.bitmap(), sizeof buffer, &buffer))
        return false;
    const RECT client = ClientRect(record.hwnd);
    return buffer.bmWidth == client.right && buffer.bmHeight == client.bottom;
}

bool FadeEnded(const TitleButtonFade& fade) {
    return fade.button == 0 || fade.step >= kFadeSteps;
}

// A size change needs a new back buffer, also at the first WM_SIZE the
// skin sees when the buffer has another size (a pop-up's first WM_SIZE comes
// before the skin is installed).
void OnSize(SkinEngine& engine, WindowSkinRecord& record, int index) {
    record.strip.hot = 0;
    // Each window's own: another window's first size is not this one's.
    const bool first = record.firstSizePending;
    record.firstSizePending = false;
    record.buffer.repaintPending = !first || !BackBufferFitsClient(record);
    engine.MoveDockedWindows(index);
    if (!record.buffer.repaintPending)
        return;
    // The region follows the size here, once: set from inside the paint it
    // would ask for another paint after it.
    const RECT client = ClientRect(record.hwnd);
    if (client.right > 0 && client.bottom > 0)
        ApplyRoundRegion(record.hwnd);
    // A shrink exposes nothing, so Windows sends no WM_PAINT: without one the
    // old frame's top-left stays on screen while the rebuild waits.
    InvalidateRect(record.hwnd, nullptr, FALSE);
}

LRESULT OnPaint(SkinEngine& engine, WindowSkinRecord& record, int index) {
    const HWND window = record.hwnd;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!record.minimized) {
        if (record.buffer.repaintPending)
            engine.RebuildBackBuffer(index, dc, true);
        else
            engine.PresentBackBuffer(index, dc);
    }
    EndPaint(window, &paint);
    return DefWindowProcA(window, WM_PAINT, 0, 0);
}

void OnShow(SkinEngine& engine, WindowSkinRecord& record, int index) {
    if (record.minimized) {
        record.minimized = false;
        return;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(record.hwnd, &paint);
    engine.RebuildBackBuffer(index, dc, true);
    EndPaint(record.hwnd, &paint);
}

void OnGetMinMaxInfo(const WindowSkinRecord& record, MINMAXINFO& limits) {
    if (record.maximized) {
        const RECT work = WorkArea(record.hwnd);
        limits.ptMaxTrackSize = {work.right - work.left, work.bottom - work.top};
    } else {
        const RECT screen = MonitorArea(record.hwnd);
        limits.ptMaxTrackSize = {
            record.maxTrackWidth > 0 ? record.maxTrackWidth : screen.right - screen.left,
            record.maxTrackHeight > 0 ? record.maxTrackHeight : screen.bottom - screen.top};
    }
    limits.ptMinTrackSize = {record.minTrackWidth, record.minTrackHeight};
}

bool FillsWorkArea(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    const RECT work = WorkArea(window);
    return EqualRect(&place, &work) != FALSE;
}

// A window grown to the whole of its monitor is maximised into that
// monitor's work area. The
// skin's maximised and minimised states follow the window's own, however it
// got there: a restore from the system menu, the keyboard, the taskbar or
// ShowWindow does not pass the title button.
void OnWindowPosChanged(SkinEngine& engine, WindowSkinRecord& record, int index) {
    record.minimized = IsIconic(record.hwnd) != FALSE;
    // An icon neither fills the work area nor is zoomed: the state it will
    // be restored to stays as it was.
    if (IsZoomed(record.hwnd))
        record.maximized = true;
    else if (record.maximized && !record.minimized && !FillsWorkArea(record.hwnd))
        record.maximized = false;
    if (record.strip.maximizeBox) {
        const RECT client = ClientRect(record.hwnd);
        const RECT screen = MonitorArea(record.hwnd);
        if (client.right == screen.right - screen.left &&
            client.bottom == screen.bottom - screen.top) {
            record.maximized = true;
            const RECT work = WorkArea(record.hwnd);
            SetWindowPos(record.hwnd, nullptr, work.left, work.top, work.right - work.left,
                         work.bottom - work.top, SWP_NOZORDER | SWP_NOOWNERZORDER);
        }
    }
    engine.LayoutTitleButtons(index);
    if (record.status.height > 0)
        engine.LayoutStatusBar(index);
}

void OnSysCommand(WindowSkinRecord& record, WPARAM command) {
    switch (command) {
    case SC_MAXIMIZE:
        record.maximized = true;
        record.buffer.repaintPending = true;
        break;
    case SC_RESTORE:
        record.buffer.repaintPending = true;
        record.minimized = false;
        break;
    case SC_MINIMIZE:
        record.buffer.repaintPending = true;
        record.minimized = true;
        break;
    }
}

void StartFadeTimer(WindowSkinRecord& record) {
    SetTimer(record.hwnd, FadeTimer(record.hwnd), kFadePeriod, nullptr);
}

void OnFadeStep(SkinEngine& engine, WindowSkinRecord& record, int index) {
    if (record.fades.in.button > 0 && record.fades.in.step < kFadeSteps) {
        ++record.fades.in.step;
        engine.DrawTitleButton(index, record.fades.in.button, nullptr, false,
                               record.fades.in.step * kAlphaPerStep);
    }
    if (record.fades.out.button > 0 && record.fades.out.step < kFadeSteps) {
        ++record.fades.out.step;
        engine.DrawTitleButton(index, record.fades.out.button, nullptr, false,
                               (kFadeSteps - record.fades.out.step) * kAlphaPerStep);
    }
    if ((!record.mouseInside || !record.fades.timerOn) && FadeEnded(record.fades.out)) {
        record.fades.timerOn = false;
        KillTimer(record.hwnd, FadeTimer(record.hwnd));
        record.strip.hot = 0;
        record.fades.in = {};
        record.fades.out = {};
    } else if (FadeEnded(record.fades.in) && FadeEnded(record.fades.out)) {
        // Resting on a button: nothing moves, so the timer rests too (new
        // fades start it again); the hot button stays lit.
        KillTimer(record.hwnd, FadeTimer(record.hwnd));
    }
}

void OnHoverStep(SkinEngine& engine, WindowSkinRecord& record, int index, LPARAM point) {
    if (!record.mouseInside) {
        TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, record.hwnd, 1};
        TrackMouseEvent(&track);
    }
    if (!record.caption.shown)
        return;
    if (IsInTitleStrip(index, point)) {
        if (!record.fades.timerOn) {
            StartFadeTimer(record);
            record.fades.timerOn = true;
        }
    } else {
        record.fades.timerOn = false;
    }
    const int hit = engine.HitTestTitleButton(index, LowWord(point), HighWord(point));
    engine.hotHit = hit;
    if (record.strip.hot > 0 && hit != record.strip.hot) {
        if (record.fades.out.step < kFadeSteps)
            engine.DrawTitleButton(index, record.fades.out.button, nullptr, false, 0);
        record.fades.out = {record.strip.hot, 0};
        StartFadeTimer(record);
    }
    if (hit > 0 && hit != record.strip.hot) {
        record.fades.in = {hit, 0};
        StartFadeTimer(record);
    }
    record.strip.hot = hit;
    if (!record.maximized)
        engine.SetSizingCursor(index, point, ClientRect(record.hwnd));
}

void OnButtonDown(SkinEngine& engine, WindowSkinRecord& record, int index, LPARAM point) {
    const RECT client = ClientRect(record.hwnd);
    record.fades.in.button = 0;
    if (!record.caption.shown)
        return;
    if (!record.maximized && !record.minimized)
        engine.BeginCaptionDragOrSize(index, point, client);
    // A move or size loop may have ended with the window gone.
    if (skinnedWindows.At(index) != &record)
        return;
    engine.hotHit = engine.HitTestTitleButton(index, LowWord(point), HighWord(point));
    record.strip.pressed = engine.hotHit;
    if (engine.hotHit > 0) {
        engine.DrawTitleButton(index, engine.hotHit, nullptr, true, 0);
        // As a caption button does: the release is this window's wherever it
        // happens, and acts only over the button pressed.
        SetCapture(record.hwnd);
    }
}

// Performs the title button pressed in this window when the release is over
// it; true when the action took the window away.
bool OnButtonUp(SkinEngine& engine, WindowSkinRecord& record, int index, LPARAM point) {
    const int pressed = std::exchange(record.strip.pressed, 0);
    if (GetCapture() == record.hwnd)
        ReleaseCapture();
    const int released = engine.HitTestTitleButton(index, LowWord(point), HighWord(point));
    engine.hotHit = released;
    if (pressed <= 0 || released != pressed || !record.caption.shown ||
        !SkinEngine::HasTitleActionEntry())
        return false;
    // The action may destroy the window and its record: nothing of either
    // is touched afterwards.
    const HWND window = record.hwnd;
    engine.PerformTitleButton(index, pressed);
    return !IsWindow(window);
}

void OnMouseLeave(SkinEngine& engine, WindowSkinRecord& record, int index) {
    record.mouseInside = false;
    if (record.strip.hot <= 0 || !record.caption.shown)
        return;
    if (record.fades.out.step < kFadeSteps && record.fades.in.step < kFadeSteps) {
        engine.DrawTitleButton(index, record.fades.out.button, nullptr, false, 0);
        record.fades.in = {};
    }
    record.fades.out = {record.strip.hot, 0};
    record.strip.hot = 0;
    StartFadeTimer(record);
}

} // namespace

void UnregisterWindow(HWND window) {
    if (const int index = FindWindowRecord(window)) {
        WindowSkinRecord& record = *skinnedWindows.At(index);
        DestroyWindow(record.strip.tooltip.GetHandle());
        for (const ButtonRecord& button : record.buttons)
            DestroyWindow(button.tooltip.GetHandle());
        skinnedWindows.Remove(index); // the record releases its DCs and bitmaps
    }
    ReleaseDeadControlBrushes();
    for (int j = 1; j <= skinnedWindows.Count(); ++j) {
        WindowSkinRecord& record = *skinnedWindows.At(j);
        SetPropValue(record.hwnd, PropKey::Hw_lbID, j);
        ForEachControlList(record, [j](const auto& list) {
            using Record = std::decay_t<decltype(*list.begin())>;
            const char* key =
                std::is_same_v<Record, ChildControlRecord> ? PropKey::Kj_FuID : PropKey::Hw_FuID;
            for (const auto& control : list)
                if (const HWND handle = SlotWindow(control))
                    SetPropValue(handle, key, j);
        });
    }
}

LRESULT SkinEngine::FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR index = GetPropValue(window, PropKey::Hw_lbID);
    WindowSkinRecord* record = skinnedWindows.At(index);
    if (!record || record->hwnd != window)
        return PassOn(window, message, wParam, lParam);
    const int i = static_cast<int>(index);

    switch (message) {
    case WM_SIZE:
        OnSize(*this, *record, i);
        break;
    case WM_SETTEXT:
        if (record->caption.drawText && record->caption.shown)
            // A null text is the empty text.
            DrawCaptionIconAndText(i, nullptr, TextArgument(window, lParam));
        break;
    case WM_PAINT:
        // The icon of a minimised window is the system's to paint.
        if (IsIconic(window))
            break;
        return OnPaint(*this, *record, i);
    case WM_NCHITTEST:
        // All of a minimised window is its caption, as for any window: a
        // double-click restores it and a press moves it. (A window without a
        // caption style would answer nowhere under some systems.)
        if (IsIconic(window))
            return HTCAPTION;
        break;
    case WM_QUERYOPEN:
        record->minimized = false;
        break;
    case WM_ERASEBKGND:
        if (IsIconic(window))
            break;
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_SHOWWINDOW:
        if (wParam == 1)
            OnShow(*this, *record, i);
        break;
    case WM_ACTIVATEAPP:
        if (wParam == 0 && skinSettings.deactivationRoutine)
            SHCreateThread(skinSettings.deactivationRoutine, nullptr, 0, nullptr);
        break;
    case WM_GETMINMAXINFO:
        if (lParam)
            OnGetMinMaxInfo(*record, *reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(*this, *record, i);
        break;
    case WM_NCDESTROY: {
        UnregisterWindow(window);
        KillTimer(window, FadeTimer(window));
        const LRESULT result = PassOn(window, message, wParam, lParam);
        // Its controls are gone already; the window's properties go with it.
        ForgetProperties(window);
        return result;
    }
    case WM_SYSCOMMAND:
        OnSysCommand(*record, wParam);
        break;
    case WM_ENTERSIZEMOVE:
        record->liveResize = true;
        break;
    case WM_EXITSIZEMOVE:
        // What was drawn at a glance during the resize is drawn properly now.
        record->liveResize = false;
        if (record->buffer.layer.draft) {
            record->buffer.repaintPending = true;
            InvalidateRect(window, nullptr, FALSE);
        }
        break;
    case WM_TIMER:
        if (wParam == FadeTimer(window))
            OnFadeStep(*this, *record, i);
        break;
    case WM_MOUSEMOVE:
        OnHoverStep(*this, *record, i, lParam);
        break;
    case WM_LBUTTONDOWN:
        OnButtonDown(*this, *record, i, lParam);
        break;
    case WM_LBUTTONUP:
        if (OnButtonUp(*this, *record, i, lParam))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        // Taken away mid-press (a message box, another window's capture).
        if (reinterpret_cast<HWND>(lParam) != window)
            record->strip.pressed = 0;
        break;
    case WM_LBUTTONDBLCLK:
        // On a title button the second press is a press like the first.
        if (record->caption.shown && HitTestTitleButton(i, LowWord(lParam), HighWord(lParam)) > 0) {
            OnButtonDown(*this, *record, i, lParam);
            break;
        }
        if (HighWord(lParam) <= record->caption.height && record->sizingEnabled) {
            if (const int maximize = FindMaximizeButton(i)) {
                PerformTitleButton(i, maximize);
                if (!IsWindow(window))
                    return 0;
            }
        }
        break;
    case WM_MOUSEHOVER:
        record->mouseInside = true;
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave(*this, *record, i);
        break;
    default:
        if (const std::optional<LRESULT> answer =
                HandleParentMessage(window, message, wParam, lParam))
            return *answer;
        break;
    }
    return PassOn(window, message, wParam, lParam);
}
