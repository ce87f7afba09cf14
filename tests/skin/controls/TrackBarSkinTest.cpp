/*
 * Checks how track bars are registered, how their channel and thumb are located, and what is
 * painted for them at rest, while hot, with a selection, and with or without the outline.
 * Horizontal and vertical bars can share checks because TrackPlaces works in positions along and
 * across the track. The painting tests set the control up through its own messages, read the shown
 * pixels, and ask for the places of its parts after the thumb has moved. The pixels are then
 * compared with blends over the background behind the control.
 */
#include "skin/controls/TrackBarSkin.h"

#include "skin/core/PropertyKeys.h"
#include "skin/core/Subclass.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedControlsFixture.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSkin = RGB(0, 160, 0);

// The thumb's white ball or dot: a light, colourless grey.
bool IsLightGrey(COLORREF c) {
    // The darkest component must reach 150 and the three may differ by 10 at most. (200, 205, 198)
    // passes; the skin colour (0, 160, 0) fails on both counts.
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return std::min({r, g, b}) >= 150 && std::max({r, g, b}) - std::min({r, g, b}) <= 10;
}

// The channel over the background: black between alphas 30 and 50.
bool IsChannel(COLORREF c, COLORREF background) {
    return Between(c, Blend(background, kBlack, 25), Blend(background, kBlack, 55));
}

// A track bar whose system reports a vertical channel in the track's axes,
// as Windows does (Wine reports it in the window's).
WNDPROC systemTrackBarProc = nullptr;
// Lets the system's procedure answer first, then exchanges the axes of the channel it reported.
// The saved procedure is a global, as a window procedure gets no context of its own, so it serves
// one window at a time.
LRESULT CALLBACK ReportsChannelAlongTheTrack(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    const LRESULT result = CallWindowProcA(systemTrackBarProc, window, message, wParam, lParam);
    if (message == TBM_GETCHANNELRECT) {
        RECT& ch = *reinterpret_cast<RECT*>(lParam);
        // The right side is built whole before it is assigned, so no field is read after being
        // overwritten. A window rectangle {10, 8, 14, 82} becomes {8, 10, 82, 14}: 8 to 82 along,
        // 10 to 14 across.
        ch = {ch.top, ch.left, ch.bottom, ch.right};
    }
    return result;
}

// Adds the track bar class, a green skin colour and shortcuts to a bar's record.
class TrackBarSkinTest : public SkinnedControlsTest {
protected:
    void SetUp() override {
        SkinnedControlsTest::SetUp();
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
        // A strong skin colour sets the filled part apart from the background.
        skinSettings.skinColor = kSkin;
    }
    HWND AddTrackBar(DWORD style, int x, int y, int width, int height) {
        return AddControl(TRACKBAR_CLASSA, "", style, x, y, width, height);
    }
    // The window skinned, then its track bars (once more changes nothing).
    void Install() {
        SkinnedControlsTest::Install();
        InstallTrackBarSkins(index, window);
    }
    int PositionOf(HWND trackBar) { return Record().trackBars.Find(trackBar); }
    TrackBarRecord* RecordOf(HWND trackBar) { return Record().trackBars.At(PositionOf(trackBar)); }
};

// Where the control puts its parts, in the track's axes: along and across.
// The drawn channel is taken to begin where the control's own channel does;
// FindDrawnChannel reads where it was drawn.
struct TrackPlaces {
    bool vertical = false;
    // In the track's axes: left and right run along it, top and bottom across it, also for a
    // vertical bar.
    RECT channel{};
    int thumbStart = 0; // along
    int edge = 0;       // across: where the drawn channel begins
    int line = 0;       // across: the row (column) of the filled part and selection
    int span = 0;       // across: the window's size

