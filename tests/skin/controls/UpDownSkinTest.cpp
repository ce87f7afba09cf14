/*
 * Checks the skin of up-down controls through the record kept for each control, the hit test that
 * picks a half, and the pixels shown. Tests add their controls first and then call Install, which
 * skins the window and registers the controls; tests that read pixels also call Show. Mouse
 * messages sent straight to a control change its record and its picture, and ShowsLook works out
 * the expected gradient from the background behind the control to compare with what is shown.
 */
#include "skin/controls/UpDownSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSkin = RGB(0, 160, 0);

// Tells arrow pixels from the gradient by brightness: black sums to 0, while even undiluted kSkin
// sums to 160, so the limit of 60 leaves room for blending on both sides.
bool IsArrow(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 60;
}

enum class Look { Normal, Hot, Pressed };

class UpDownSkinTest : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        // The up-down window class has to be registered before AddUpDown can create a control of
        // it.
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&classes);
        skinSettings.skinColor = kSkin;
    }
    // The window skinned, then its up-down controls (once more changes nothing).
    void Install() {
        SkinnedControlsTest::Install();
        InstallUpDownSkins(index, window);
    }
    HWND AddUpDown(DWORD style, int x, int y, int width, int height) {
        return AddControl(UPDOWN_CLASSA, "", style, x, y, width, height);
    }
    // A registered control has a position above 0. RecordOf does not check for that, so Install
    // must have run before a test uses the record.
    int PositionOf(HWND upDown) { return Record().upDowns.Find(upDown); }
    UpDownRecord* RecordOf(HWND upDown) { return Record().upDowns.At(PositionOf(upDown)); }

    // Whether a half (0 first, 1 second) shows a look: two points inside it,
    // near the start and the end of its gradient, clear of edge and arrow.
    testing::AssertionResult ShowsLook(HWND upDown, int half, Look look, bool firstOfVertical) {
        const bool horizontal = RecordOf(upDown)->horizontal != 0;
        RECT r{};
        GetWindowRect(upDown, &r);
        // The control is halved in whole pixels: 16 by 30 vertical gives bw 16 and bh 15, so half
        // 1 starts at by 15; 30 by 16 horizontal gives bw 15 and bx 15.
        const int bw = horizontal ? (r.right - r.left) / 2 : r.right - r.left;
        const int bh = horizontal ? r.bottom - r.top : (r.bottom - r.top) / 2;
        const int bx = half == 1 && horizontal ? bw : 0;
        const int by = half == 1 && !horizontal ? bh : 0;
        // Steps from the first pixel of the gradient to its last: 14 for a half of 15, which puts
        // the sample points at 3 and 11, or 3/14 and 11/14 of the way.
        const int length = (horizontal ? bw : bh) - 1;
        COLORREF from = kWhite, to = kSkin;
        // The normal look starts at alpha 60 in the upper half of a vertical control and at 20 in
        // the other halves. Hot and pressed replace both alphas, so firstOfVertical matters to the
        // normal look alone.
        int fromAlpha = firstOfVertical ? 60 : 20, toAlpha = 100;
        if (look == Look::Hot) {
            fromAlpha = 100;
            toAlpha = 150;
        } else if (look == Look::Pressed) {
            std::swap(from, to);
            fromAlpha = 100;
            toAlpha = 150;
        }
        const auto shown = ShownWindow(upDown);
        for (const int along : {3, length - 3}) {
            const POINT p = horizontal ? POINT{bx + along, 2} : POINT{2, by + along};
            // The gradient lies on a face, which is the background behind the control under white
            // at 160. Behind is read at the same point, so the background may vary from pixel to
            // pixel.
            const COLORREF face = Blend(Behind(upDown, p.x, p.y), kWhite, 160);
            const GradientPixel expected = GradientOver(face, static_cast<double>(along) / length,
                                                        from, fromAlpha, to, toAlpha);
            const COLORREF pixel = shown->Rgb(p.x, p.y);
            // Any pixel between plain and premultiplied interpolation passes, give or take 5, so
            // the test does not tie the painter to one of the two.
            if (!Between(pixel, expected.plain, expected.premultiplied, 5))
                return testing::AssertionFailure()
                       << "half " << half << " at " << p.x << "," << p.y << ": " << std::hex
                       << pixel << " for " << expected.plain << " or " << expected.premultiplied;
        }
        return testing::AssertionSuccess();
    }
};

