/*
 * Checks how progress bars are registered, how much of a bar counts as filled, and what is painted
 * on it. Bars are added first, then Install skins the window and its progress bars, and the
 * painting tests read the shown pixels back. ProgressBarLength is tested alone on a length of 200,
 * and some of its ranges are then repeated on a real horizontal and a real vertical bar. The
 * ground is read on bars whose position was never set.
 */
#include "skin/controls/ProgressBarSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSkin = RGB(0, 160, 0);

// The bar, shaded into the skin colour; the purple background never is.
bool IsBar(COLORREF c) {
    // Green must lead both red and blue by 50. The skin colour (0, 160, 0) passes, while white
    // fails, since 255 is less than 255 + 50.
    return GetGValue(c) >= GetRValue(c) + 50 && GetGValue(c) >= GetBValue(c) + 50;
}

// Adds the progress bar class to the shared fixture and a strong green skin colour, which lets
// IsBar tell filled pixels from the ground.
class ProgressBarSkinTest : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&classes);
        skinSettings.skinColor = kSkin;
    }
    // The window skinned, then its progress bars (once more changes nothing).
    void Install() {
        SkinnedControlsTest::Install();
        InstallProgressSkins(index, window);
    }
    HWND AddProgress(DWORD style, int x, int y, int width, int height) {
        return AddControl(PROGRESS_CLASSA, "", style, x, y, width, height);
    }
    // Positions count from 1; a result above 0 means that the bar was found.
    int PositionOf(HWND progress) { return Record().progressBars.Find(progress); }
};

TEST_F(ProgressBarSkinTest, EachProgressBarIsRegisteredWithItsDirection) {
    const HWND horizontal = AddProgress(0, 10, 110, 140, 20);
    const HWND vertical = AddProgress(PBS_VERTICAL, 160, 110, 20, 80);
    Install();

    for (const HWND progress : {horizontal, vertical}) {
        ASSERT_GT(PositionOf(progress), 0);
        EXPECT_EQ(Record().progressBars.At(PositionOf(progress))->vertical,
                  progress == vertical ? 1 : 0);
    }
    EXPECT_EQ(PositionOf(horizontal), 1) << "the empty first record is reused";
}

// As the system's own bar: the part of the range reached, counted from its
// low end; an empty range reaches nothing.
TEST(ProgressBarLength, IsThePartOfTheRangeReachedFromItsLowEnd) {
    // A range of 0 to 3 at 1 gives 200 / 3 = 66.67, cut to 66. In the widest range the position is
    // 2^31 above the low end out of 2^32 - 1, which is half; a difference taken in int would
    // overflow there.
    const struct {
        int low, high, pos;
        int length; // of 200
    } cases[] = {
        {0, 100, 0, 0},
        {0, 100, 50, 100},
        {0, 100, 100, 200},
        {50, 150, 100, 100},
        {50, 150, 50, 0},
        {0, 3, 1, 66},              // truncated
        {0, 100, 150, 200},         // past the end
        {0, 100, -20, 0},           // before the start
        {50, 50, 50, 0},            // empty
        {0, 0, 0, 0},               // empty
        {INT_MIN, INT_MAX, 0, 100}, // wider than an int can hold
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressBarLength(200, c.low, c.high, c.pos), c.length)
            << c.low << ".." << c.high << " at " << c.pos;
    EXPECT_EQ(ProgressBarLength(0, 0, 100, 50), 0);
}