    // Takes a snapshot of the control, so a new one is needed after the thumb moves. The channel
    // comes already turned into the track's axes, but the thumb comes in the window's, hence its
    // top is taken for a vertical bar and its left for a horizontal one.
    TrackPlaces(HWND trackBar, bool isVertical) : vertical(isVertical) {
        channel = TrackBarChannel(trackBar, vertical);
        RECT outer{};
        GetWindowRect(trackBar, &outer);
        span = vertical ? outer.right - outer.left : outer.bottom - outer.top;
        RECT thumb{};
        SendMessageA(trackBar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        thumbStart = vertical ? thumb.top : thumb.left;
        edge = channel.top;
        line = edge + 1;
    }
    // The first and last rows (columns) across of the channel as drawn: the
    // run of pixels painted over the background through the middle of the
    // control's channel, read at the end farther from the thumb. Edge and
    // line follow.
    template <class Behind>
    std::pair<int, int> FindDrawnChannel(const DibCanvas& shown, Behind behind) {
        // Chooses the end with more room. In a channel from 10 to 130, a thumb at 10 gives column
        // 127, and a thumb at 120 gives column 12.
        const int along = thumbStart - channel.left > channel.right - thumbStart
                              ? channel.left + 2
                              : channel.right - 3;
        // The range is tested before the pixel is read, which also stops both searches below at
        // the window's edges. The background is asked for in window coordinates, so the place is
        // turned back with Point.
        const auto painted = [&](int across) {
            const POINT p = Point(along, across);
            return across >= 0 && across < span && Pixel(shown, along, across) != behind(p.x, p.y);
        };
        // The run grows outwards from the middle of the control's channel. That middle row is
        // taken as painted without a test, so the result is never shorter than one row.
        int first = (channel.top + channel.bottom) / 2;
        int last = first;
        while (painted(first - 1))
            --first;
        while (painted(last + 1))
            ++last;
        edge = first;
        // The drawn band may be thinner than the control's channel; without this shift, later
        // samples of the filled part and the selection could miss it.
        line = edge + 1;
        return {first, last};
    }
    COLORREF Pixel(const DibCanvas& shown, int along, int across) const {
        return vertical ? shown.Rgb(across, along) : shown.Rgb(along, across);
    }
    POINT Point(int along, int across) const {
        return vertical ? POINT{across, along} : POINT{along, across};
    }
};

TEST_F(TrackBarSkinTest, EachTrackBarIsRegisteredWithItsStyle) {
    // tickPlace is 0 for ticks at the top or left, 1 for the default side, 2 for both and 3 for
    // none; TBS_NOTICKS wins over TBS_TOP.
    const struct {
        DWORD style;
        const char* name;
        int vertical;
        int tickPlace;
        int selRange;
    } cases[] = {
        {0, "default", 0, 1, 0},
        {TBS_VERT, "vertical", 1, 1, 0},
        {TBS_TOP, "ticks on top", 0, 0, 0},
        {TBS_BOTH, "ticks on both sides", 0, 2, 0},
        {TBS_NOTICKS | TBS_TOP, "no ticks", 0, 3, 0},
        {TBS_VERT | TBS_LEFT | TBS_ENABLESELRANGE, "vertical, left, selection", 1, 0, 1},
    };
    std::vector<HWND> trackBars;
    int y = 100;
    for (const auto& c : cases) {
        trackBars.push_back(AddTrackBar(c.style, 10, y, 120, 15));
        y += 16;
    }
    Install();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const HWND trackBar = trackBars[i];
        // Records are handed out in the order the bars were created, from position 1, so case i
        // belongs to position i + 1.
        ASSERT_EQ(PositionOf(trackBar), static_cast<int>(i) + 1) << c.name;
        const TrackBarRecord& record = *RecordOf(trackBar);
        EXPECT_EQ(record.vertical, c.vertical) << c.name;
        EXPECT_EQ(record.tickPlace, c.tickPlace) << c.name;
        EXPECT_EQ(record.selRange, c.selRange) << c.name;
        EXPECT_EQ(record.hot, 0) << c.name;
    }
}

