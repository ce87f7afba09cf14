#include "skin/SkinEngine.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/SkinImages.h"
#include "skin/core/Subclass.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/SkinSettingsFixture.h"

#include <commctrl.h>

#include <vector>

namespace {

class InstallationTest : public SkinSettingsTest {
protected:
    void SetUp() override {
        SkinSettingsTest::SetUp();
        UseProgramSkinSettings(engine);
    }
    void TearDown() override {
        for (const HWND w : windows)
            DestroyWindow(w);
        DestroyIcon(skinSettings.captionIcon);
        SkinSettingsTest::TearDown();
    }
    // A new 300 x 200 pop-up with the given boxes, skinned with the options.
    WindowSkinRecord& Install(DWORD boxes, int captionHeight, const InstallOptions& options = {}) {
        const HWND w = CreateWindowExA(0, "InstallationTest", "星河曲帖", WS_POPUP | boxes, 0, 0, 300,
                                       200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        windows.push_back(w);
        engine.InstallSkin(w, captionHeight, options);
        return *skinnedWindows.At(FindWindowRecord(w));
    }
    static void SetUpTestSuite() {
        WNDCLASSA spy{};
        spy.lpfnWndProc = MessageLog::SpyProc;
        spy.hInstance = GetModuleHandleA(nullptr);
        spy.lpszClassName = "InstallationTest";
        RegisterClassA(&spy);
    }

    SkinEngine engine;
    std::vector<HWND> windows;
};

std::vector<TitleButtonKind> KindsOf(const WindowSkinRecord& record) {
    std::vector<TitleButtonKind> kinds;
    for (const TitleButton& b : record.strip.buttons)
        kinds.push_back(b.kind);
    return kinds;
}

TEST_F(InstallationTest, TitleButtonsFollowTheStyleAndTheOptions) {
    InstallOptions helpAndMenu;
    helpAndMenu.helpButton = 1;
    helpAndMenu.menuButton = 1;
    const struct {
        DWORD boxes;
        InstallOptions options;
        std::vector<TitleButtonKind> kinds;
        int stripWidth;
    } cases[] = {
        {0, {}, {TitleClose}, 41},
        {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, {}, {TitleMinimize, TitleMaximize, TitleClose}, 95},
        {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, helpAndMenu,
         {TitleHelp, TitleMainMenu, TitleMinimize, TitleMaximize, TitleClose}, 149},
    };
    for (const auto& c : cases) {
        const WindowSkinRecord& record = Install(c.boxes, 100, c.options);
        EXPECT_EQ(KindsOf(record), c.kinds);
        EXPECT_EQ(record.strip.width, c.stripWidth);
        EXPECT_EQ(record.strip.left, 300 - c.stripWidth + 1);
        const HWND tip = record.strip.tooltip.GetHandle();
        EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0),
                  static_cast<LRESULT>(c.kinds.size()));
        EXPECT_EQ(record.strip.tooltipCount, static_cast<int>(c.kinds.size()));
        EXPECT_TRUE(GetWindowLongA(record.hwnd, GWL_STYLE) & WS_SYSMENU);
    }
}

TEST_F(InstallationTest, OptionsTakeTheirDefaultsOrTheGivenValues) {
    const WindowSkinRecord& plain = Install(WS_MINIMIZEBOX, 10);
    EXPECT_EQ(plain.caption.height, 25) << "at least 25";
    EXPECT_EQ(plain.caption.shown, 1);
    EXPECT_EQ(plain.sizingEnabled, 1);
    EXPECT_EQ(plain.caption.drawText, 1);
    EXPECT_EQ(plain.caption.gloss, 0);
    EXPECT_EQ(plain.status.height, 0);
    EXPECT_EQ(plain.windowPictureMode, PictureMode::Stretched) << "the skin's mode";
    EXPECT_TRUE(plain.windowPicture.empty());
    EXPECT_EQ(plain.buffer.repaintPending, 1);
    EXPECT_EQ(plain.maxTrackWidth, 0) << "as wide as the window's monitor, wherever it is";

    InstallOptions given;
    given.captionOn = 0;
    given.sizingOn = 0;
    given.captionText = 0;
    given.captionGloss = 1;
    given.statusHeight = 20;
    given.statusPanes = std::vector<StatusPane>{{80, "就绪"}, {-1, ""}};
    given.picture = BuiltinImages::Get().background;
    given.pictureMode = 0;
    const WindowSkinRecord& custom = Install(WS_MINIMIZEBOX, 100, given);
    EXPECT_EQ(custom.caption.shown, 0);
    EXPECT_EQ(custom.sizingEnabled, 0);
    EXPECT_EQ(custom.caption.drawText, 0);
    EXPECT_EQ(custom.caption.gloss, 1);
    EXPECT_EQ(custom.status.height, 20);
    ASSERT_EQ(custom.status.paneRects.size(), 2u);
    EXPECT_EQ(custom.status.paneRects[1].Width, 214);
    EXPECT_EQ(custom.status.fontName, "宋体");
    EXPECT_EQ(custom.status.fontSize, 12);
    EXPECT_EQ(custom.status.glowColor, 0xFFFFFFu);
    EXPECT_EQ(custom.windowPictureMode, PictureMode::FadedTopLeft);
    // Averages of random samples: close, not equal.
    EXPECT_TRUE(NearRgb(custom.windowPictureColor, AverageColor(*given.picture, 2000), 12));
    EXPECT_NE(custom.windowPicture, *given.picture) << "mode 0 fades the edges";

    given.pictureMode = 3;
    EXPECT_EQ(Install(WS_MINIMIZEBOX, 100, given).windowPicture, *given.picture);
}

