/*
 * Checks the title bar of a skinned window: where its buttons and their tooltips lie, which points
 * hit a button or the strip, and what a press, a cursor update or a button click leads to. The
 * geometry tests read the window's record and query the engine by that record's index. The command
 * tests swap in a recording spy as the window's procedure, so the outcome is judged by the message
 * sent and the flags left in the record. MessageLog is shared state and is started afresh between
 * checks.
 */
#include "skin/frame/TitleBar.h"

#include "skin/core/PropertyKeys.h"
#include "tests/support/MessageLog.h"
#include "tests/support/SkinnedFrameFixture.h"
#include "tests/support/TestWindow.h"

#include <commctrl.h>

#include <optional>

namespace {

using TitleBarTest = SkinnedFrameTest;

TEST_F(TitleBarTest, ButtonsLineUpAtTheRightOfTheCaption) {
    const WindowSkinRecord& record = Record();
    EXPECT_EQ(record.strip.width, 95);
    EXPECT_EQ(record.strip.left, 206);
    EXPECT_EQ(record.strip.height, 22);
    // The positions follow from one another: 208 + 26 ends at 234, one free pixel puts the next
    // button at 235, and 235 + 26 + 1 gives 262.
    const struct {
        float x, width;
        const char* tip;
    } expected[] = {{208, 26, "最小化"}, {235, 26, "最大化"}, {262, 40, "关闭"}};
    for (int i = 0; i < 3; ++i) {
        const Gdiplus::RectF& r = record.strip.buttons[i].rect;
        EXPECT_EQ(r.X, expected[i].x) << i;
        EXPECT_EQ(r.Y, 1.0f) << i;
        EXPECT_EQ(r.Width, expected[i].width) << i;
        EXPECT_EQ(r.Height, 18.0f) << i;
        // Tool ids count from 1 while the button list counts from 0. The tool covers the button's
        // own area: top 1 plus height 18 gives bottom 19.
        const ToolState state = ReadTool(record.strip.tooltip.GetHandle(), window, i + 1);
        const RECT& tool = state.rect;
        const std::string& tip = state.text;
        EXPECT_EQ(tool.left, static_cast<LONG>(expected[i].x)) << i;
        EXPECT_EQ(tool.right, static_cast<LONG>(expected[i].x + expected[i].width)) << i;
        EXPECT_EQ(tool.top, 1);
        EXPECT_EQ(tool.bottom, 19);
        EXPECT_EQ(tip, expected[i].tip);
    }
}

TEST_F(TitleBarTest, HitsAreStrictlyInsideAButton) {
    // An edge itself is no hit. The first button spans 208 to 234, so 209 and 233 count while both
    // ends give 0. The next one starts at 235, so 234 and 235 both miss and 236 is button 2. The
    // same holds for y at 1 and 19.
    const struct {
        int x, y, button;
    } cases[] = {
        {208, 5, 0}, {209, 5, 1},  {233, 10, 1}, {234, 10, 0}, {235, 10, 0}, {236, 10, 2},
        {263, 10, 3}, {301, 10, 3}, {250, 1, 0}, {250, 19, 0}, {205, 5, 0},  {250, -1, 0},
        {250, 30, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.HitTestTitleButton(index, c.x, c.y), c.button) << c.x << "," << c.y;
    EXPECT_EQ(engine.HitTestTitleButton(index + 1, 250, 10), 0) << "no such window";
}

TEST_F(TitleBarTest, StripReachesTwoPixelsLeftOfItsStart) {
    // The strip starts at 206 and is 95 wide and 22 high, so x from 204 to 301 and y from 0 to 22
    // are inside, both ends included.
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{204, 5, true},  {203, 5, false}, {301, 0, true}, {302, 0, false},
                 {250, 22, true}, {250, 23, false}, {250, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsInTitleStrip(index, MAKELPARAM(c.x, c.y)), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(IsInTitleStrip(0, MAKELPARAM(250, 5)));
}

TEST_F(TitleBarTest, MaximiseButtonIsFoundByKind) {
    EXPECT_EQ(engine.FindMaximizeButton(index), 2);
    // Close now moves up to position 2, so a search that went by position would still answer 2
    // instead of 0.
    Record().strip.buttons.erase(Record().strip.buttons.begin() + 1);
    EXPECT_EQ(engine.FindMaximizeButton(index), 0);
}

class TitleBarCommandsTest : public SkinnedFrameTest {
protected:
    void SetUp() override {
        SkinnedFrameTest::SetUp();
        windowProc = MessageLog::SpyProc; // records, and keeps the system's loops away
        MessageLog::Start({WM_SYSCOMMAND, WM_NCLBUTTONDOWN});
    }
    // The one system command or caption press the window got, if any.
    std::optional<LoggedMessage> Sent() {
        // Reading does not consume the log, so a test may call this several times after one press.
        // A second entry fails the test, but the last one is still returned.
        const auto& log = MessageLog::Messages();
        EXPECT_LE(log.size(), 1u);
        return log.empty() ? std::nullopt : std::optional(log.back());
    }
};

TEST_F(TitleBarCommandsTest, PressesSizeFromEdgesAndMoveFromTheCaption) {
    const RECT client{0, 0, kWidth, kHeight};
    // Corners reach further in than edges: (295,195) sizes from the bottom right while (295,150)
    // does nothing. SC_SIZE combined with a WMSZ value starts the system's sizing from that side,
    // as 0xF000 | 4 for the top left. With sizing at 0 the press at (20,2) moves the window
    // instead of sizing it, yet the left and bottom rows still size.
    const struct {
        int x, y, sizing;
        UINT message; // 0: nothing
        WPARAM wParam;
    } cases[] = {
        {5, 5, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOPLEFT},
        {20, 5, 1, WM_NCLBUTTONDOWN, HTCAPTION},
        {20, 2, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOP},
        {20, 2, 0, WM_NCLBUTTONDOWN, HTCAPTION},
        {1, 150, 0, WM_SYSCOMMAND, SC_SIZE | WMSZ_LEFT},
        {299, 150, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_RIGHT},
        {150, 199, 0, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOM},
        {295, 195, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT},
        {5, 195, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMLEFT},
        {299, 1, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOPRIGHT},
        {295, 150, 1, 0, 0},
        {250, 5, 1, 0, 0},  // a title button's press
        {250, 2, 1, WM_SYSCOMMAND, SC_SIZE | WMSZ_TOP}, // above the buttons
        {150, 150, 1, 0, 0},
    };
    for (const auto& c : cases) {
        MessageLog::Start({WM_SYSCOMMAND, WM_NCLBUTTONDOWN});
        Record().sizingEnabled = c.sizing;
        Record().buffer.repaintPending = false;
        engine.BeginCaptionDragOrSize(index, MAKELPARAM(c.x, c.y), client);
        const auto sent = Sent();
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " sizing " << c.sizing);
        ASSERT_EQ(sent.has_value(), c.message != 0);
        if (!sent)
            continue;
        EXPECT_EQ(sent->message, c.message);
        EXPECT_EQ(sent->wParam, c.wParam);
        // Sizing marks the buffer for a repaint; a caption press handed on for moving does not.
        EXPECT_EQ(Record().buffer.repaintPending, c.message == WM_SYSCOMMAND);
    }
    MessageLog::Start({WM_SYSCOMMAND, WM_NCLBUTTONDOWN});
    Record().caption.shown = false;
    engine.BeginCaptionDragOrSize(index, MAKELPARAM(5, 5), client);
    EXPECT_FALSE(Sent().has_value()) << "without a caption nothing moves or sizes";
}

TEST_F(TitleBarCommandsTest, SizingCursorFollowsTheZoneWhileSizingIsOn) {
    const RECT client{0, 0, kWidth, kHeight};
    // System cursors loaded with a null instance are shared, so loading one again gives the same
    // handle and handles can be compared.
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(arrow);
    engine.SetSizingCursor(index, MAKELPARAM(150, 150), client);
    EXPECT_EQ(GetCursor(), arrow) << "outside every zone the cursor stays";
    engine.SetSizingCursor(index, MAKELPARAM(5, 5), client);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENWSE));
    engine.SetSizingCursor(index, MAKELPARAM(150, 1), client);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENS));
    engine.SetSizingCursor(index, MAKELPARAM(1, 150), client);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    engine.SetSizingCursor(index, MAKELPARAM(client.right - 1, 1), client);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENESW));
    SetCursor(arrow);
    Record().sizingEnabled = false;
    engine.SetSizingCursor(index, MAKELPARAM(5, 5), client);
    EXPECT_EQ(GetCursor(), arrow);
}

