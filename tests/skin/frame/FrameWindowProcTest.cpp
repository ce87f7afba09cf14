#include "skin/frame/FrameWindowProc.h"

#include "skin/core/GdiHandles.h"
#include "skin/core/PropertyKeys.h"
#include "skin/frame/FramePainters.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/InstalledFrameFixture.h"
#include "tests/support/TestWindow.h"

#include <commctrl.h>

#include <vector>

namespace {

using FrameWindowProcTest = InstalledFrameTest;

TEST_F(FrameWindowProcTest, SystemCommandsKeepTheRecordInStep) {
    const struct {
        WPARAM command;
        int maximized, minimized, repaintPending;
        int minimizedBefore = 0;
    } cases[] = {
        {SC_MAXIMIZE, 1, 0, 1},
        {SC_RESTORE, 0, 0, 1},
        {SC_RESTORE, 0, 0, 1, 1}, // a restore from the icon
        {SC_MINIMIZE, 0, 1, 1},
        {SC_MAXIMIZE | 2, 0, 0, 0}, // hit-test bits: not the exact command
        {SC_MOVE, 0, 0, 0},
    };
    for (const auto& c : cases) {
        MessageLog::Start({WM_SYSCOMMAND});
        Record().maximized = Record().buffer.repaintPending = false;
        Record().minimized = c.minimizedBefore;
        Send(WM_SYSCOMMAND, c.command);
        EXPECT_EQ(Record().maximized, c.maximized) << std::hex << c.command;
        EXPECT_EQ(Record().minimized, c.minimized) << std::hex << c.command;
        EXPECT_EQ(Record().buffer.repaintPending, c.repaintPending) << std::hex << c.command;
        EXPECT_EQ(MessageLog::Count(WM_SYSCOMMAND), 1) << "passed on";
    }
}

// Asked to open the icon, the window is minimised no longer; shown, it is
// painted from a new back buffer unless it comes back from its icon, whose
// restore paints it.
TEST_F(FrameWindowProcTest, OpeningTheIconAndShowingTheWindowKeepTheRecordInStep) {
    Record().minimized = true;
    Send(WM_QUERYOPEN);
    EXPECT_EQ(Record().minimized, 0);

    Record().minimized = true;
    const HBITMAP before = Record().buffer.canvas.bitmap();
    Send(WM_SHOWWINDOW, TRUE);
    EXPECT_EQ(Record().minimized, 0) << "back from the icon";
    EXPECT_EQ(Record().buffer.canvas.bitmap(), before) << "nothing rebuilt for it";
    Send(WM_SHOWWINDOW, TRUE);
    EXPECT_NE(Record().buffer.canvas.bitmap(), nullptr) << "shown: painted from a back buffer";
    EXPECT_EQ(Record().buffer.repaintPending, 0);
}

// A window grown to the whole of its monitor is maximised into the work area,
// its title buttons and status bar laid out for the new size.
TEST_F(FrameWindowProcTest, AWindowGrownToTheWholeMonitorIsMaximisedIntoTheWorkArea) {
    engine.CreateStatusBar(index, 20);
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const RECT& work = monitor.rcWork;
    Record().maximized = false;
    SetWindowPos(window, nullptr, screen.left, screen.top, screen.right - screen.left,
                 screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Record().maximized, 1);
    RECT place{};
    GetWindowRect(window, &place);
    EXPECT_TRUE(EqualRect(&place, &work));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(Record().status.rect.Width, client.right - 2 * engine.frameMargin)
        << "the status bar spans the new width";
    EXPECT_EQ(Record().status.rect.Y, client.bottom - 20 - engine.frameMargin - 1);
}

TEST_F(FrameWindowProcTest, OnlyASizeChangeTheBufferDoesNotFitNeedsARebuild) {
    // No back buffer yet: even the first size asks for one.
    Record().firstSizePending = true;
    Record().buffer.repaintPending = false;
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    EXPECT_EQ(Record().buffer.repaintPending, 1);
    EXPECT_EQ(Record().firstSizePending, 0);

    engine.RebuildBackBuffer(index, nullptr, false);
    Record().firstSizePending = true;
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    EXPECT_EQ(Record().buffer.repaintPending, 0) << "the first size with a fitting buffer";
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    EXPECT_EQ(Record().buffer.repaintPending, 1) << "every later size";

    // A maximised window never shows the old buffer.
    engine.RebuildBackBuffer(index, nullptr, false);
    Record().firstSizePending = true;
    SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Record().buffer.repaintPending, 1);
}

