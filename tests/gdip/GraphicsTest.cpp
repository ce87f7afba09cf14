/*
 * Draws through the Gdiplus wrappers onto small in-memory surfaces and reads pixels, points or
 * regions back to check where the output lands. A Canvas pairs a bitmap with a graphics that draws
 * on it, and its At reads the result; a DibCanvas does the same job for plain GDI through a DC.
 * Wrapper calls answer with a bool and leave the reason for a failure in LastStatus, so the tests
 * read it before making another call. Some tests draw nothing of interest and check lifetimes
 * instead: an image refuses to be replaced while a graphics is tied to it, and a graphics is
 * emptied when its image goes first.
 */
#include "gdip/Graphics.h"
#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Pen.h"
#include "gdip/Region.h"
#include "gdip/StringFormat.h"
#include "tests/gdip/FixtureImages.h"
#include "tests/support/Canvas.h"
#include "tests/support/DibCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
constexpr Gdiplus::ARGB kGreen = 0xFF00FF00;
constexpr Gdiplus::ARGB kBlue = 0xFF0000FF;
constexpr Gdiplus::ARGB kBlack = 0xFF000000;

// Ignores alpha and wants red, green and blue each below 128, so 0xFF7F7F7F is dark and 0xFF808080
// is not. The faint edge pixels of smoothed text therefore do not count as ink. A fully
// transparent pixel, 0, would count as dark, so this suits opaque canvases.
bool IsDark(Gdiplus::ARGB color) {
    return ((color >> 16) & 0xFF) < 128 && ((color >> 8) & 0xFF) < 128 && (color & 0xFF) < 128;
}

TEST(GraphicsTest, FromHdcDrawsIntoTheDcWithAndWithoutADeviceHandle) {
    // An empty optional and an optional holding a null handle are different arguments, and both
    // must give a graphics that draws.
    const std::optional<HANDLE> devices[] = {std::nullopt, HANDLE{}};
    for (const auto& device : devices) {
        const DibCanvas dc(8, 8);
        {
            // GDI+ may hold back output meant for a DC. The graphics dies at the end of this
            // block, which flushes it before GetPixel looks at the DC through GDI.
            GdipGraphics graphics;
            ASSERT_TRUE(graphics.FromHDC(dc, device));
            GdipSolidBrush red;
            ASSERT_TRUE(red.CreateSolidFill(kRed));
            EXPECT_TRUE(graphics.FillRectangle(red, 0, 0, 8, 8));
        }
        // GetPixel answers with a COLORREF, which has red in the low byte and no alpha, so the
        // comparison is with RGB and not with kRed.
        EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 0, 0)) << device.has_value();
    }
}

TEST(GraphicsTest, FillGradientAndStrokeLandWhereTheyAreDrawn) {
    Canvas canvas(100, 60);
    GdipSolidBrush red;
    ASSERT_TRUE(red.CreateSolidFill(kRed));
    // The last two arguments are width and height: the square covers 10 to 29 both ways, leaving
    // (5, 5) before it and (35, 20) past its right edge.
    EXPECT_TRUE(canvas.graphics.FillRectangle(red, 10, 10, 20, 20));
    EXPECT_EQ(canvas.At(20, 20), kRed);
    EXPECT_EQ(canvas.At(5, 5), Canvas::kWhite);
    EXPECT_EQ(canvas.At(35, 20), Canvas::kWhite);

    GdipLinearGradientBrush gradient;
    // The gradient line is as long as the filled strip is wide, so the strip shows one full run
    // from green to blue and no repeat.
    ASSERT_TRUE(gradient.CreateLineBrush({0, 0}, {100, 0}, kGreen, kBlue));
    EXPECT_TRUE(canvas.graphics.FillRectangle(gradient, 0, 40, 100, 10));
    // The end pixels are close to the pure colours without having to equal them: at x = 99 about
    // one hundredth of the green, some 3 of 255, is left, which the tolerance of 8 allows.
    EXPECT_TRUE(NearArgb(canvas.At(0, 45), kGreen, 8)) << std::hex << canvas.At(0, 45);
    EXPECT_TRUE(NearArgb(canvas.At(99, 45), kBlue, 8)) << std::hex << canvas.At(99, 45);
    // Half way, green and blue are both near 255 / 2, or 0x80. Rounding and the place of the pixel
    // centre shift this slightly, hence the wider tolerance.
    EXPECT_TRUE(NearArgb(canvas.At(50, 45), 0xFF008080, 12)) << std::hex << canvas.At(50, 45);

    GdipPen pen;
    ASSERT_TRUE(pen.CreatePen1(kBlack, 4));
    EXPECT_TRUE(canvas.graphics.DrawLine(pen, 40, 10, 90, 30)); // down 2 for every 5 across
    // At x = 65 the line has gone 25 across and so 10 down, to y = 20. The pen is 4 wide and
    // reaches about 2 to either side, so 8 above and 8 below stay white.
    EXPECT_EQ(canvas.At(65, 20), kBlack);
    EXPECT_EQ(canvas.At(65, 28), Canvas::kWhite);
    EXPECT_EQ(canvas.At(65, 12), Canvas::kWhite);
    // This point is on the line's extension, 55 across and 22 down from the start, so it would be
    // black if the line ran on past its end.
    EXPECT_EQ(canvas.At(95, 32), Canvas::kWhite);
}