TEST_F(UpDownSkinTest, EachUpDownControlIsRegisteredWithItsDirection) {
    const HWND vertical = AddUpDown(0, 10, 110, 16, 30);
    const HWND horizontal = AddUpDown(UDS_HORZ, 40, 110, 30, 16);
    Install();

    for (const HWND upDown : {vertical, horizontal}) {
        ASSERT_GT(PositionOf(upDown), 0);
        const UpDownRecord& record = *RecordOf(upDown);
        EXPECT_EQ(record.horizontal, upDown == horizontal ? 1 : 0);
        EXPECT_EQ(record.hot, 0);
        EXPECT_EQ(record.pressed, 0);
    }
}

// The middle line belongs to the first half; a captured mouse above or left
// of the control (negative coordinates) is in the first half too.
TEST_F(UpDownSkinTest, TheHalfUnderAPointIsPastTheMiddleLineOrNot) {
    const HWND vertical = AddUpDown(0, 10, 110, 16, 30);
    const HWND horizontal = AddUpDown(UDS_HORZ, 40, 110, 30, 16);
    Install();
    const struct {
        HWND upDown;
        int x, y;
        // With 30 pixels the middle is 30 / 2 = 15: coordinate 15 still gives 0 and 16 gives 1.
        // The other coordinate has no say, so x -5 with y 20 gives 1, and y 40, below the control,
        // counts as the second half.
        int half;
    } cases[] = {
        {vertical, 5, 10, 0},   {vertical, 5, 15, 0},    {vertical, 5, 16, 1},
        {vertical, 5, 40, 1},   {vertical, 5, -5, 0},    {vertical, -5, 20, 1},
        {horizontal, 10, 5, 0}, {horizontal, 15, 5, 0},  {horizontal, 16, 5, 1},
        {horizontal, -3, 5, 0}, {horizontal, 20, -9, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpDownHitPart(index, PositionOf(c.upDown), At(c.x, c.y)), c.half)
            << (c.upDown == vertical ? "vertical " : "horizontal ") << c.x << "," << c.y;
}

TEST_F(UpDownSkinTest, EachHalfShowsItsLookAndItsArrow) {
    const HWND vertical = AddUpDown(0, 10, 110, 16, 30);
    const HWND horizontal = AddUpDown(UDS_HORZ, 40, 110, 30, 16);
    Install();
    Show();
    const struct {
        const char* name;
        Look look;
        int half; // the active one
    } states[] = {
        {"normal", Look::Normal, -1},         {"hot first", Look::Hot, 0},
        {"hot second", Look::Hot, 1},         {"pressed first", Look::Pressed, 0},
        {"pressed second", Look::Pressed, 1},
    };
    for (const HWND upDown : {vertical, horizontal}) {
        const bool isVertical = upDown == vertical;
        for (const auto& s : states) {
            const LPARAM point =
                isVertical ? At(8, s.half == 1 ? 22 : 7) : At(s.half == 1 ? 22 : 7, 8);
            if (s.look == Look::Normal) {
                SendMessageA(upDown, WM_MOUSELEAVE, 0, 0);
            } else {
                SendMessageA(upDown, WM_MOUSEMOVE, 0, point);
                if (s.look == Look::Pressed)
                    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, point);
            }
            // Painted again from the record alone, as a paint message does.
            Repaint(upDown);
            for (int half = 0; half < 2; ++half) {
                // For the normal state s.half is -1 and matches neither half, so both are expected
                // to look normal.
                const Look look = half == s.half ? s.look : Look::Normal;
                EXPECT_TRUE(ShowsLook(upDown, half, look, isVertical && half == 0))
                    << (isVertical ? "vertical, " : "horizontal, ") << s.name;
            }
            // The button goes up before the mouse leaves, so the next state starts neither pressed
            // nor hot.
            if (s.look == Look::Pressed)
                SendMessageA(upDown, WM_LBUTTONUP, 0, point);
            SendMessageA(upDown, WM_MOUSELEAVE, 0, 0);
        }

        // The arrows point away from the middle line, centred in their halves.
        Repaint(upDown);
        const auto shown = ShownWindow(upDown);
        RECT r{};
        GetWindowRect(upDown, &r);
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        for (int half = 0; half < 2; ++half) {
            const RECT box = isVertical ? RECT{0, half * (h / 2), w, (half + 1) * (h / 2)}
                                        : RECT{half * (w / 2), 0, (half + 1) * (w / 2), h};
            // Starts inside out, so the first dark pixel sets all four sides. A box 16 wide at 0
            // starts with left 16 and right -1; if no dark pixel is found, right stays below left
            // and the assertion after the scan stops the test.
            RECT dark{box.right, box.bottom, box.left - 1, box.top - 1};
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    if (IsArrow(shown->Rgb(x, y))) {
                        dark.left = std::min<LONG>(dark.left, x);
                        dark.top = std::min<LONG>(dark.top, y);
                        dark.right = std::max<LONG>(dark.right, x);
                        dark.bottom = std::max<LONG>(dark.bottom, y);
                    }
            const std::string what = std::string(isVertical ? "vertical" : "horizontal") +
                                     ", half " + std::to_string(half);
            ASSERT_GE(dark.right, dark.left) << what << ": no arrow";
            EXPECT_EQ(dark.right - dark.left + 1, isVertical ? 7 : 4) << what;
            EXPECT_EQ(dark.bottom - dark.top + 1, isVertical ? 4 : 7) << what;
            // The tolerance of 1 covers parity: 7 dark columns such as 4 to 10 centre on 7, while
            // a box of 16 columns centres on 7.5.
            EXPECT_NEAR((dark.left + dark.right) / 2.0, (box.left + box.right - 1) / 2.0, 1)
                << what;
            EXPECT_NEAR((dark.top + dark.bottom) / 2.0, (box.top + box.bottom - 1) / 2.0, 1)
                << what;
            // The arrow's tip: the single dark pixel of its outermost row or column.
            const bool tipFirst = half == 0;
            // The outermost line is the top or left one for half 0 and the bottom or right one for
            // half 1. An arrow turned round would have its wide base there and count more than one
            // pixel.
            const int tipRow = tipFirst ? dark.top : dark.bottom;
            const int tipColumn = tipFirst ? dark.left : dark.right;
            int tip = 0;
            for (int i = isVertical ? dark.left : dark.top;
                 i <= (isVertical ? dark.right : dark.bottom); ++i)
                tip += IsArrow(isVertical ? shown->Rgb(i, tipRow) : shown->Rgb(tipColumn, i));
            EXPECT_EQ(tip, 1) << what << ": points away from the middle";
        }
    }
    Pump();
}

