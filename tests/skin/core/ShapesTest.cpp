#include "skin/core/Shapes.h"

#include "gdip/Bitmap.h"
#include "gdip/Graphics.h"
#include "gdip/Path.h"
#include "tests/support/PathPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The points of a path and whether its last figure is closed.
struct PathData {
    std::vector<Gdiplus::PointF> points;
    bool closed = false;
};
template <class Add> PathData PathOf(Add add) {
    GdipPath path;
    path.CreatePath();
    add(path);
    PathData data;
    std::vector<BYTE> types;
    path.GetPathData(data.points, types);
    data.closed = !types.empty() && (types.back() & Gdiplus::PathPointTypeCloseSubpath);
    return data;
}
bool SamePoints(const PathData& a, const PathData& b) {
    return a.points.size() == b.points.size() &&
           std::equal(a.points.begin(), a.points.end(), b.points.begin(),
                      [](const Gdiplus::PointF& p, const Gdiplus::PointF& q) {
                          return p.X == q.X && p.Y == q.Y;
                      });
}
TEST(RoundedPathTest, RoundedRectIsFourClampedArcsWithALargerBottomRight) {
    const auto rounded = [](int d) {
        return PathOf([d](GdipPath& path) { AddRoundedRect(path, 10, 20, 300, 250, d); });
    };
    EXPECT_TRUE(SamePoints(rounded(0), rounded(1)));
    EXPECT_TRUE(SamePoints(rounded(250), rounded(100)));
    EXPECT_FALSE(SamePoints(rounded(100), rounded(99)));

    // Each arc from its start to its end: right edge 310, bottom 270, d = 20;
    // the bottom-right arc has diameter 21.
    const PathData data = rounded(20);
    EXPECT_TRUE(data.closed);
    EXPECT_TRUE(HoldsInOrder(data.points, {{300, 20},
                                           {310, 30}, // top right, from 270 degrees
                                           {310, 259.5f},
                                           {299.5f, 270}, // bottom right, from 0 degrees
                                           {20, 270},
                                           {10, 260}, // bottom left, from 90 degrees
                                           {10, 30},
                                           {20, 20}})); // top left, from 180 degrees
}

TEST(RoundedPathTest, RoundedTopIsOpenBelow) {
    const PathData data = PathOf([](GdipPath& path) { AddRoundedTop(path, 10, 20, 100, 50, 10); });
    EXPECT_FALSE(data.closed);
    EXPECT_TRUE(HoldsInOrder(data.points, {{10, 70},
                                           {10, 30}, // up the left side
                                           {10, 25},
                                           {15, 20}, // the top-left arc
                                           {20, 20},
                                           {100, 20}, // along the top
                                           {105, 20},
                                           {110, 25}, // the top-right arc
                                           {110, 30},
                                           {110, 70}})); // down the right side
}

TEST(SoftOutlineTest, FadesOutwardsOverHalfTheStrokeCount) {
    GdipBitmap canvas;
    canvas.CreateBitmapFromScan0(40, 40);
    GdipGraphics graphics;
    graphics.FromImage(canvas);
    graphics.Clear(0xFFFFFFFF);
    GdipPath line;
    line.CreatePath();
    line.AddPathLine(0, 20, 40, 20);
    DrawSoftOutline(graphics, line, 6, RGB(0, 0, 0), 40);

    // Strokes wider than twice the distance cover a pixel: 6, 4, 2, 0 of them.
    const auto darkness = [&](int y) { return 255 - (canvas.BitmapGetPixel(20, y) & 0xFF); };
    EXPECT_GT(darkness(20), darkness(21) + 10);
    EXPECT_GT(darkness(21), darkness(22) + 10);
    EXPECT_GT(darkness(22), 10);
    EXPECT_EQ(darkness(24), 0);
    EXPECT_EQ(darkness(16), 0);
}

} // namespace
