/*
 * Puts the gallery window through many rounds of opening, repainting, hovering and title button
 * fades, and checks that resource use does not keep growing. The bodies go through RunSoakPhase,
 * whose result LeftNothingBehind judges, in the opening test against an allowance measured on
 * plain controls. Rounds on the gallery end by draining the message queue, so that their work
 * falls inside the phase that caused it.
 */
#include "gallery/GalleryWindow.h"

#include "skin/SkinEngine.h"
#include "tests/support/SkinSettingsFixture.h"
#include "tests/support/Soak.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

class GallerySoakTest : public SkinSettingsTest {
protected:
    // Returns as soon as the queue is empty instead of waiting, so a round cannot hang here.
    static void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    HWND Open() {
        const HWND window =
            CreateGalleryWindow(engine, GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
        Pump();
        return window;
    }
    // Shared by all openings of one test, so whatever it kept per window would show up as growth.
    SkinEngine engine;
};

// Wine's IP address control keeps a GDI object for every life (see
// GalleryTest); measured here with the same number of lives, unskinned.
SoakAllowance WithWinesOwnDrift(int lives) {
    const SoakPhase own = RunSoakPhase("plain IP address controls", 5, lives, [](int) {
        const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr,
                                            nullptr, nullptr, nullptr);
        CreateWindowExA(0, WC_IPADDRESSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 120, 22, window,
                        nullptr, nullptr, nullptr);
        // Destroying the parent takes the child control with it, so one call ends both lives.
        DestroyWindow(window);
    });
    SoakAllowance allowed;
    // Growth below zero counts as none: a phase that ends 3 objects lower adds 0, rather than
    // tightening the allowance.
    allowed.gdiObjects += std::max(0, own.SecondHalfGdiGrowth());
    allowed.privateBytesPerHalf += std::max(0LL, own.SecondHalfPrivateGrowth());
    return allowed;
}

// One opening and closing costs 0.3 to 0.5 s under Wine: 40-odd controls
// made, skinned, shown and painted once each.
TEST_F(GallerySoakTest, TwoHundredOpeningsAndClosingsLeaveNothingBehind) {
    int opened = 0;
    const SoakPhase cycles = RunSoakPhase("gallery open/close", 5, 200, [&](int) {
        const HWND window = Open();
        // The comparison adds 1 for a window that has a record and 0 otherwise; the warm-up rounds
        // count too, hence 5 + 200 below.
        opened += FindWindowRecord(window) >= 1;
        DestroyWindow(window);
        Pump();
    });
    EXPECT_EQ(opened, 5 + 200) << "every opening made a skinned window";
    EXPECT_TRUE(LeftNothingBehind(cycles, WithWinesOwnDrift(200)));
    EXPECT_EQ(skinnedWindows.Count(), 0);
}

BOOL CALLBACK CollectVisible(HWND child, LPARAM list) {
    if (IsWindowVisible(child))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

TEST_F(GallerySoakTest, RepaintsHoversAndTitleButtonFadesLeaveNothingBehind) {
    const HWND window = Open();
    ASSERT_NE(window, nullptr);
    const SoakPhase repaints = RunSoakPhase("gallery repaints", 5, 100, [&](int) {
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    });
    EXPECT_TRUE(LeftNothingBehind(repaints));

    // Every control the pointer can reach, the parts of compound controls included.
    std::vector<HWND> controls;
    // The enumeration also descends into children of children. The handles stay valid for the
    // whole phase because the window is kept open.
    EnumChildWindows(window, CollectVisible, reinterpret_cast<LPARAM>(&controls));
    const SoakPhase hovers = RunSoakPhase("gallery control hovers", 3, 40, [&](int) {
        for (const HWND control : controls)
            PassPointerOver(control);
        Pump();
    });
    EXPECT_TRUE(LeftNothingBehind(hovers));

    bool everyFadeRan = true;
    const SoakPhase fades = RunSoakPhase("gallery title fades", 5, 60, [&](int) {
        // The call stands left of && so that the fades still run after a failed round; the other
        // way round, one failure would skip all later ones.
        everyFadeRan = FadeThroughTitleButtons(window) && everyFadeRan;
        Pump();
    });
    EXPECT_TRUE(everyFadeRan) << "a title button stayed dark, or the fade timer ran on";
    EXPECT_TRUE(LeftNothingBehind(fades));
    DestroyWindow(window);
    Pump();
}

} // namespace
