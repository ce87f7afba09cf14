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
    // Two push buttons, a check box, two radio buttons; in the group box a
    // push button and a check box, in the container a radio button; three
    // picture buttons; the tab control's push button.
    EXPECT_EQ(record->buttons.Count(), 12);
    int pictureButtons = 0;
    for (const ButtonRecord& button : record->buttons)
        pictureButtons += button.kind == PictureButton || button.kind == StatePictureButton;
    EXPECT_EQ(pictureButtons, 3);
    // Two edit boxes, the up-down control's buddy, the edit fields of the
    // drop-down and the simple combo box, and one in the group box and one on
    // the tab control.
    EXPECT_EQ(record->edits.Count(), 7);
    EXPECT_EQ(record->combos.Count(), 3);
    // A list box, a simple combo box's list, a list view, a tree view, an IP
    // address and a date picker, and the container's list box.
    EXPECT_EQ(record->listControls.Count(), 7);
    EXPECT_EQ(record->trackBars.Count(), 2);
    EXPECT_EQ(record->progressBars.Count(), 2);
    // The group box, the container and the tab control, which keeps its own
    // paint.
    EXPECT_EQ(record->panels.Count(), 3);
    EXPECT_EQ(record->childControls.Count(), 1);
    EXPECT_EQ(record->strip.buttons.size(), 5u)
        << "help, the gallery's own, minimise, maximise, close";
    EXPECT_EQ(record->status.panes.size(), 3u);
    DestroyWindow(window);
    Pump();
    EXPECT_EQ(skinnedWindows.Count(), 0);
}

// The selected tab shares the page's white, keyed out to show the picture:
// its label must still be read there, in light ink (it was dark ink on the
// dark picture, with light fringes of the key around it).
TEST_F(GalleryTest, TheSelectedTabsLabelIsLightOnThePicture) {
    const HWND window = CreateGalleryWindow(engine, GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
    ASSERT_NE(window, nullptr);
    const HWND tabs = FindWindowExA(window, nullptr, WC_TABCONTROLA, nullptr);
    ASSERT_NE(tabs, nullptr);
    for (const int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        SendMessageA(tabs, TCM_SETCURSEL, selected, 0);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        RECT label{};
        SendMessageA(tabs, TCM_GETITEMRECT, selected, reinterpret_cast<LPARAM>(&label));
        InflateRect(&label, -3, -3);
        const HDC dc = GetDC(tabs);
        int lightInk = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                lightInk += GetRValue(c) >= 0xF5 && GetGValue(c) >= 0xF5 && GetBValue(c) >= 0xF5;
            }
        ReleaseDC(tabs, dc);
        EXPECT_GT(lightInk, 15) << "the label is not drawn in light ink";
    }
    DestroyWindow(window);
    Pump();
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