TEST(GraphicsTest, DrawImageRectRectStretchesTheWholeImage) {
    // Quadrants of 13 x 9: red, blue / green, black.
    GdipBitmap image;
    ASSERT_TRUE(image.CreateBitmapFromScan0(26, 18));
    for (INT y = 0; y < 18; ++y)
        for (INT x = 0; x < 26; ++x)
            image.BitmapSetPixel(x, y,
                                 y < 9 ? (x < 13 ? kRed : kBlue) : (x < 13 ? kGreen : kBlack));

    struct Case {
        float width, height;
        INT inside, outside; // diagonal pixels just inside and outside the drawn image
    };
    // The first case doubles the picture and the second keeps its size. The canvas is larger than
    // both, so white is left beyond the far corner.
    for (const Case c : {Case{52, 36, 48, 54}, Case{26, 18, 23, 28}}) {
        Canvas canvas(60, 40);
        ASSERT_TRUE(canvas.graphics.DrawImageRectRect(image, 0, 0, c.width, c.height));
        // 52 / 26 gives 2 and 26 / 26 gives 1. Multiplying by it carries a point of the source
        // picture, such as (20, 4) in the blue quadrant, to its place on the canvas.
        const INT scale = static_cast<INT>(c.width) / 26;
        EXPECT_EQ(canvas.At(5 * scale, 4 * scale), kRed) << scale;
        EXPECT_EQ(canvas.At(20 * scale, 4 * scale), kBlue) << scale;
        EXPECT_EQ(canvas.At(5 * scale, 14 * scale), kGreen) << scale;
        // The height is to the width as 36 to 52, so x * 36 / 52 follows the diagonal. For the
        // doubled picture 48 gives (48, 33), inside 52 x 36, and 54 gives (54, 37), outside it
        // both ways.
        EXPECT_EQ(canvas.At(c.inside, c.inside * 36 / 52), kBlack) << scale;
        EXPECT_EQ(canvas.At(c.outside, c.outside * 36 / 52), Canvas::kWhite) << scale;
    }
}

TEST(GraphicsTest, SetClipRectReplacesByDefaultAndXorCutsAHole) {
    // The first clip covers (0..15)²; the second, (10..30)², replaces it or
    // is xor-ed with it, leaving the overlap out.
    struct Probe {
        INT x, y;
        Gdiplus::ARGB replaced, xored;
    };
    // One probe for each way a point can lie: in the first rectangle alone, in both, in the second
    // alone, and in neither.
    const Probe probes[] = {{5, 5, Canvas::kWhite, kRed},
                            {12, 12, kRed, Canvas::kWhite},
                            {20, 20, kRed, kRed},
                            {35, 35, Canvas::kWhite, Canvas::kWhite}};
    for (const bool xored : {false, true}) {
        Canvas canvas(40, 40);
        ASSERT_TRUE(canvas.graphics.SetClipRect(0, 0, 15, 15));
        // The call without a mode is the one that tests the default, so the mode must stay
        // unwritten there.
        ASSERT_TRUE(xored ? canvas.graphics.SetClipRect(10, 10, 20, 20, Gdiplus::CombineModeXor)
                          : canvas.graphics.SetClipRect(10, 10, 20, 20));
        GdipSolidBrush red;
        ASSERT_TRUE(red.CreateSolidFill(kRed));
        EXPECT_TRUE(canvas.graphics.FillRectangle(red, 0, 0, 40, 40));
        for (const Probe& p : probes)
            EXPECT_EQ(canvas.At(p.x, p.y), xored ? p.xored : p.replaced)
                << xored << " at " << p.x << "," << p.y;

        // (35, 35) was outside both rectangles, so it can turn red only if the clip is really
        // gone.
        EXPECT_TRUE(canvas.graphics.ResetClip());
        EXPECT_TRUE(canvas.graphics.FillRectangle(red, 0, 0, 40, 40));
        EXPECT_EQ(canvas.At(35, 35), kRed);
    }
}