TEST_F(TrackBarSkinTest, TheChannelIsReadInTheTracksAxesWhicheverAxesTheSystemReportsItIn) {
    const HWND horizontal = AddTrackBar(0, 10, 110, 140, 30);
    const HWND vertical = AddTrackBar(TBS_VERT, 160, 105, 30, 90);
    const HWND windowsLike = AddTrackBar(TBS_VERT, 200, 105, 30, 90);
    // Replaced before Install, so the skin meets a control that already reports its channel this
    // way.
    systemTrackBarProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        windowsLike, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReportsChannelAlongTheTrack)));
    Install();

    RECT reported{};
    SendMessageA(horizontal, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&reported));
    const RECT flat = TrackBarChannel(horizontal, false);
    EXPECT_TRUE(EqualRect(&flat, &reported));

    const RECT upright = TrackBarChannel(vertical, true);
    // Both vertical bars are 30 by 90, so whichever way the system reported it, the same rectangle
    // must come out.
    const RECT fromWindowsLike = TrackBarChannel(windowsLike, true);
    EXPECT_TRUE(EqualRect(&upright, &fromWindowsLike))
        << upright.left << "," << upright.top << "," << upright.right << "," << upright.bottom
        << " and " << fromWindowsLike.left << "," << fromWindowsLike.top << ","
        << fromWindowsLike.right << "," << fromWindowsLike.bottom;
    // Along the track it holds the thumb wherever it is; across, the thumb
    // straddles it.
    for (const int pos : {0, 50, 100}) {
        SendMessageA(vertical, TBM_SETPOS, TRUE, pos);
        RECT thumb{};
        SendMessageA(vertical, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        EXPECT_LE(upright.left, thumb.top) << pos;
        EXPECT_GE(upright.right, thumb.bottom) << pos;
        EXPECT_GE(upright.top, thumb.left) << pos;
        EXPECT_LE(upright.bottom, thumb.right) << pos;
    }
    // Proportions settle the axes: along the 90 pixel side the channel is longer than 60, across
    // it is thinner than 10. An unturned rectangle would fail both.
    EXPECT_GT(upright.right - upright.left, 60);
    EXPECT_LT(upright.bottom - upright.top, 10);
}

