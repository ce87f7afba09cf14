/*
 * Drives the tooltip wrapper against a real tooltip control and reads the results back with
 * messages to that control, so what is checked is the state the control holds. Create comes first
 * in each test, because tools, colours and widths need a control to go to. Tools are addressed by
 * the id given when they were added, and creating again destroys the earlier control.
 */
#include <gtest/gtest.h>

#include "skin/core/ToolTipWindow.h"

#include "tests/support/TestWindow.h"

#include <commctrl.h>

#include <string>

namespace {

class ToolTipWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The tooltip class has to be registered before a control of it can be created; once for
        // the whole suite is enough.
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&classes);
    }
    // Runs before the fixture's members are destroyed, so the tooltip goes while its owner window
    // still exists.
    void TearDown() override { DestroyWindow(tip.GetHandle()); }

    TestWindow owner{nullptr, 0, 0, 300, 100};
    ToolTipWindow tip;
};

TEST_F(ToolTipWindowTest, ToolsAreAddedMovedAndRetitledWithGbkText) {
    EXPECT_EQ(tip.GetHandle(), nullptr);
    const HWND handle = tip.Create(owner);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(tip.GetHandle(), handle);
    EXPECT_TRUE(GetWindowLongA(handle, GWL_STYLE) & TTS_ALWAYSTIP);
    EXPECT_FALSE(GetWindowLongA(handle, GWL_STYLE) & TTS_BALLOON);

    const char* tips[] = {"最小化", "最大化", "关闭"};
    for (UINT_PTR id = 1; id <= 3; ++id)
        tip.AddTool({int(id) * 30, 2, int(id) * 30 + 26, 20}, tips[id - 1], id);
    EXPECT_EQ(SendMessageA(handle, TTM_GETTOOLCOUNT, 0, 0), 3);
    const ToolState second = ReadTool(tip.GetHandle(), owner, 2);
    EXPECT_EQ(second.text, "最大化");
    EXPECT_EQ(second.rect.left, 60);
    EXPECT_EQ(second.rect.right, 86);

    // Position and text are changed by separate calls, and neither may undo the other or reach
    // another tool.
    tip.MoveTool(2, {100, 4, 126, 22});
    tip.SetToolText(2, "还原");
    const ToolState moved = ReadTool(tip.GetHandle(), owner, 2);
    EXPECT_EQ(moved.text, "还原");
    const RECT expected{100, 4, 126, 22};
    EXPECT_TRUE(EqualRect(&moved.rect, &expected));
    EXPECT_EQ(ReadTool(tip.GetHandle(), owner, 1).text, "最小化") << "other tools keep theirs";

    tip.DeleteTool(3);
    EXPECT_EQ(SendMessageA(handle, TTM_GETTOOLCOUNT, 0, 0), 2);
}

TEST_F(ToolTipWindowTest, BalloonAndColoursReachTheControl) {
    ASSERT_NE(tip.Create(owner, true), nullptr);
    EXPECT_TRUE(GetWindowLongA(tip.GetHandle(), GWL_STYLE) & TTS_BALLOON);
    tip.SetTipBackColor(RGB(1, 2, 3));
    tip.SetTipTextColor(RGB(4, 5, 6));
    tip.SetMaxWidth(123);
    EXPECT_EQ(SendMessageA(tip.GetHandle(), TTM_GETTIPBKCOLOR, 0, 0), LRESULT{RGB(1, 2, 3)});
    EXPECT_EQ(SendMessageA(tip.GetHandle(), TTM_GETTIPTEXTCOLOR, 0, 0), LRESULT{RGB(4, 5, 6)});
    EXPECT_EQ(SendMessageA(tip.GetHandle(), TTM_GETMAXTIPWIDTH, 0, 0), 123);

    // A copy names the same tooltip.
    const ToolTipWindow copy = tip;
    EXPECT_EQ(copy.GetHandle(), tip.GetHandle());
}

TEST_F(ToolTipWindowTest, CreatingAgainReplacesTheTooltip) {
    // Other tooltips may already exist in the process, so the test compares with a starting count.
    // Two creations must add just one.
    const int before = CountTooltips();
    const HWND first = tip.Create(owner);
    const HWND second = tip.Create(owner, true);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(tip.GetHandle(), second);
    EXPECT_EQ(CountTooltips(), before + 1);
}

} // namespace