TEST(GraphicsTest, ScaleAndRotateAboutAPointKeepThePointFixed) {
    // The world already moves everything 5 to the right. The turn is about
    // (10, 20): prepended, in world space; appended, on the device.
    using Gdiplus::MatrixOrderAppend;
    using Gdiplus::MatrixOrderPrepend;
    using Gdiplus::PointF;
    struct Case {
        bool rotate;
        Gdiplus::MatrixOrder order;
        PointF fixed, neighbour;           // world points at and next to the centre
        PointF fixedLands, neighbourLands; // where they land on the device
    };
    // Scaling by 2 across, the prepended case takes (11, 20) to (12, 20) about the centre and then
    // 5 right to (17, 20). Appended, (6, 20) first moves to (11, 20) and then scales to (12, 20).
    // A quarter turn puts the neighbour below the centre instead, since y grows downwards.
    const Case cases[] = {
        {false, MatrixOrderPrepend, {10, 20}, {11, 20}, {15, 20}, {17, 20}},
        {false, MatrixOrderAppend, {5, 20}, {6, 20}, {10, 20}, {12, 20}},
        {true, MatrixOrderPrepend, {10, 20}, {11, 20}, {15, 20}, {15, 21}},
        {true, MatrixOrderAppend, {5, 20}, {6, 20}, {10, 20}, {10, 21}},
    };
    for (const Case& c : cases) {
        // Nothing is drawn here; the canvas just supplies a graphics with a fresh world matrix.
        Canvas canvas(4, 4);
        ASSERT_TRUE(canvas.graphics.TranslateWorldTransform(5, 0, MatrixOrderPrepend));
        const PointF centre(10, 20);
        ASSERT_TRUE(c.rotate ? canvas.graphics.RotateWorldTransformAt(90, centre, c.order)
                             : canvas.graphics.ScaleWorldTransformAt(2, 3, centre, c.order));
        std::vector<PointF> points = {c.fixed, c.neighbour};
        // The points are converted in place, so from here on the vector holds device coordinates.
        ASSERT_TRUE(canvas.graphics.TransformPoints(Gdiplus::CoordinateSpaceDevice,
                                                    Gdiplus::CoordinateSpaceWorld, points));
        const char* name = c.rotate ? "rotate" : "scale";
        // The turn goes through sines and cosines in float, so the results are compared with a
        // small tolerance.
        EXPECT_NEAR(points[0].X, c.fixedLands.X, 1e-3) << name << c.order;
        EXPECT_NEAR(points[0].Y, c.fixedLands.Y, 1e-3) << name << c.order;
        EXPECT_NEAR(points[1].X, c.neighbourLands.X, 1e-3) << name << c.order;
        EXPECT_NEAR(points[1].Y, c.neighbourLands.Y, 1e-3) << name << c.order;
    }
}