// The thumb is a dot at the thumb's place (moved to the track's end at the
// maximum) and a ball while hot; the channel up to the thumb is filled in
// the skin colour.
TEST_F(TrackBarSkinTest, ThumbAndFilledPartFollowTheControlsOwnPlaces) {
    skinSettings.trackBarOutline = 0; // the background alone under the channel
    const struct {
        DWORD style;
        const char* name;
        int x, y, width, height;
    } cases[] = {
        {0, "default", 4, 102, 140, 30},
        {TBS_ENABLESELRANGE, "selection", 4, 134, 140, 30},
        {TBS_TOP, "ticks on top", 4, 166, 140, 30},
        {TBS_BOTH, "ticks on both sides", 150, 102, 140, 30},
        {TBS_VERT, "vertical", 150, 134, 30, 62},
        {TBS_VERT | TBS_ENABLESELRANGE, "vertical, selection", 190, 134, 30, 62},
    };
    std::vector<HWND> trackBars;
    for (const auto& c : cases)
        trackBars.push_back(AddTrackBar(c.style, c.x, c.y, c.width, c.height));
    Install();
    Show();

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const HWND trackBar = trackBars[i];
        const TrackBarRecord& record = *RecordOf(trackBar);
        // Ticks on top push the ball 2 across and ticks on both sides 1; otherwise it stays in
        // place.
        const int ballOffset = record.tickPlace == 0 ? 2 : record.tickPlace == 2 ? 1 : 0;
        for (const int pos : {0, 50, 100}) {
            for (const bool hot : {false, true}) {
                SendMessageA(trackBar, TBM_SETPOS, TRUE, pos);
                SendMessageA(trackBar, hot ? WM_MOUSEMOVE : WM_MOUSELEAVE, 0, At(5, 5));
                Repaint(trackBar);
                const auto shown = ShownWindow(trackBar);
                TrackPlaces at(trackBar, record.vertical != 0);
                const auto behind = [&](int along, int across) {
                    const POINT p = at.Point(along, across);
                    return Behind(trackBar, p.x, p.y);
                };
                const std::string what = std::string(c.name) + ", position " + std::to_string(pos) +
                                         (hot ? ", hot" : "");

                // The channel lies where the control's does; with a selection
                // it is a band 4 thick across the middle of it.
                const auto [bandFirst, bandLast] = at.FindDrawnChannel(
                    *shown, [&](int x, int y) { return Behind(trackBar, x, y); });
                if (record.selRange) {
                    EXPECT_EQ(bandLast - bandFirst + 1, 4) << what;
                    // bottom is exclusive, so the last row is bottom - 1. A band of 4 has its
                    // middle between two rows, and a channel of odd thickness on one, so an exact
                    // match cannot be asked for.
                    EXPECT_NEAR((bandFirst + bandLast) / 2.0,
                                (at.channel.top + at.channel.bottom - 1) / 2.0, 1.0)
                        << what;
                } else {
                    EXPECT_EQ(bandFirst, at.channel.top) << what;
                    EXPECT_EQ(bandLast, at.channel.bottom - 1) << what;
                }

                // Inside the ball, outside the dot.
                const int ballAlong = at.thumbStart + 5;
                // The ball begins at edge - 4 + ballOffset, and 2 more is inside it. With edge 10
                // and ticks on top: begin 8, sample 10, and centre 13.5 in the check below.
                const int ballAcross = at.edge - 4 + ballOffset + 2;
                const COLORREF ball = at.Pixel(*shown, ballAlong, ballAcross);
                if (hot) {
                    EXPECT_TRUE(IsLightGrey(ball)) << what << ": " << std::hex << ball;
                    // Centred across where the ticks leave room for it.
                    int first = INT_MAX, last = INT_MIN;
                    const SIZE size = SizeOf(trackBar);
                    const int span = at.vertical ? size.cx : size.cy;
                    // Searches from 8 before the sample to 14 after it, wide enough to take in
                    // both ends of the ball, and clipped so that no pixel outside the window is
                    // read.
                    for (int across = std::max(0, ballAcross - 8);
                         across <= std::min(span - 1, ballAcross + 14); ++across)
                        if (IsLightGrey(at.Pixel(*shown, ballAlong, across))) {
                            first = std::min(first, across);
                            last = std::max(last, across);
                        }
                    EXPECT_NEAR((first + last) / 2.0, at.edge - 4 + ballOffset + 5.5, 0.5) << what;
                } else {
                    EXPECT_TRUE(Between(ball, behind(ballAlong, ballAcross),
                                        Blend(behind(ballAlong, ballAcross), kBlack, 55)))
                        << what << ": " << std::hex << ball;
                    // At the maximum the dot is moved 8 along, and 2 more lands inside it: a thumb
                    // starting at 120 is then read at 130, while at another position it would be
                    // read at 122.
                    const int dotAlong = at.thumbStart + (pos == 100 ? 8 : 0) + 2;
                    const COLORREF dot = at.Pixel(*shown, dotAlong, at.edge);
                    EXPECT_TRUE(IsLightGrey(dot)) << what << ": dot " << std::hex << dot;
                }

                // Read halfway between channel start and thumb, and only if at least 16 pixels lie
                // between them, which leaves out a thumb at the start.
                if (at.thumbStart - at.channel.left >= 16) {
                    const int along = (at.channel.left + at.thumbStart) / 2;
                    const COLORREF filled = at.Pixel(*shown, along, at.line);
                    const COLORREF expected =
                        Blend(Blend(behind(along, at.line), kBlack, 40), kSkin, 200);
                    EXPECT_TRUE(NearRgb(filled, expected, 8))
                        << what << ": filled " << std::hex << filled << " for " << expected;
                }
                // 16 from the thumb's start is clear of ball and dot; near the maximum no channel
                // is left beyond that and the check is skipped.
                const int past = at.thumbStart + 16;
                if (past < at.channel.right - 2) {
                    const COLORREF channel = at.Pixel(*shown, past, at.line);
                    EXPECT_TRUE(IsChannel(channel, behind(past, at.line)))
                        << what << ": past the thumb " << std::hex << channel;
                }
            }
        }
        // The last turn was a hot one, so the bar is left cold before the next is tested.
        SendMessageA(trackBar, WM_MOUSELEAVE, 0, 0);
    }
    Pump(); // Wine may post a leave at once when the pointer is elsewhere
}