TEST_F(FrameWindowProcTest, BackgroundErasingStopsHereAndComboEditColoursPassOn) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)), 1);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(MessageLog::Count(WM_ERASEBKGND), 0);

    TestWindow combo(window, 10, 120, 100, 100, CBS_DROPDOWN, "COMBOBOX");
    const HWND comboEdit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    Send(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(comboEdit));
    EXPECT_EQ(MessageLog::Count(WM_CTLCOLOREDIT), 1);
    DeleteDC(dc);
}

TEST_F(FrameWindowProcTest, TitleButtonsFadeInAndOutAndTheTimerRests) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const UINT_PTR timer = reinterpret_cast<UINT_PTR>(window);
    const auto tick = [&](int times) {
        for (int i = 0; i < times; ++i)
            Send(WM_TIMER, timer);
    };
    WindowSkinRecord& r = Record();
    Send(WM_MOUSEHOVER);
    EXPECT_EQ(r.mouseInside, 1);

    // Onto the minimise button: it fades in over eight steps, then the timer rests.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(210, 8));
    EXPECT_EQ(r.strip.hot, 1);
    EXPECT_EQ(r.fades.in.button, 1);
    EXPECT_EQ(r.fades.timerOn, 1);
    const COLORREF before = GetPixel(r.buffer.canvas.dc(), 212, 2);
    tick(8);
    EXPECT_EQ(r.fades.in.step, 8);
    const COLORREF lit = GetPixel(r.buffer.canvas.dc(), 212, 2);
    EXPECT_GT(GetRValue(lit) + GetGValue(lit) + GetBValue(lit),
              GetRValue(before) + GetGValue(before) + GetBValue(before) + 60)
        << "the light skin-coloured face at alpha 240";
    tick(1);
    EXPECT_FALSE(KillTimer(window, timer)) << "nothing moves, so the timer has stopped";
    EXPECT_EQ(r.strip.hot, 1) << "and the button stays lit";
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(211, 8));
    tick(1);
    EXPECT_EQ(GetPixel(r.buffer.canvas.dc(), 212, 2), lit) << "no second fade-in while resting";

    // On to maximise: minimise fades out while maximise fades in.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(240, 8));
    EXPECT_EQ(r.fades.out.button, 1);
    EXPECT_EQ(r.fades.in.button, 2);
    tick(4);
    EXPECT_EQ(r.fades.out.step, 4);
    EXPECT_EQ(r.fades.in.step, 4);
    // Half-way out, the minimise face is between lit and plain.
    const auto light = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    const COLORREF half = GetPixel(r.buffer.canvas.dc(), 212, 2);
    EXPECT_LT(light(half), light(lit) - 20) << "half faded out";
    EXPECT_GT(light(half), light(before) + 20) << "not yet gone";
    // Quickly back: the interrupted fade-out ends at once, maximise fades out.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(210, 8));
    EXPECT_EQ(r.fades.out.button, 2);
    EXPECT_EQ(r.fades.out.step, 0);
    EXPECT_EQ(r.fades.in.button, 1);
    EXPECT_EQ(r.fades.in.step, 0);

    // Leaving the window fades the hot button out and ends everything.
    Send(WM_MOUSELEAVE);
    EXPECT_EQ(r.mouseInside, 0);
    EXPECT_EQ(r.strip.hot, 0);
    EXPECT_EQ(r.fades.out.button, 1);
    tick(8);
    EXPECT_EQ(r.fades.out.button, 0) << "reset once the fade-out ended";
    EXPECT_EQ(GetPixel(r.buffer.canvas.dc(), 212, 2), before) << "faded out to the plain face";
    EXPECT_EQ(r.fades.in.button, 0);
    EXPECT_FALSE(KillTimer(window, timer));
}

