/*
 * Checks a small store of finished pictures that saves composing the same one twice. A caller
 * draws the background on a canvas and asks Matches; on a hit Picture gives the finished result,
 * on a miss the caller composes on the canvas and calls Keep. Keep is given no look or size, so it
 * relies on the Matches call before it, and that order matters.
 */
#include "skin/core/ComposedPicture.h"

#include "tests/support/GdiObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kW = 6;
constexpr int kH = 4;

// A 32-bit canvas filled with one colour.
class Canvas {
public:
    explicit Canvas(DWORD color) : canvas_(MemoryCanvas::Argb(kW, kH)) { Fill(color); }
    void Fill(DWORD color) {
        for (int i = 0; i < kW * kH; ++i)
            canvas_.bits()[i] = color;
    }
    DWORD& At(int x, int y) { return canvas_.bits()[y * kW + x]; }
    HDC dc() const { return canvas_.dc(); }

private:
    MemoryCanvas canvas_;
};

DWORD PixelOf(HDC dc) {
    return GetPixel(dc, 1, 1);
}

TEST(ComposedPicture, FindsAPictureOnlyForTheSameBackgroundAndLook) {
    ComposedPicture kept;
    Canvas canvas(0xFF102030);
    EXPECT_FALSE(kept.Matches(canvas.dc(), kW, kH, "normal"));
    canvas.Fill(0xFF0000FF); // composed: blue
    kept.Keep(canvas.dc());

    canvas.Fill(0xFF102030);
    ASSERT_TRUE(kept.Matches(canvas.dc(), kW, kH, "normal"));
    EXPECT_EQ(PixelOf(kept.Picture()), RGB(0, 0, 255)) << "the composed picture, not the background";

    EXPECT_FALSE(kept.Matches(canvas.dc(), kW, kH, "hot")) << "another look";
    // Differs from the kept background by 1 in the blue channel of the last pixel, 5,3, so the
    // comparison has to be exact and reach the end of the canvas.
    canvas.At(kW - 1, kH - 1) = 0xFF102031;
    EXPECT_FALSE(kept.Matches(canvas.dc(), kW, kH, "normal")) << "one pixel of background differs";
    canvas.Fill(0xFF102030);
    EXPECT_FALSE(kept.Matches(canvas.dc(), kW - 1, kH, "normal")) << "another size";
    // A DC that is no 32-bit canvas of that size is never matched or kept.
    const HDC screen = GetDC(nullptr);
    EXPECT_FALSE(kept.Matches(screen, kW, kH, "normal"));
    kept.Keep(screen);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(kept.Matches(canvas.dc(), kW, kH, "normal"));
}

// A hover that comes and goes shows two pictures in turn; both stay kept,
// up to four, and the one used longest ago gives way.
TEST(ComposedPicture, KeepsTheFourPicturesUsedLast) {
    ComposedPicture kept;
    Canvas canvas(0xFF000000);
    const std::string looks[] = {"normal", "hot", "focused", "pressed", "disabled"};
    const auto compose = [&](size_t i) {
        // The background is laid down again first, because composing has painted over it and
        // Matches compares it.
        canvas.Fill(0xFF000000);
        if (kept.Matches(canvas.dc(), kW, kH, looks[i]))
            return true;
        // i + 1 keeps the picture different from the black background and from those of the other
        // looks.
        canvas.Fill(0xFF000000 | static_cast<DWORD>(i + 1));
        kept.Keep(canvas.dc());
        return false;
    };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(compose(i)) << looks[i];
    const int live = CountLiveGdiObjects();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(compose(i)) << looks[i];
        EXPECT_EQ(PixelOf(kept.Picture()), RGB(0, 0, i + 1)) << looks[i];
    }
    EXPECT_FALSE(compose(4)) << "a fifth look";
    // The loop left the order of use at 0, 1, 2, 3, so look 4 pushed out 0. Composing 0 again
    // pushes out 1, and 3 is still kept.
    EXPECT_FALSE(compose(0)) << "the one used longest ago went";
    EXPECT_TRUE(compose(3));
    EXPECT_EQ(CountLiveGdiObjects(), live) << "a full store replaces, it does not grow";
}

} // namespace