TEST(GraphicsTest, AnImageKeepsItsObjectWhileAGraphicsDrawsOnIt) {
    GdipBitmap other;
    // The source of the copying cases has no graphics on it, so a refusal can come only from the
    // target.
    ASSERT_TRUE(other.LoadFromBytes(PngFixture()));
    GdipSolidBrush red;
    ASSERT_TRUE(red.CreateSolidFill(kRed));
    struct Case {
        const char* name;
        // Runs twice in each case, first while the graphics holds the image and then after it has
        // let go.
        std::function<bool(GdipBitmap&)> replace;
    };
    const Case cases[] = {
        {"load bytes", [](GdipBitmap& b) { return b.LoadFromBytes(PngFixture()); }},
        {"create", [](GdipBitmap& b) { return b.CreateBitmapFromScan0(2, 2); }},
        {"clone into", [&](GdipBitmap& b) { return other.Clone(b); }},
        {"thumbnail into", [&](GdipBitmap& b) { return other.GetImageThumbnail(2, 2, b); }},
        {"area into",
         [&](GdipBitmap& b) {
             return other.CloneBitmapAreaI(Gdiplus::Rect(0, 0, 2, 2), PixelFormat32bppARGB, b);
         }},
        {"rotate into", [&](GdipBitmap& b) { return other.RotateCopy(90, b); }},
        {"delete", [](GdipBitmap& b) { return b.Delete(); }},
    };
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        // Comparing handles shows that the very same object is kept, which an equal size alone
        // would not prove.
        void* const held = canvas.bitmap.GetHandle();
        EXPECT_FALSE(c.replace(canvas.bitmap)) << c.name;
        EXPECT_EQ(LastStatus, Gdiplus::ObjectBusy) << c.name;
        EXPECT_EQ(canvas.bitmap.GetHandle(), held) << c.name;
        // The graphics still draws on the picture it was made on.
        EXPECT_TRUE(canvas.graphics.FillRectangle(red, 5, 5, 10, 10)) << c.name;
        EXPECT_EQ(canvas.At(10, 10), kRed) << c.name;
        // None of the replacements is 20 wide, so this width belongs to the original picture.
        EXPECT_EQ(canvas.bitmap.GetImageWidth(), 20u) << c.name;

        // The same call must now succeed, which shows that the graphics was the one obstacle.
        canvas.graphics.Delete();
        EXPECT_TRUE(c.replace(canvas.bitmap)) << c.name;
    }
}

TEST(GraphicsTest, AnImageIsFreeOnceEveryGraphicsMadeOnItHasGone) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmapFromScan0(8, 8));
    // Declared before the graphics so that it is destroyed after them: one of them ends up drawing
    // on this DC.
    const DibCanvas dc(8, 8);
    GdipGraphics remade, deleted;
    ASSERT_TRUE(remade.FromImage(bitmap));
    ASSERT_TRUE(deleted.FromImage(bitmap));
    {
        GdipGraphics destroyed;
        ASSERT_TRUE(destroyed.FromImage(bitmap));
    }
    // Pointing a graphics at a DC ends its tie to the bitmap, and the block above ended another by
    // destruction. The remaining one is still enough to keep the bitmap busy.
    ASSERT_TRUE(remade.FromHDC(dc));
    EXPECT_FALSE(bitmap.CreateBitmapFromScan0(4, 4));
    EXPECT_EQ(LastStatus, Gdiplus::ObjectBusy);
    // With this the last tie is gone, so the same replacement that was just refused goes through.
    deleted.Delete();
    EXPECT_TRUE(bitmap.CreateBitmapFromScan0(4, 4));
}

TEST(GraphicsTest, GraphicsOutlivingTheirImageAreEmptiedWithIt) {
    GdipSolidBrush red;
    ASSERT_TRUE(red.CreateSolidFill(kRed));
    // Two of them, because the dying image has to empty every graphics made on it and not just the
    // first or the latest.
    GdipGraphics first, second;
    {
        GdipBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmapFromScan0(8, 8));
        ASSERT_TRUE(first.FromImage(bitmap));
        ASSERT_TRUE(second.FromImage(bitmap));
    }
    for (GdipGraphics* graphics : {&first, &second}) {
        EXPECT_EQ(graphics->GetHandle(), nullptr);
        // An emptied graphics fails like one that was never made, instead of drawing on a freed
        // bitmap.
        EXPECT_FALSE(graphics->FillRectangle(red, 0, 0, 4, 4));
        EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    }
}