// The half under the mouse is painted when the mouse arrives and again when
// it crosses the middle line, not on every move; the control's own repaint
// of the arrow under the mouse keeps that half.
TEST_F(UpDownSkinTest, HoverPaintsOnArrivalAndAtTheMiddleLineOnly) {
    const HWND upDown = AddUpDown(0, 10, 110, 16, 30);
    Install();
    Show();
    SendMessageA(upDown, WM_MOUSEMOVE, 0, At(8, 10));
    EXPECT_TRUE(ShowsLook(upDown, 0, Look::Hot, true));
    EXPECT_TRUE(ShowsLook(upDown, 1, Look::Normal, false));
    // Flushes a paint that may still be pending, which would otherwise cover the scribble and look
    // like a paint caused by the next move.
    UpdateWindow(upDown);

    ScribbleOver(upDown);
    SendMessageA(upDown, WM_MOUSEMOVE, 0, At(8, 12));
    UpdateWindow(upDown);
    // Point 2,3 is also where ShowsLook samples the first half, so a repaint would have replaced
    // the black of the scribble.
    EXPECT_EQ(ShownWindow(upDown)->Rgb(2, 3), kBlack) << "no second paint within a half";

    // Moving from 12 to 20 crosses the middle at 15 and has to repaint both halves: the first
    // loses its hot look and the scribble, the second turns hot.
    SendMessageA(upDown, WM_MOUSEMOVE, 0, At(8, 20));
    EXPECT_TRUE(ShowsLook(upDown, 0, Look::Normal, true));
    EXPECT_TRUE(ShowsLook(upDown, 1, Look::Hot, false));
    EXPECT_EQ(RecordOf(upDown)->hotPart, 1);
    UpdateWindow(upDown);
    EXPECT_TRUE(ShowsLook(upDown, 1, Look::Hot, false)) << "after the control's own repaint";

    SendMessageA(upDown, WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(ShowsLook(upDown, 0, Look::Normal, true));
    EXPECT_TRUE(ShowsLook(upDown, 1, Look::Normal, false));
    EXPECT_EQ(RecordOf(upDown)->hot, 0);
    Pump();
}

} // namespace