TEST_F(FrameWindowProcTest, PressesAndDoubleClicksReachTheTitleButtons) {
    engine.RebuildBackBuffer(index, nullptr, false);
    MessageLog::Start({WM_SYSCOMMAND, WM_NCLBUTTONDOWN});
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(280, 8));
    EXPECT_EQ(engine.hotHit, 3);
    Send(WM_LBUTTONUP, 0, MAKELPARAM(280, 8));
    ASSERT_EQ(MessageLog::Count(WM_SYSCOMMAND), 1);
    EXPECT_EQ(MessageLog::Messages().back().wParam, static_cast<WPARAM>(SC_CLOSE));

    const struct {
        int y, sizing, maximizeBox;
        bool maximizes;
    } clicks[] = {{50, 1, 1, true}, {50, 0, 1, false}, {150, 1, 1, false}, {50, 1, 0, false}};
    for (const auto& c : clicks) {
        MessageLog::Start({WM_SYSCOMMAND, WM_NCLBUTTONDOWN});
        Record().sizingEnabled = c.sizing;
        Record().maximized = false;
        if (!c.maximizeBox)
            Record().strip.buttons.erase(Record().strip.buttons.begin() + 1);
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(60, c.y));
        EXPECT_EQ(MessageLog::Count(WM_SYSCOMMAND), c.maximizes ? 1 : 0)
            << "y " << c.y << " sizing " << c.sizing << " box " << c.maximizeBox;
    }
}

// A press of a title button and its release act once; a release away from
// the button pressed, or over another, does nothing; the second press of a
// double-click on a button is a press of that button, not a caption
// double-click (which maximised, after the first click's own action).
TEST_F(FrameWindowProcTest, TitleButtonsActOnlyOnAReleaseOverTheButtonPressed) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const LPARAM close = MAKELPARAM(280, 8);
    const LPARAM other = MAKELPARAM(255, 8);
    const LPARAM body = MAKELPARAM(150, 120);
    const struct {
        const char* what;
        LPARAM down, up;
        UINT message; // of the second press
        int commands;
    } cases[] = {{"click", close, close, WM_LBUTTONDOWN, 1},
                 {"slid off", close, body, WM_LBUTTONDOWN, 0},
                 {"slid onto it from another", other, close, WM_LBUTTONDOWN, 0},
                 {"slid onto it from the body", body, close, WM_LBUTTONDOWN, 0},
                 {"double-click", close, close, WM_LBUTTONDBLCLK, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageLog::Start({WM_SYSCOMMAND});
        Send(c.message, MK_LBUTTON, c.down);
        Send(WM_LBUTTONUP, 0, c.up);
        EXPECT_EQ(MessageLog::Count(WM_SYSCOMMAND), c.commands);
        EXPECT_NE(GetCapture(), window) << "the press let the mouse go";
    }
}

TEST_F(FrameWindowProcTest, TrackingLimitsUseTheWorkArea) {
    MINMAXINFO limits{};
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 200);
    EXPECT_EQ(limits.ptMinTrackSize.y, 150);
    EXPECT_EQ(limits.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
    Record().maximized = true;
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(limits.ptMaxTrackSize.x, work.right - work.left);
    EXPECT_EQ(limits.ptMaxTrackSize.y, work.bottom - work.top);
    // A sender without a structure gets nothing filled in, and no crash.
    Send(WM_GETMINMAXINFO, 0, 0);
}

TEST_F(FrameWindowProcTest, NullWindowTextIsEmptyText) {
    engine.RebuildBackBuffer(index, nullptr, false);
    EXPECT_TRUE(SendMessageA(window, WM_SETTEXT, 0, 0));
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
}

HANDLE deactivated = nullptr;
DWORD WINAPI NoteDeactivation(void*) {
    SetEvent(deactivated);
    return 0;
}