TEST_F(TrackBarSkinTest, TheGroundIsPaintedOnlyWhileTheOutlineIsOn) {
    const HWND horizontal = AddTrackBar(0, 10, 110, 140, 30);
    const HWND vertical = AddTrackBar(TBS_VERT, 160, 110, 30, 62);
    Install();
    Show();
    // The outline at the middle of the first side; a point near the start
    // and one near the end of the ground's gradient across the track.
    const struct {
        HWND trackBar;
        const char* name;
        POINT outline;
        POINT start;
        POINT end;
    } cases[] = {
        {horizontal, "horizontal", {70, 0}, {110, 3}, {110, 26}},
        {vertical, "vertical", {0, 31}, {3, 45}, {26, 45}},
    };
    for (const auto& c : cases) {
        for (const int outline : {1, 0}) {
            skinSettings.trackBarOutline = outline;
            Repaint(c.trackBar);
            const auto shown = ShownWindow(c.trackBar);
            const std::string what = std::string(c.name) + (outline ? ", outline" : "");
            const SIZE size = SizeOf(c.trackBar);
            const double span = c.trackBar == vertical ? size.cx - 1 : size.cy - 1;
            const auto t = [&](POINT p) { return (c.trackBar == vertical ? p.x : p.y) / span; };
            for (const POINT p : {c.outline, c.start, c.end}) {
                const COLORREF background = Behind(c.trackBar, p.x, p.y);
                const COLORREF pixel = shown->Rgb(p.x, p.y);
                // With the outline off all three points must show the bare background, to within
                // 1; a painted ground gets 5, as the gradient has two accepted results.
                GradientPixel expected{background, background};
                if (outline && p.x == c.outline.x && p.y == c.outline.y)
                    expected = {Blend(background, kBlack, 30), Blend(background, kBlack, 30)};
                else if (outline)
                    expected = GradientOver(background, t(p), kWhite, 160, kBlack, 30);
                EXPECT_TRUE(Between(pixel, expected.plain, expected.premultiplied, outline ? 5 : 1))
                    << what << " at " << p.x << "," << p.y << ": " << std::hex << pixel << " for "
                    << expected.plain << " or " << expected.premultiplied;
            }
        }
    }
}

TEST_F(TrackBarSkinTest, TheSelectionIsMeasuredFromTheRangeMinimumAndAnEmptyRangeHasNone) {
    skinSettings.trackBarOutline = 0;
    const HWND trackBar = AddTrackBar(TBS_ENABLESELRANGE, 10, 110, 140, 30);
    Install();
    Show();
    const struct {
        int min, max;
        int selStart, selEnd;
        // The selection 150 to 190 in 100 to 200 covers 0.5 to 0.9 of the channel, so 0.7 is
        // inside and 0.3 outside. Measured from 0 it would start past the end. An empty range
        // gives no fraction at all, marked by -1.
        double inside, outside; // fractions of the channel's length; < 0: none
    } cases[] = {
        {0, 100, 20, 60, 0.4, 0.8},
        {100, 200, 150, 190, 0.7, 0.3},
        {0, 0, 0, 0, -1, -1},
        {50, 50, 50, 50, -1, -1},
    };
    for (const auto& c : cases) {
        SendMessageA(trackBar, TBM_SETRANGEMIN, FALSE, c.min);
        SendMessageA(trackBar, TBM_SETRANGEMAX, FALSE, c.max);
        // The thumb goes to the low end, which keeps the filled part out of the selection's way.
        SendMessageA(trackBar, TBM_SETPOS, FALSE, c.min);
        SendMessageA(trackBar, TBM_SETSEL, FALSE, MAKELPARAM(c.selStart, c.selEnd));
        Repaint(trackBar);
        const auto shown = ShownWindow(trackBar);
        TrackPlaces at(trackBar, false);
        // Called for its effect on at.line alone, which must lie on the thin band of a selection
        // bar.
        at.FindDrawnChannel(*shown, [&](int x, int y) { return Behind(trackBar, x, y); });
        const int length = at.channel.right - at.channel.left;
        const std::string what = std::to_string(c.min) + ".." + std::to_string(c.max);
        const auto expectChannel = [&](int along) {
            const COLORREF pixel = shown->Rgb(along, at.line);
            EXPECT_TRUE(IsChannel(pixel, Behind(trackBar, along, at.line)))
                << what << " at " << along << ": " << std::hex << pixel;
        };
        if (c.inside < 0) {
            // Every column past the thumb is tried, since a selection painted by mistake could be
            // anywhere and quite narrow.
            for (int along = at.thumbStart + 16; along < at.channel.right - 2; ++along)
                expectChannel(along);
            continue;
        }
        const int inside = at.channel.left + static_cast<int>(c.inside * length);
        const COLORREF selected = shown->Rgb(inside, at.line);
        const COLORREF expected =
            Blend(Blend(Behind(trackBar, inside, at.line), kBlack, 40), kWhite, 160);
        EXPECT_TRUE(NearRgb(selected, expected, 8))
            << what << ": " << std::hex << selected << " for " << expected;
        expectChannel(at.channel.left + static_cast<int>(c.outside * length));
    }
}