// Gives each text test its own font and brush. The size is in pixels, so the expected positions do
// not depend on the screen resolution. A failed ASSERT in SetUp makes gtest skip the test body, so
// the tests can rely on both.
class GraphicsTextTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font_.CreateFontFromFamilyName("宋体", 20, Gdiplus::FontStyleRegular,
                                                   Gdiplus::UnitPixel));
        ASSERT_TRUE(black_.CreateSolidFill(kBlack));
    }

    GdipFont font_;
    GdipSolidBrush black_;
};

TEST_F(GraphicsTextTest, DrawStringInksOnlyInsideTheLayoutRectangle) {
    // Eight 20-pixel ideographs do not fit in 120: the text wraps onto a
    // second line, which the 70-pixel height holds whole.
    Canvas canvas(200, 100);
    // The same rectangle as the RectF below, but a RECT holds edges: 20 + 120 = 140 and 10 + 70 =
    // 80. PtInRect leaves out the right and bottom edges.
    const RECT layout = {20, 10, 140, 80};
    GdipStringFormat format; // holds nothing: the default layout
    ASSERT_TRUE(canvas.graphics.DrawString("星河曲帖星河曲帖", font_, black_,
                                           Gdiplus::RectF(20, 10, 120, 70), format));
    int inside = 0, outside = 0, secondLine = 0;
    for (INT y = 0; y < 100; ++y) {
        for (INT x = 0; x < 200; ++x) {
            if (!IsDark(canvas.At(x, y)))
                continue;
            const POINT p = {x, y};
            ++(PtInRect(&layout, p) ? inside : outside);
            // The first line starts at y = 10 with glyphs 20 high, so ink below 35 comes from the
            // second line.
            secondLine += y > 35;
        }
    }
    // How much ink there is depends on the font and its smoothing, so these are low floors; the
    // zero outside is exact.
    EXPECT_GT(inside, 50);
    EXPECT_GT(secondLine, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(GraphicsTextTest, MeasureCharacterRangesNeedsACountAndKeepsTheListOnFailure) {
    Canvas canvas(200, 40);
    GdipStringFormat format;
    // Unlike the drawing test above, this one needs a real format object, since the ranges are
    // stored in it.
    ASSERT_TRUE(format.CreateStringFormat());
    // First index 1 and length 2, counted in characters and not in bytes.
    const Gdiplus::CharacterRange range(1, 2);
    ASSERT_TRUE(format.SetStringFormatMeasurableCharacterRanges({&range, 1}));
    const Gdiplus::RectF layout(0, 0, 200, 40);

    std::vector<std::unique_ptr<GdipRegion>> regions;
    // An entry put in beforehand lets the test tell an untouched list from one that was cleared or
    // rebuilt.
    regions.push_back(std::make_unique<GdipRegion>());
    GdipRegion* const kept = regions.front().get();
    // The count is 0 although the format holds a range, and the call must fail before it touches
    // the list.
    EXPECT_FALSE(
        canvas.graphics.MeasureCharacterRanges("星河曲帖", font_, layout, format, 0, regions));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions.front().get(), kept);

    // Characters 1 and 2 of four 20-pixel ideographs: 40 wide, after the
    // first one and the em/6 margin GDI+ leaves before text.
    ASSERT_TRUE(
        canvas.graphics.MeasureCharacterRanges("星河曲帖", font_, layout, format, 1, regions));
    ASSERT_EQ(regions.size(), 1u);
    const Gdiplus::RectF bounds = regions.front()->GetRegionBounds(canvas.graphics);
    // One ideograph of 20 plus a margin of 20 / 6 puts the left edge near 23.3.
    EXPECT_NEAR(bounds.X, 20 + 20.0f / 6, 1.5f);
    EXPECT_NEAR(bounds.Width, 40, 3);
}

TEST_F(GraphicsTextTest, DriverStringWantsAPositionPerCharacter) {
    Canvas canvas(100, 40);
    const Gdiplus::PointF one[] = {{10, 30}};
    const Gdiplus::PointF two[] = {{10, 30}, {30, 30}};
    // Two characters are four bytes here, and two points are enough, so the count goes by
    // characters. GDI+ takes the points as a bare pointer without a length, so a short list has to
    // be refused before it gets there.
    EXPECT_FALSE(canvas.graphics.DrawDriverString("星河", font_, black_, one));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_TRUE(canvas.graphics.DrawDriverString("星河", font_, black_, two));
}

} // namespace