TEST_F(ProgressBarSkinTest, TheBarShowsThePartReachedOverTheGround) {
    const HWND horizontal = AddProgress(0, 10, 110, 140, 20);
    const HWND vertical = AddProgress(PBS_VERTICAL, 160, 105, 20, 90);
    Install();
    Show();
    // The last field is the fraction of the extent that should be filled: 50 to 150 at 100 gives
    // 0.5, the same as 0 to 100 at 50.
    const struct {
        int low, high, pos;
        double reached;
    } ranges[] = {
        {0, 100, 0, 0}, {0, 100, 50, 0.5}, {0, 100, 100, 1}, {50, 150, 100, 0.5}, {50, 50, 50, 0},
    };
    for (const HWND progress : {horizontal, vertical}) {
        const bool isVertical = progress == vertical;
        const SIZE size = SizeOf(progress);
        const int extent = isVertical ? size.cy : size.cx;
        // Along the bar from where it starts (the left, or the bottom), and
        // three quarters across, where its gradient is nearly the skin colour.
        const auto pixel = [&](const DibCanvas& shown, int along) {
            // A vertical bar grows upwards, so its distance is counted back from the last row: 0
            // is y = cy - 1.
            return isVertical ? shown.Rgb(size.cx * 3 / 4, size.cy - 1 - along)
                              : shown.Rgb(along, size.cy * 3 / 4);
        };
        for (const auto& r : ranges) {
            SendMessageA(progress, PBM_SETRANGE32, r.low, r.high);
            SendMessageA(progress, PBM_SETPOS, r.pos, 0);
            // The control invalidates itself; the skin paints what it shows.
            UpdateWindow(progress);
            const auto shown = ShownWindow(progress);
            const int length = static_cast<int>(extent * r.reached);
            const std::string what = std::string(isVertical ? "vertical " : "horizontal ") +
                                     std::to_string(r.low) + ".." + std::to_string(r.high) +
                                     " at " + std::to_string(r.pos);
            // With nothing reached every pixel is searched, as a stray sliver of bar could slip
            // between single samples.
            if (length == 0) {
                int bar = 0;
                for (int y = 0; y < size.cy; ++y)
                    for (int x = 0; x < size.cx; ++x)
                        bar += IsBar(shown->Rgb(x, y));
                EXPECT_EQ(bar, 0) << what << ": only the ground";
                continue;
            }
            // The samples keep 3 or 4 pixels off both ends. With an extent of 140 at half, length
            // is 70: bar at 3, 35 and 66, ground at 72.
            for (const int along : {3, length / 2, length - 4})
                EXPECT_TRUE(IsBar(pixel(*shown, along)))
                    << what << " at " << along << ": " << std::hex << pixel(*shown, along);
            if (length + 2 < extent - 2) {
                const COLORREF ground = pixel(*shown, length + 2);
                EXPECT_FALSE(IsBar(ground)) << what << ": past the bar " << std::hex << ground;
            }
        }
    }
}

TEST_F(ProgressBarSkinTest, TheGroundIsAnOutlineOverAGradientAcrossTheBar) {
    const HWND horizontal = AddProgress(0, 10, 110, 140, 20);
    const HWND vertical = AddProgress(PBS_VERTICAL, 160, 105, 20, 90);
    Install();
    Show();
    for (const HWND progress : {horizontal, vertical}) {
        const bool isVertical = progress == vertical;
        const SIZE size = SizeOf(progress);
        const auto shown = ShownWindow(progress);
        // The gradient runs over the short side, so this is the width of a vertical bar and the
        // height of a horizontal one.
        const int across = isVertical ? size.cx : size.cy;
        const auto point = [&](int a) {
            return isVertical ? POINT{a, size.cy / 2} : POINT{size.cx / 2, a};
        };
        // The gradient runs across the bar, white at 160 to black at 30.
        for (const int a : {2, across / 2, across - 3}) {
            const POINT p = point(a);
            // With 20 pixels across, the samples are 2, 10 and 17, at 2/19, 10/19 and 17/19 of the
            // gradient. The helper gives two results, and a pixel may match either or lie between
            // them, with 5 to spare.
            const GradientPixel expected = GradientOver(
                Behind(progress, p.x, p.y), a / (across - 1.0), kWhite, 160, kBlack, 30);
            const COLORREF pixel = shown->Rgb(p.x, p.y);
            EXPECT_TRUE(Between(pixel, expected.plain, expected.premultiplied, 5))
                << (isVertical ? "vertical" : "horizontal") << " at " << a << ": " << std::hex
                << pixel << " for " << expected.plain << " or " << expected.premultiplied;
        }
        // The outline: black at 50 along the first side.
        const POINT outline = point(0);
        EXPECT_TRUE(NearRgb(shown->Rgb(outline.x, outline.y),
                            Blend(Behind(progress, outline.x, outline.y), kBlack, 50), 4))
            << std::hex << shown->Rgb(outline.x, outline.y);
    }
}

} // namespace
