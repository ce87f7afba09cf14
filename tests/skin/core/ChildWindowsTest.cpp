/*
 * Checks where child windows lie in their parent and which of them are cut out of a DC's clip
 * region. The children are laid out in a shown window and their rectangles compared; then
 * GetChildClippedDc clips a canvas and PtVisible probes it at points inside and beside them.
 */
#include "skin/core/ChildWindows.h"

#include "skin/core/Geometry.h"
#include "tests/support/SkinnedWindowFixture.h"

namespace {

TEST_F(SkinnedWindowTest, ChildClippedDcSparesVisibleOpaqueChildrenOnly) {
    // Children only count as visible under a shown parent.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    TestWindow shown(window, 10, 10, 40, 30, WS_VISIBLE);
    TestWindow hidden(window, 60, 10, 40, 30);
    TestWindow seeThrough(window, 110, 10, 40, 30, WS_VISIBLE);
    SetWindowLongA(seeThrough, GWL_EXSTYLE, WS_EX_TRANSPARENT);
    TestWindow nested(shown, 5, 5, 10, 10, WS_VISIBLE);
    const RECT own = ChildRectInParentClient(window);
    EXPECT_TRUE(IsRectEmpty(&own)) << "a skinned window has no place in a parent";
    const RECT place = ChildRectInParentClient(shown);
    const RECT expected{10, 10, 50, 40};
    EXPECT_TRUE(EqualRect(&place, &expected));
    // Relative to the parent's window rectangle, border included.
    TestWindow framed(window, 200, 100, 60, 40, WS_BORDER);
    TestWindow inner(framed, 5, 5, 10, 10);
    // 5 plus framed's border of 1 gives 6, and the size of 10 puts the far edges at 16.
    const RECT inFrame = RectInParent(inner);
    const RECT inFrameExpected{6, 6, 16, 16};
    EXPECT_TRUE(EqualRect(&inFrame, &inFrameExpected));
    const RECT ownInParent = RectInParent(window);
    EXPECT_TRUE(IsRectEmpty(&ownInParent));

    PatternDc canvas(300, 200, 4);
    ASSERT_EQ(GetChildClippedDc(window, canvas, true), static_cast<HDC>(canvas));
    EXPECT_FALSE(PtVisible(canvas, 30, 25)) << "visible child";
    EXPECT_FALSE(PtVisible(canvas, 49, 39)) << "visible child's last pixel";
    EXPECT_TRUE(PtVisible(canvas, 50, 25)) << "right of it";
    EXPECT_TRUE(PtVisible(canvas, 80, 25)) << "hidden child";
    EXPECT_TRUE(PtVisible(canvas, 130, 25)) << "transparent child";
    // framed covers this point but lacks WS_VISIBLE, so nothing is cut out here.
    EXPECT_TRUE(PtVisible(canvas, 200, 100));
    // Lifts the clipping from the canvas itself, since GetChildClippedDc changed the DC it was
    // given and returned the same one.
    SelectClipRgn(canvas, nullptr);
    ShowWindow(window, SW_HIDE);
}

} // namespace