int helpCalls = 0;
int CALLBACK CountHelp() {
    return ++helpCalls;
}
int menuCalls = 0;
int CALLBACK CountMenu() {
    return ++menuCalls;
}
int applicationCalls = 0;
int CALLBACK CountApplication() {
    return ++applicationCalls;
}

TEST_F(TitleBarCommandsTest, ClicksCarryOutEachKindOfButton) {
    engine.PerformTitleButton(index, 3);
    ASSERT_TRUE(Sent().has_value());
    EXPECT_EQ(Sent()->wParam, static_cast<WPARAM>(SC_CLOSE));

    // Maximise, then restore.
    for (const WPARAM expected : {WPARAM{SC_MAXIMIZE}, WPARAM{SC_RESTORE}}) {
        // The second pass relies on the first: it must find the record maximised, and then the
        // same button sends SC_RESTORE and clears the flag.
        MessageLog::Start({WM_SYSCOMMAND});
        Record().buffer.repaintPending = false;
        engine.PerformTitleButton(index, 2);
        ASSERT_TRUE(Sent().has_value());
        EXPECT_EQ(Sent()->wParam, expected);
        EXPECT_EQ(Record().maximized, expected == SC_MAXIMIZE);
        EXPECT_EQ(Record().buffer.repaintPending, 1);
    }
    MessageLog::Start({WM_SYSCOMMAND});
    engine.PerformTitleButton(index, 1);
    EXPECT_EQ(Sent()->wParam, static_cast<WPARAM>(SC_MINIMIZE));
    EXPECT_EQ(Record().minimized, 1);

    MessageLog::Start({WM_SYSCOMMAND});
    // With three buttons the valid numbers are 1 to 3; 0 is also what the hit test gives for no
    // button.
    for (const int outside : {0, 4, -1})
        engine.PerformTitleButton(index, outside);
    EXPECT_FALSE(Sent().has_value());

    // Routines: help and the main menu without one do nothing; with one it
    // is called.
    TitleButton help{26, 18, "", "", TitleHelp, "帮助"};
    TitleButton menu{26, 18, "", "", TitleMainMenu, "主菜单"};
    TitleButton own{26, 18, "", "", TitleApplication, "", CountApplication};
    // Put in front, these become buttons 1 to 3 and push minimise, maximise and close to 4 to 6.
    // The clicks go by position, so the new buttons need no rectangles.
    Record().strip.buttons.insert(Record().strip.buttons.begin(), {help, menu, own});
    helpCalls = menuCalls = applicationCalls = 0;
    engine.PerformTitleButton(index, 1);
    engine.PerformTitleButton(index, 2);
    Record().strip.helpRoutine = CountHelp;
    Record().strip.menuRoutine = CountMenu;
    engine.PerformTitleButton(index, 1);
    engine.PerformTitleButton(index, 2);
    engine.PerformTitleButton(index, 3);
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(menuCalls, 1);
    EXPECT_EQ(applicationCalls, 1);
    EXPECT_FALSE(Sent().has_value());
}

} // namespace