TEST_F(FrameWindowProcTest, LosingTheActivationStartsTheDeactivationRoutine) {
    deactivated = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    skinSettings.deactivationRoutine = NoteDeactivation;
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(WaitForSingleObject(deactivated, 200), static_cast<DWORD>(WAIT_TIMEOUT));
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(WaitForSingleObject(deactivated, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(deactivated);
}

TEST_F(FrameWindowProcTest, InstallingTwiceChangesNothing) {
    const INT_PTR saved = GetPropValue(window, PropKey::Hw_hProc);
    engine.InstallSkin(window, 100);
    EXPECT_EQ(skinnedWindows.Count(), 1);
    EXPECT_EQ(GetPropValue(window, PropKey::Hw_hProc), saved);
    MessageLog::Start({WM_APP}, 5);
    EXPECT_EQ(Send(WM_APP), 5);
    EXPECT_EQ(MessageLog::Count(WM_APP), 1);
}

TEST_F(FrameWindowProcTest, DestroyingTheFirstWindowRenumbersTheSecond) {
    const HWND second = CreateMainSizedWindow("InstalledFrameTest", MessageLog::SpyProc);
    engine.InstallSkin(second, 100);
    TestWindow control(second, 10, 120, 50, 20);
    TestWindow child(second, 70, 120, 50, 20);
    WindowSkinRecord& record = *skinnedWindows.At(2);
    record.buttons.At(record.buttons.Register())->window = control;
    record.childControls.At(record.childControls.Register())->window = child;
    SetPropValue(control, PropKey::Hw_FuID, 2);
    SetPropValue(child, PropKey::Kj_FuID, 2);

    DestroyWindow(window);
    window = second; // the fixture ends this one
    index = 1;
    EXPECT_EQ(skinnedWindows.Count(), 1);
    EXPECT_EQ(GetPropValue(second, PropKey::Hw_lbID), 1);
    EXPECT_EQ(GetPropValue(control, PropKey::Hw_FuID), 1);
    EXPECT_EQ(GetPropValue(child, PropKey::Kj_FuID), 1);
}

TEST_F(FrameWindowProcTest, SkinnedWindowsComeAndGoWithoutATrace) {
    // A window closed through its own close button is gone with its record.
    const auto openAndClose = [&] {
        const HWND w = CreateMainSizedWindow("FrameProcDefault", DefWindowProcA);
        engine.InstallSkin(w, 100);
        ShowWindow(w, SW_SHOWNOACTIVATE);
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(280, 8));
        SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(280, 8));
        return !IsWindow(w);
    };
    ASSERT_TRUE(openAndClose()); // warm-up: caches and the DC cache fill
    const int live = CountLiveGdiObjects();
    const int tooltips = CountTooltips();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(openAndClose()) << i;
    EXPECT_EQ(skinnedWindows.Count(), 1);
    EXPECT_TRUE(dcRegistry.empty());
    EXPECT_EQ(CountTooltips(), tooltips);
    EXPECT_EQ(CountLiveGdiObjects(), live);
}

// The window's region follows a size change at once, before any paint: set
// from inside the paint it asked for another paint after every one.
TEST_F(FrameWindowProcTest, TheRegionFollowsTheSizeBeforeThePaint) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    for (const SIZE size : {SIZE{340, 230}, SIZE{260, 170}}) {
        SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(window, &client);
        const OwnedRegion region(CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(GetWindowRgn(window, region.get()), ERROR) << size.cx;
        const OwnedRegion wanted(CreateWindowShapeRegion(client.right, client.bottom));
        // Compared by area: Wine may hand back an equal region in other bands.
        EXPECT_EQ(CombineRgn(region.get(), region.get(), wanted.get(), RGN_XOR), NULLREGION)
            << size.cx;
    }
}

// While a live resize runs the stretched picture is drawn at a glance; when
// it ends the window settles on what a resize without one paints.
TEST_F(FrameWindowProcTest, ALiveResizeSettlesOnTheFullLook) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    const auto backBuffer = [&] {
        DIBSECTION dib{};
        GdiFlush();
        if (GetObjectA(Record().buffer.canvas.bitmap(), sizeof dib, &dib) != sizeof dib)
            return std::vector<DWORD>{};
        const auto* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
        return std::vector<DWORD>(bits, bits + dib.dsBm.bmWidth * dib.dsBm.bmHeight);
    };
    const auto sizeTo = [&](int width, int height) {
        SetWindowPos(window, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow(window);
    };
    Send(WM_ENTERSIZEMOVE);
    for (int step = 1; step <= 3; ++step)
        sizeTo(300 + 8 * step, 200 + 6 * step);
    EXPECT_TRUE(Record().buffer.layer.draft);
    const std::vector<DWORD> drafted = backBuffer();
    Send(WM_EXITSIZEMOVE);
    UpdateWindow(window);
    EXPECT_FALSE(Record().buffer.layer.draft);
    const std::vector<DWORD> settled = backBuffer();
    EXPECT_NE(settled, drafted) << "drawn properly at the end";

    // The same size reached without a live resize, from nothing kept.
    sizeTo(300, 200);
    Record().buffer.layer = FrameLayer{};
    Record().buffer.earlierLayer = FrameLayer{};
    sizeTo(324, 218);
    ASSERT_FALSE(settled.empty());
    EXPECT_EQ(backBuffer(), settled);
}

} // namespace
