/*
 * Checks the lifetime of the one SkinEngine, the plain function entries that lead Windows' calls
 * to it, and the order in which Destroy releases things. The first engine created becomes
 * Instance(), and the entries look it up when they are called. Window messages fall back to a
 * procedure saved as a window property while there is no engine. Fake procedures note their calls
 * in file-level variables, which the tests reset before use.
 */
#include "skin/SkinEngine.h"

#include "gdip/Startup.h"
#include "tests/support/SkinSettingsFixture.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using SkinEngineTest = SkinSettingsTest;

TEST_F(SkinEngineTest, FirstObjectIsTheOneAndTakesTheDialogColour) {
    skinSettings.backgroundColor = 0x123456;
    {
        SkinEngine engine;
        EXPECT_EQ(SkinEngine::Instance(), &engine);
        EXPECT_EQ(skinSettings.backgroundColor, GetSysColor(COLOR_BTNFACE));
        engine.frameMargin = 3;
        engine.hotHit = 2;
        // Taken between the two writes to hotHit, so a copy sharing its fields with engine would
        // show 5 instead of 2.
        const auto copy = engine.Copy();
        engine.hotHit = 5;
        EXPECT_EQ(copy->frameMargin, 3);
        EXPECT_EQ(copy->hotHit, 2) << "the copy has fields of its own";
        EXPECT_EQ(SkinEngine::Instance(), &engine) << "a copy does not take over";
        skinSettings.backgroundColor = 0x654321; // as the program's picture sets it
        // Destroyed before engine, as locals go in reverse order; Instance() is checked for null
        // after both are gone.
        SkinEngine second;
        EXPECT_EQ(SkinEngine::Instance(), &engine);
        EXPECT_EQ(skinSettings.backgroundColor, 0x654321u) << "a later object changes no setting";
    }
    EXPECT_EQ(SkinEngine::Instance(), nullptr);
}

// Where the entries' calls arrive.
struct Arrival {
    SkinEngine* engine;
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Arrival> arrivals;

// Answers WM_APP with 42 where SavedProc answers 7, so the result alone tells who handled the
// message. Other messages are not recorded, because Windows sends some of its own.
LRESULT RecordWindowCall(SkinEngine& engine, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    if (message == WM_APP)
        arrivals.push_back({&engine, window, message, wParam, lParam});
    return message == WM_APP ? 42 : DefWindowProcA(window, message, wParam, lParam);
}
int savedProcCalls = 0;
LRESULT CALLBACK SavedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_APP)
        return DefWindowProcA(window, message, wParam, lParam);
    ++savedProcCalls;
    return 7;
}
void RecordTitleAction(SkinEngine& engine, int windowIndex, int button) {
    arrivals.push_back({&engine, nullptr, 0, WPARAM(windowIndex), LPARAM(button)});
}

TEST_F(SkinEngineTest, EntriesHandWindowsCallsToTheOneObject) {
    arrivals.clear();
    TestWindow window(nullptr, 0, 0, 50, 50);
    const WNDPROC entry = WindowProcEntry<&RecordWindowCall>;
    const auto previous =
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry));
    void(CALLBACK * action)(int, int) = TitleActionEntry<&RecordTitleAction>;

    // Without the object the saved procedure still gets the message, from
    // the property the entry names.
    savedProcCalls = 0;
    // Hw_hProc is the property the entry uses when its template names none; childEntry below names
    // Kj_hProc instead.
    SetPropValue(window, PropKey::Hw_hProc, reinterpret_cast<INT_PTR>(SavedProc));
    EXPECT_EQ(SendMessageA(window, WM_APP, 1, 1), 7);
    TestWindow child(nullptr, 0, 0, 50, 50);
    const WNDPROC childEntry = WindowProcEntry<&RecordWindowCall, PropKey::Kj_hProc>;
    SetPropValue(child, PropKey::Kj_hProc, reinterpret_cast<INT_PTR>(SavedProc));
    EXPECT_EQ(CallWindowProcA(childEntry, child, WM_APP, 1, 1), 7);
    // A title action has no saved procedure to fall back on, so without an engine it is dropped.
    action(1, 1);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(savedProcCalls, 2);

    SkinEngine engine;
    EXPECT_EQ(SendMessageA(window, WM_APP, 5, -6), 42);
    action(2, 3);

    // The window outlives engine, so it gets its own procedure back first, ahead of an ASSERT that
    // could leave the test early.
    SetWindowLongPtrA(window, GWLP_WNDPROC, previous);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].engine, &engine);
    EXPECT_EQ(arrivals[0].window, window.hwnd);
    EXPECT_EQ(arrivals[0].wParam, 5u);
    EXPECT_EQ(arrivals[0].lParam, -6);
    EXPECT_EQ(arrivals[1].engine, &engine);
    EXPECT_EQ(arrivals[1].wParam, 2u);
    EXPECT_EQ(arrivals[1].lParam, 3);
}

// Start-up and shut-down as GDI+ would see them.
std::vector<ULONG_PTR> shutDown;
Gdiplus::Status WINAPI FakeStartup(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput*,
                                   Gdiplus::GdiplusStartupOutput*) {
    *token = 77;
    return Gdiplus::Ok;
}
// Stays -1 until FakeShutdown runs, so a shutdown that never came cannot pass for one with no
// records.
int recordsAtShutdown = -1;
void WINAPI FakeShutdown(ULONG_PTR token) {
    shutDown.push_back(token);
    // Counted at the moment of shutdown, which shows whether the records went before GDI+ did.
    recordsAtShutdown = skinnedWindows.Count();
}

// Records hold GDI+ pictures (title glyphs, drop arrows, frame layers): they
// go before GDI+ does.
TEST_F(SkinEngineTest, DestroyReleasesTheCaptionIconAndGdiplus) {
    const GdiplusEntryPoints real = SetGdiplusEntryPoints({FakeStartup, FakeShutdown});
    shutDown.clear();
    ASSERT_EQ(StartupGdiplus(), 77u);
    // LoadIconA returns a shared system icon that must not be destroyed, so the setting gets a
    // copy.
    skinSettings.captionIcon = CopyIcon(LoadIconA(nullptr, IDI_APPLICATION));
    ASSERT_NE(skinSettings.captionIcon, nullptr);
    // Kept aside because Destroy clears the setting.
    const HICON icon = skinSettings.captionIcon;

    SkinEngine engine;
    skinnedWindows.Append(std::make_unique<WindowSkinRecord>());
    engine.Destroy();
    // Comes after Destroy, so that the made-up token 77 goes to FakeShutdown and not to the real
    // GDI+.
    SetGdiplusEntryPoints(real);

    EXPECT_EQ(shutDown, std::vector<ULONG_PTR>{77});
    EXPECT_EQ(recordsAtShutdown, 0) << "no record outlives GDI+";
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(icon, &info)) << "the caption icon should be destroyed";
    EXPECT_EQ(skinSettings.captionIcon, nullptr);
}

} // namespace