TEST_F(InstallationTest, TheFrameProcedureTakesOverAndPassesOn) {
    const WindowSkinRecord& record = Install(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 100);
    const HWND w = record.hwnd;
    // The tooltip's tools subclassed the window first, so the saved procedure
    // is theirs, which passes on to the window's own.
    ASSERT_NE(record.originalWndProc, nullptr);
    EXPECT_EQ(GetPropValue(w, PropKey::Hw_hProc), reinterpret_cast<INT_PTR>(record.originalWndProc));
    EXPECT_EQ(GetPropValue(w, PropKey::Hw_lbID), FindWindowRecord(w));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(WindowProcedure(w)),
              reinterpret_cast<LONG_PTR>(WindowProcEntry<&SkinEngine::FrameWindowProc>));
    MessageLog::Start({WM_APP}, 9);
    EXPECT_EQ(SendMessageA(w, WM_APP, 0, 0), 9);
    EXPECT_EQ(MessageLog::Count(WM_APP), 1);
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Windows the skin cannot take are refused with nothing left behind: no
// record (every operation would take the window for skinned), no tooltip, the
// window's own procedure and style kept. (Before, a window already holding
// the skin's saved procedure kept a record with its tooltip for the run.)
TEST_F(InstallationTest, AWindowItCannotTakeIsRefusedWithNothingLeft) {
    const auto threadWindows = [] {
        int count = 0;
        EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
        return count;
    };
    const HWND held = CreateWindowExA(0, "InstallationTest", "", WS_POPUP, 0, 0, 300, 200, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
    windows.push_back(held);
    SetPropValue(held, PropKey::Hw_hProc, 1);
    const HWND gone = CreateWindowExA(0, "InstallationTest", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(gone);
    const struct {
        const char* what;
        HWND window;
    } cases[] = {{"holding the skin's saved procedure", held},
                 {"of another process", GetShellWindow()},
                 {"gone", gone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.window) // no shell here
            continue;
        const int before = threadWindows();
        const LONG style = GetWindowLongA(c.window, GWL_STYLE);
        const WNDPROC procedure = WindowProcedure(c.window);
        EXPECT_FALSE(engine.InstallSkin(c.window, 100));
        EXPECT_EQ(skinnedWindows.Count(), 0);
        EXPECT_EQ(threadWindows(), before) << "a tooltip was left";
        EXPECT_EQ(GetWindowLongA(c.window, GWL_STYLE), style);
        EXPECT_EQ(WindowProcedure(c.window), procedure);
        EXPECT_EQ(engine.SetStatusTextStyle(c.window, 1), 0);
    }
    RemovePropValue(held, PropKey::Hw_hProc);
    EXPECT_TRUE(engine.InstallSkin(held, 100));
}

// A picture option beyond the skin's size limit is refused as
// SetWindowPicture refuses it, in every mode: the window shows the skin's.
TEST_F(InstallationTest, APictureTooLargeForTheSkinIsRefused) {
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\x01\0\0\0\x01", 24); // 16385 x 1
    ASSERT_TRUE(IsPictureTooLarge(huge));
    for (const int mode : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        InstallOptions options;
        options.picture = huge;
        options.pictureMode = mode;
        EXPECT_TRUE(Install(0, 100, options).windowPicture.empty());
    }
}

// The first size a window gets after installation is its own: another
// window's first WM_SIZE does not use it up (which made the second window's
// first size rebuild a back buffer that already fitted).
TEST_F(InstallationTest, EachWindowHasItsOwnFirstSize) {
    skinSettings.firstSizePending = true;
    WindowSkinRecord& first = Install(0, 100);
    WindowSkinRecord& second = Install(0, 100);
    const int secondIndex = FindWindowRecord(second.hwnd);
    engine.RebuildBackBuffer(secondIndex, nullptr, false);
    SendMessageA(first.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    second.buffer.repaintPending = false;
    SendMessageA(second.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    EXPECT_EQ(second.buffer.repaintPending, 0) << "its first size, with a buffer that fits";
    SendMessageA(second.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    EXPECT_EQ(second.buffer.repaintPending, 1) << "a later size";
}

// A status-bar style goes to the window named, never to the window whose
// list position a skinned control carries under the same property.
TEST_F(InstallationTest, StatusTextStyleGoesOnlyToTheWindowNamed) {
    WindowSkinRecord& record = Install(0, 100);
    const HWND control = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, record.hwnd,
                                         nullptr, GetModuleHandleA(nullptr), nullptr);
    SetPropValue(control, PropKey::Hw_lbID, 1);
    record.status.glowText = 0;
    EXPECT_EQ(engine.SetStatusTextStyle(control, 1, 1), 0);
    EXPECT_EQ(record.status.glowText, 0);
    EXPECT_EQ(engine.SetStatusTextStyle(record.hwnd, 1, 1), 1);
    EXPECT_EQ(record.status.glowText, 1);
}

// The frame a worker prepares at installation goes with a window destroyed
// before it ever painted.
TEST_F(InstallationTest, AWindowGoneBeforeItsFirstPaintLetsItsPreparedFrameGo) {
    const auto installAndDestroy = [&] {
        EXPECT_TRUE(Install(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 100).buffer.prepared.valid());
        DestroyWindow(windows.back());
        windows.pop_back();
    };
    installAndDestroy(); // warm-up: the worker's first thread, GDI+'s caches
    const int live = CountLiveGdiObjects();
    for (int i = 0; i < 20; ++i)
        installAndDestroy();
    EXPECT_EQ(CountLiveGdiObjects(), live);
    EXPECT_EQ(skinnedWindows.Count(), 0);
}

} // namespace
