#include "gdip/Brush.h"
#include "gdip/Font.h"
#include "gdip/Path.h"
#include "tests/gdip/Canvas.h"
#include "tests/gdip/PathPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(PathTest, RoundedRectangleClampsAndTruncatesItsCorners) {
    struct Case {
        float width, height;
        int percent;
        float cw, ch; // the corner ellipse
    };
    const Case cases[] = {
        {200, 100, 0, 2, 1},                             // at least 1 percent
        {200, 100, -5, 2, 1}, {200, 100, 150, 200, 100}, // at most 100: the inscribed ellipse
        {10, 40, 15, 1, 6},                              // 1.5 truncated to 1
        {50, 50, 20, 10, 10},
    };
    const float x = 3, y = 7;
    for (const Case& c : cases) {
        GdipPath path;
        ASSERT_TRUE(path.CreatePath());
        ASSERT_TRUE(path.AddPathRoundedRect(x, y, c.width, c.height, c.percent)) << c.percent;
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
        ASSERT_TRUE(path.GetPathData(points, types));
        ASSERT_EQ(points.size(), types.size());
        ASSERT_FALSE(types.empty());
        EXPECT_TRUE(types.back() & Gdiplus::PathPointTypeCloseSubpath) << c.percent;
        // Each corner's arc from its start to its end: top-right from 270
        // degrees, then bottom-right, bottom-left and top-left.
        const float r = x + c.width, b = y + c.height;
        const std::vector<Gdiplus::PointF> corners = {
            {r - c.cw / 2, y}, {r, y + c.ch / 2}, {r, b - c.ch / 2}, {r - c.cw / 2, b},
            {x + c.cw / 2, b}, {x, b - c.ch / 2}, {x, y + c.ch / 2}, {x + c.cw / 2, y}};
        EXPECT_TRUE(HoldsInOrder(points, corners)) << c.percent;
    }
}

TEST(PathTest, RoundedRectangleOfAFullPercentFillsLikeAnEllipse) {
    Canvas canvas(60, 40);
    GdipPath path;
    ASSERT_TRUE(path.CreatePath());
    ASSERT_TRUE(path.AddPathRoundedRect(0, 0, 60, 40, 100));
    GdipSolidBrush black;
    ASSERT_TRUE(black.CreateSolidFill(0xFF000000));
    ASSERT_TRUE(canvas.graphics.FillPath(black, path));
    EXPECT_EQ(canvas.At(30, 20), 0xFF000000u);
    EXPECT_EQ(canvas.At(30, 2), 0xFF000000u);
    EXPECT_EQ(canvas.At(3, 3), Canvas::kWhite); // the corners stay out
    EXPECT_EQ(canvas.At(56, 36), Canvas::kWhite);
}

TEST(FontTest, AFamilyThatIsNotInstalledLeavesTheFontEmpty) {
    GdipFont missing;
    EXPECT_FALSE(missing.CreateFontFromFamilyName("没有这种字体", 12, Gdiplus::FontStyleRegular,
                                                  Gdiplus::UnitPixel));
    EXPECT_EQ(missing.GetHandle(), nullptr);

    GdipFont song;
    ASSERT_TRUE(
        song.CreateFontFromFamilyName("宋体", 12, Gdiplus::FontStyleBold, Gdiplus::UnitPixel));
    EXPECT_NE(song.GetHandle(), nullptr);
    EXPECT_FLOAT_EQ(song.GetFontSize(), 12);
    EXPECT_EQ(song.GetFontStyle(), Gdiplus::FontStyleBold);
    GdipFontFamily family;
    ASSERT_TRUE(song.GetFamily(family));
    EXPECT_FALSE(family.GetFamilyName().empty());
    EXPECT_TRUE(family.Delete());
}

TEST(BrushTest, SurroundColoursTakeTheListLengthUnlessACountIsGiven) {
    GdipPath square;
    ASSERT_TRUE(square.CreatePath());
    ASSERT_TRUE(square.AddPathRectangle(0, 0, 10, 10));
    const Gdiplus::ARGB colours[] = {0xFF110000, 0xFF002200, 0xFF000033};

    GdipPathGradientBrush brush;
    ASSERT_TRUE(brush.CreatePathGradientFromPath(square));
    ASSERT_TRUE(brush.SetPathGradientSurroundColorsWithCount(colours));
    std::vector<Gdiplus::ARGB> read(4);
    ASSERT_TRUE(brush.GetPathGradientSurroundColorsWithCount(read));
    EXPECT_EQ(read, std::vector<Gdiplus::ARGB>(colours, colours + 3));

    INT count = 2;
    ASSERT_TRUE(brush.SetPathGradientSurroundColorsWithCount(colours, &count));
    EXPECT_EQ(count, 2);
    read.assign(4, 0);
    ASSERT_TRUE(brush.GetPathGradientSurroundColorsWithCount(read));
    EXPECT_EQ(read, std::vector<Gdiplus::ARGB>(colours, colours + 2));

    count = 4; // more than the list holds
    EXPECT_FALSE(brush.SetPathGradientSurroundColorsWithCount(colours, &count));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
}

TEST(BrushTest, BlendListsOfDifferentLengthsAreRefused) {
    GdipLinearGradientBrush brush;
    ASSERT_TRUE(brush.CreateLineBrush({0, 0}, {10, 0}, 0xFF000000, 0xFFFFFFFF));
    const Gdiplus::ARGB colours[] = {0xFF000000, 0xFF808080, 0xFFFFFFFF};
    const float twoPositions[] = {0, 1};
    const float threePositions[] = {0, 0.5f, 1};
    EXPECT_FALSE(brush.SetLinePresetBlend(colours, twoPositions));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_TRUE(brush.SetLinePresetBlend(colours, threePositions));
    EXPECT_EQ(brush.GetLinePresetBlendCount(), 3);
    // The colours give the count; a longer position list is only read as far.
    const float fourPositions[] = {0, 0.5f, 1, 1};
    EXPECT_TRUE(brush.SetLinePresetBlend(colours, fourPositions));
    EXPECT_EQ(brush.GetLinePresetBlendCount(), 3);
}

} // namespace