TEST_F(TrackBarSkinTest, HoverPaintsTheBallOncePerArrivalAndTheBallFollowsTheThumb) {
    skinSettings.trackBarOutline = 0;
    const HWND trackBar = AddTrackBar(0, 10, 110, 140, 30);
    Install();
    Show();
    const auto ballPixel = [&](const DibCanvas& shown) {
        // Asks for the thumb's place at every call, so the same lambda follows it when it moves.
        // With default ticks the ball has no offset, so edge - 4 + 2 gives the edge - 2 read here.
        const TrackPlaces at(trackBar, false);
        return at.Pixel(shown, at.thumbStart + 5, at.edge - 2);
    };
    SendMessageA(trackBar, TBM_SETPOS, TRUE, 30);
    Repaint(trackBar);
    EXPECT_FALSE(IsLightGrey(ballPixel(*ShownWindow(trackBar))));

    SendMessageA(trackBar, WM_MOUSEMOVE, 0, At(5, 5));
    // No Repaint before this read: the arrival itself has to paint the ball.
    EXPECT_TRUE(IsLightGrey(ballPixel(*ShownWindow(trackBar))));
    // Blackens what is shown, so a second hot paint would be seen at (100, 3).
    ScribbleOver(trackBar);
    SendMessageA(trackBar, WM_MOUSEMOVE, 0, At(60, 10));
    EXPECT_EQ(ShownWindow(trackBar)->Rgb(100, 3), kBlack) << "no second hot paint";

    // Moving the thumb invalidates the control: the ball is painted at its new place.
    SendMessageA(trackBar, TBM_SETPOS, TRUE, 70);
    // UpdateWindow paints only if something is invalid, so the ball shows up at its new place only
    // if TBM_SETPOS invalidated the control.
    UpdateWindow(trackBar);
    EXPECT_TRUE(IsLightGrey(ballPixel(*ShownWindow(trackBar))));

    SendMessageA(trackBar, WM_MOUSELEAVE, 0, 0);
    const auto left = ShownWindow(trackBar);
    EXPECT_FALSE(IsLightGrey(ballPixel(*left)));
    EXPECT_TRUE(NearRgb(left->Rgb(100, 3), Behind(trackBar, 100, 3), 1));
    EXPECT_EQ(RecordOf(trackBar)->hot, 0);

    SendMessageA(trackBar, WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_TRUE(IsLightGrey(ballPixel(*ShownWindow(trackBar)))) << "a new arrival";
    SendMessageA(trackBar, WM_MOUSELEAVE, 0, 0);
    Pump();
}

} // namespace
