#include "gallery/GalleryWindow.h"

#include "skin/SkinEngine.h"
#include "tests/support/SkinSettingsFixture.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

namespace {

class GalleryTest : public SkinSettingsTest {
protected:
    static void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    SkinEngine engine;
};

TEST_F(GalleryTest, SkinsEveryControlKindItHolds) {
    const HWND window = CreateGalleryWindow(engine, GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
    ASSERT_NE(window, nullptr);
    Pump();
    const WindowSkinRecord* record = skinnedWindows.At(FindWindowRecord(window));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->buttons.Count(), 5) << "two push buttons, a check box, two radio buttons";
    // Two edit boxes, the up-down control's buddy, and the edit fields of the
    // drop-down and the simple combo box.
    EXPECT_EQ(record->edits.Count(), 5);
    EXPECT_EQ(record->combos.Count(), 3);
    // A list box, a simple combo box's list, a list view, a tree view, an IP
    // address and a date picker.
    EXPECT_EQ(record->listControls.Count(), 6);
    DestroyWindow(window);
    Pump();
    EXPECT_EQ(skinnedWindows.Count(), 0);
}

// GDI objects that Wine's own control of a class leaves behind over some
// window lives, without any skin (its IP address control keeps one each).
int PlainControlLeak(const char* className, int cycles) {
    const auto once = [className] {
        const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr,
                                            nullptr, nullptr, nullptr);
        CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, 0, 0, 120, 22, window, nullptr,
                        nullptr, nullptr);
        DestroyWindow(window);
    };
    once();
    const int live = CountLiveGdiObjects();
    for (int i = 0; i < cycles; ++i)
        once();
    return CountLiveGdiObjects() - live;
}

TEST_F(GalleryTest, OpeningAndClosingItLeavesNothingBehind) {
    const auto cycle = [&](int) {
        const HWND window =
            CreateGalleryWindow(engine, GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
        Pump();
        DestroyWindow(window);
        Pump();
    };
    // Its warm-up runs count too.
    const int systemOwn = PlainControlLeak(WC_IPADDRESSA, 100 + 5);
    EXPECT_TRUE(LeavesNothingBehind(100, cycle, systemOwn));
    EXPECT_EQ(skinnedWindows.Count(), 0);
}

} // namespace
