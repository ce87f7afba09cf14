/*
 * Checks how the caption's icon and title are redrawn on a back buffer that already exists. The
 * window tests rebuild first, since that makes both the back buffer and the caption snapshot, then
 * redraw and compare blocks of pixels. The snapshot holds the band without icon or text, so
 * equality with it means nothing is drawn there. The glow test needs no window and draws on a
 * plain canvas.
 */
#include "skin/frame/Caption.h"

#include "gdip/Bitmap.h"
#include "gdip/Graphics.h"
#include "platform/Platform.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/SkinnedFrameFixture.h"

#include <vector>

namespace {

using CaptionTest = SkinnedFrameTest;

// Pixels of a rectangle of a DC, row by row.
std::vector<COLORREF> Area(HDC dc, const RECT& r) {
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    return pixels;
}

TEST_F(CaptionTest, AShortTitleAfterALongOneLeavesNoGhostAndNothingUnderTheButtons) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const HDC back = Record().buffer.canvas.dc();
    // One column left of the buttons is included, so a title that runs right up to them is caught
    // too.
    const RECT strip{Record().strip.left - 1, 0, kWidth, 45};
    const std::vector<COLORREF> buttons = Area(back, strip);

    engine.DrawCaptionIconAndText(index, nullptr,
                                  std::string("一个很长很长很长很长很长很长很长的标题"));
    EXPECT_EQ(Area(back, strip), buttons) << "the title stops left of the title buttons";
    EXPECT_NE(Area(back, {100, 8, 200, 40}),
              Area(Record().caption.snapshot.dc(), {100, 8, 200, 40}))
        << "the long title reaches x = 100..200";

    // There is no rebuild between the two titles, so this call has to clear what the long one
    // left.
    engine.DrawCaptionIconAndText(index, nullptr, std::string("短"));
    EXPECT_EQ(Area(back, {60, 0, Record().strip.left - 1, 45}),
              Area(Record().caption.snapshot.dc(), {60, 0, Record().strip.left - 1, 45}))
        << "right of the short title the caption is as it was before any text";
    EXPECT_NE(Area(back, {29, 8, 45, 40}), Area(Record().caption.snapshot.dc(), {29, 8, 45, 40}))
        << "the short title is there";
}

// A large caption font in a short caption band: a new title, then the old
// one again, leaves the rows below the band as a full rebuild paints them.
// (The restored box reached y = 41 while the band's snapshot is 25 tall.)
TEST_F(CaptionTest, ATitleInAShortBandLeavesNoGhostRowsBelowIt) {
    Record().caption.height = 25;
    Record().caption.fontSize = 24;
    engine.RebuildBackBuffer(index, nullptr, false);
    const HDC back = Record().buffer.canvas.dc();
    // Rows 25 to 44 start just under the band of 25, where the snapshot has no pixels to restore
    // from.
    const RECT below{0, 25, Record().strip.left - 1, 45};
    const std::vector<COLORREF> rebuilt = Area(back, below);
    engine.DrawCaptionIconAndText(index, nullptr, std::string("一个很长很长的新标题"));
    // The window's own text is what the rebuild drew, so the rows must match the rebuilt ones
    // again.
    engine.DrawCaptionIconAndText(index, nullptr, WindowText(window));
    EXPECT_EQ(Area(back, below), rebuilt);
}

TEST_F(CaptionTest, RepeatedCallsGiveTheSameIconAndTitle) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const RECT box{9, 5, 200, 42};
    engine.DrawCaptionIconAndText(index, nullptr);
    const std::vector<COLORREF> once = Area(Record().buffer.canvas.dc(), box);
    for (int i = 0; i < 5; ++i)
        engine.DrawCaptionIconAndText(index, nullptr);
    EXPECT_EQ(Area(Record().buffer.canvas.dc(), box), once) << "no soft edge is blended twice";
    EXPECT_NE(Area(Record().buffer.canvas.dc(), {9, 5, 26, 22}),
              Area(Record().caption.snapshot.dc(), {9, 5, 26, 22}))
        << "the icon is drawn";
}

TEST_F(CaptionTest, StandAloneCallReachesTheScreen) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    engine.RebuildBackBuffer(index, nullptr, true);
    engine.DrawCaptionIconAndText(index, nullptr, std::string("新标题"));
    DibCanvas screen(kWidth, kHeight);
    const HDC dc = GetDC(window);
    // No message is pumped between the drawing and this copy, so the title has to reach the window
    // through the call itself, although it was given no DC.
    BitBlt(screen, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    EXPECT_EQ(Area(screen, {9, 5, 120, 42}), Area(Record().buffer.canvas.dc(), {9, 5, 120, 42}));
    ShowWindow(window, SW_HIDE);
}

TEST(GlowTextTest, GlowSurroundsTheTextInItsColour) {
    DibCanvas canvas(120, 40);
    GdipGraphics graphics;
    graphics.FromHDC(canvas);
    GlowTextStyle style;
    style.textColor = RGB(255, 255, 255);
    style.glowColor = RGB(255, 0, 0);
    style.fontSize = 24;
    DrawGlowText(graphics, "工", {10, 5, 100, 30}, style);
    // The graphics object is deleted first, so that its drawing has reached the bitmap before
    // pixels are read.
    graphics.Delete();
    int white = 0;
    int reddish = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const COLORREF c = canvas.Rgb(x, y);
            white += c == RGB(255, 255, 255);
            // Red above 60 with green below 20 counts glow alone: white text has green 255 and
            // falls out.
            reddish += GetRValue(c) > 60 && GetGValue(c) < 20;
        }
    EXPECT_GT(white, 10) << "the text itself, opaque";
    EXPECT_GT(reddish, 10) << "the glow around it";
}

} // namespace
