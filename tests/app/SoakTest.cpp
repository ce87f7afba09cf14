#include "app/MainForm.h"
#include "app/SkinStartup.h"

#include "tests/app/MainFormFixture.h"
#include "tests/support/Soak.h"

#include <memory>
#include <vector>

namespace {

// The judge itself: a phase of 10,000 runs, as long as the repaint soak, that
// leaks 64 bytes or one brush per run must fail; the same runs freeing what
// they take must pass. What leaked is given back after the phase.
TEST(SoakJudgeTest, ALeakPerRunFailsAndTheSameWorkWithoutItPasses) {
    struct Case {
        const char* name;
        bool leaks64Bytes;
        bool leaksABrush;
    };
    for (const Case& c : {Case{"nothing kept", false, false}, Case{"64 bytes kept", true, false},
                          Case{"a brush kept", false, true}}) {
        SCOPED_TRACE(c.name);
        constexpr int kRuns = 10000;
        std::vector<std::unique_ptr<char[]>> blocks(kRuns);
        std::vector<HBRUSH> brushes(kRuns, nullptr);
        const SoakPhase phase = RunSoakPhase(c.name, 100, kRuns, [&](int i) {
            auto block = std::make_unique<char[]>(64);
            const HBRUSH brush = CreateSolidBrush(RGB(i % 256, 0, 0));
            if (c.leaks64Bytes)
                blocks[i] = std::move(block);
            if (c.leaksABrush) {
                DeleteObject(brushes[i]); // a warm-up's, kept under the same index
                brushes[i] = brush;
            } else {
                DeleteObject(brush);
            }
        });
        for (const HBRUSH brush : brushes)
            DeleteObject(brush);
        EXPECT_EQ(static_cast<bool>(LeftNothingBehind(phase)), !c.leaks64Bytes && !c.leaksABrush);
    }
}


void Repaint(HWND window, UINT flags) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | flags);
}

// The real main window, skinned as the program skins it at its start, its
// first paint done.
class SoakTest : public SkinnedMainFormTest {
protected:
    void SetUp() override {
        SkinnedMainFormTest::SetUp();
        DrainMessages();
        ASSERT_GE(FindWindowRecord(form.Window()), 1);
    }
};

// A full repaint of the window and its controls costs 3 to 9 ms under Wine
// (unskinned about 3 ms, mostly the edit box's scroll bar), so a run repaints
// the frame from its back buffer or one control, in turn; every 100th
// repaints everything, frames included, and every 500th the window grows by
// a pixel and back, so that the back buffer and the rounded region are made
// again.
TEST_F(SoakTest, TenThousandRepaintsLeaveNothingBehind) {
    const HWND w = form.Window();
    const HWND controls[] = {form.编辑框1, form.组合框1, form.按钮1, form.按钮2};
    RECT outer{};
    GetWindowRect(w, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const auto resize = [w](int cx, int cy) {
        SetWindowPos(w, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const SoakPhase repaints = RunSoakPhase("main window repaints", 500, 10000, [&](int i) {
        if (i % 500 == 499) {
            resize(width + 1, height);
            resize(width, height);
        }
        if (i % 100 == 99)
            Repaint(w, RDW_FRAME | RDW_ALLCHILDREN);
        else
            Repaint(i % 2 ? controls[i / 2 % 4] : w, 0);
    });
    EXPECT_TRUE(LeftNothingBehind(repaints));
}

TEST_F(SoakTest, HoversAndTitleButtonFadesLeaveNothingBehind) {
    const HWND w = form.Window();
    const SoakPhase hovers = RunSoakPhase("main window control hovers", 20, 500, [&](int) {
        for (const HWND control : {form.编辑框1, form.组合框1, form.按钮1, form.按钮2})
            PassPointerOver(control);
        DrainMessages();
    });
    EXPECT_TRUE(LeftNothingBehind(hovers));

    bool everyFadeRan = true;
    const SoakPhase fades = RunSoakPhase("main window title fades", 10, 150, [&](int) {
        everyFadeRan = FadeThroughTitleButtons(w) && everyFadeRan;
        DrainMessages();
    });
    EXPECT_TRUE(everyFadeRan) << "a title button stayed dark, or the fade timer ran on";
    EXPECT_TRUE(LeftNothingBehind(fades));
}

} // namespace
