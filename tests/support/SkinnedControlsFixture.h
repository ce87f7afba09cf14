#pragma once

// A real skinned 300 x 200 window (its own procedure the message log's spy)
// whose controls are made before the skin's installation runs, with the
// program's skin settings and see-through controls under a veil of 100, and
// helpers that read back what the screen shows of a control.

#include "skin/core/Geometry.h"
#include "skin/core/MemoryDcRegistry.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/MessageLog.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/SkinSettingsFixture.h"

#include <memory>

class SkinnedControlsTest : public SkinSettingsTest {
protected:
    void SetUp() override {
        SkinSettingsTest::SetUp();
        UseProgramSkinSettings(engine);
        engine.SetControlSkinning(1, 100);
        MessageLog::Start({WM_SYSCOMMAND, WM_NCLBUTTONDOWN});
        window = CreateMainSizedWindow("SkinnedControlsTest", MessageLog::SpyProc);
        font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    }
    void TearDown() override {
        DestroyWindow(window);
        DeleteObject(font);
        DestroyIcon(skinSettings.captionIcon);
        EXPECT_TRUE(dcRegistry.empty());
        SkinSettingsTest::TearDown();
    }

    // A visible child control in the client area (below the 100-pixel caption
    // for y >= 100), with the program's font.
    HWND AddControl(const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, DWORD exStyle = 0, HWND parent = nullptr) {
        const HWND control = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style,
                                             x, y, width, height, parent ? parent : window, nullptr,
                                             GetModuleHandleA(nullptr), nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    }
    void Install() {
        engine.InstallSkin(window, 100);
        index = FindWindowRecord(window);
        ASSERT_GE(index, 1);
    }
    WindowSkinRecord& Record() { return *skinnedWindows.At(index); }
    // The skin's background behind a point of control (window coordinates).
    COLORREF Behind(HWND control, int x, int y) {
        const RECT place = RectInWindow(window, control);
        return GetPixel(Record().buffer.canvas.dc(), place.left + x, place.top + y);
    }

    // Shown without activation and painted, controls included; nothing left queued.
    void Show() {
        ShowWindow(window, SW_SHOWNOACTIVATE);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }
    static void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    // Frame and client painted again, now.
    static void Repaint(HWND control) {
        RedrawWindow(control, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }

    SkinEngine engine;
    HWND window = nullptr;
    HFONT font = nullptr;
    int index = 0;
};

// A mouse position for a message's lParam.
inline LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

inline SIZE SizeOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// The client area's top-left in window coordinates.
inline POINT ClientOrigin(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x - outer.left, origin.y - outer.top};
}

// Whether a message sent to control reaches the procedure saved under its
// skin's subclass exactly once (the spy answers 7): a control skinned twice
// would pass it through the skin's procedure twice, or never reach it.
inline testing::AssertionResult ReachesSavedProcedureOnce(HWND control) {
    MessageLog::Start({WM_APP}, 7);
    const LRESULT answer = SendMessageA(control, WM_APP, 0, 0);
    if (answer != 7 || MessageLog::Count(WM_APP) != 1)
        return testing::AssertionFailure()
               << "answer " << answer << ", reached " << MessageLog::Count(WM_APP) << " times";
    return testing::AssertionSuccess();
}

// What the screen shows of a window, frame included (window coordinates).
inline std::unique_ptr<DibCanvas> ShownWindow(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const int w = outer.right - outer.left;
    const int h = outer.bottom - outer.top;
    auto canvas = std::make_unique<DibCanvas>(w, h);
    const HDC dc = GetWindowDC(window);
    BitBlt(*canvas, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    return canvas;
}

// The client pixels of what control paints into a DC given with WM_PAINT
// that differ from shown (its window as the screen showed it).
inline int PaintedIntoAGivenDcDiffer(HWND control, const DibCanvas& shown) {
    RECT client{};
    GetClientRect(control, &client);
    DibCanvas given(client.right, client.bottom);
    SendMessageA(control, WM_PAINT, reinterpret_cast<WPARAM>(static_cast<HDC>(given)), 0);
    const POINT origin = ClientOrigin(control);
    int differing = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            differing += given.Rgb(x, y) != shown.Rgb(x + origin.x, y + origin.y);
    return differing;
}

// Writes over a window, frame included: a repaint shows as the mark gone.
inline void ScribbleOver(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const RECT all{0, 0, outer.right - outer.left, outer.bottom - outer.top};
    const HDC dc = GetWindowDC(window);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
}

// The pictures the skin keeps for the controls of every skinned window: up
// to a few per control, each a DC and a bitmap.
inline int KeptPictures() {
    size_t kept = 0;
    for (int i = 1; i <= skinnedWindows.Count(); ++i) {
        const WindowSkinRecord& record = *skinnedWindows.At(i);
        for (const ButtonRecord& r : record.buttons)
            kept += r.face.Kept();
        for (const EditRecord& r : record.edits)
            kept += r.ring.Kept();
        for (const ComboRecord& r : record.combos)
            kept += r.face.Kept();
        for (const ListRecord& r : record.listControls)
            kept += r.ring.Kept();
    }
    return static_cast<int>(kept);
}

// Runs cycle(i) for i = 0 .. cycles - 1 after a few warm-up runs (GDI+ and
// the DC cache settle): no memory DC stays registered after any cycle, and
// the live GDI objects end where they began, but for the pictures the skin
// came to keep meanwhile and an allowance for what the system's own
// controls keep. A leak shows as hundreds of objects; under load Wine may
// make one 16 x 16 icon (three bitmaps) for a window at any moment, so three
// more are allowed.
template <class Cycle>
testing::AssertionResult LeavesNothingBehind(int cycles, Cycle cycle, int allowance = 0) {
    for (int i = 0; i < 5; ++i)
        cycle(i);
    const int live = CountLiveGdiObjects();
    const int kept = KeptPictures();
    for (int i = 0; i < cycles; ++i) {
        cycle(i);
        if (!dcRegistry.empty())
            return testing::AssertionFailure() << "memory DCs left after cycle " << i;
    }
    const int more = CountLiveGdiObjects() - live - 2 * (KeptPictures() - kept) - allowance;
    if (more > 3)
        return testing::AssertionFailure() << more << " more live GDI objects";
    return testing::AssertionSuccess();
}
