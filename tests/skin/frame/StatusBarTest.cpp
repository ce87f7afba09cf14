/*
 * Checks the status bar from layout to screen: how its height and pane widths become rectangles,
 * how a pane's veil, picture and text are painted, and how a changed pane reaches the window. Most
 * tests call CreateStatusBar first, since it fills the window record's panes and paneRects, and
 * the painting, restoring and updating calls then work from that record. Panes are numbered from 1
 * in the engine's calls but from 0 in the record's vectors. Pixel checks either paint on a
 * separate canvas of one colour or compare with the fixture's patterned back buffer. The last
 * tests call DrawBlurGlowText directly, with no window or engine.
 */
#include "skin/frame/StatusBar.h"

#include "skin/SkinEngine.h"
#include "skin/core/Color.h"
#include "skin/core/GdiHandles.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pictures.h"
#include "tests/support/SkinnedWindowFixture.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Codecs.h"
#include "gdip/Font.h"
#include "gdip/Graphics.h"
#include "gdip/StringFormat.h"

#include <climits>
#include <functional>
#include <optional>
#include <tuple>

namespace {

// The expected rectangles follow from this size: with a margin of 3 and a bar 20 high, the bar is
// 300 - 2 * 3 = 294 wide and starts at row 200 - 20 - 3 - 1 = 176.
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr RECT kAll{0, 0, kWidth, kHeight};
// A solid glyph: inside it every pixel is exactly the text colour, however
// its edges are smoothed.
constexpr char kBlock[] = "■口";
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 192, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Turns a rectangle into something EXPECT_EQ can compare field by field. This overload gives
// position and size, while the RECT one gives the four edges, so both sides of a comparison must
// come from the same kind of rectangle.
auto Tuple(const Gdiplus::Rect& r) {
    return std::tuple(r.X, r.Y, r.Width, r.Height);
}
auto Tuple(const RECT& r) {
    return std::tuple(r.left, r.top, r.right, r.bottom);
}

// A canvas of the fixture window's size in one opaque colour.
class FilledDc : public DibCanvas {
public:
    // A COLORREF keeps red in its lowest byte and the canvas pixels keep blue there, so the
    // channels are put together again one by one: RGB(0, 0, 128) becomes 0xFF000080.
    explicit FilledDc(COLORREF color) : DibCanvas(kWidth, kHeight) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                Argb(x, y) =
                    0xFF000000 | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    }
};

using PixelTest = std::function<bool(COLORREF)>;

// The colour and tolerance are captured by value, so the returned test stays usable after this
// call has ended.
PixelTest Near(COLORREF color, int tolerance = 3) {
    return [=](COLORREF pixel) { return NearRgb(pixel, color, tolerance); };
}
// Pixels tinted by a blue glow: blue well above red and green.
bool Bluish(COLORREF pixel) {
    // White and pure red both fail this, but kNavy would pass, so it is only used on canvases that
    // start white.
    return GetBValue(pixel) > GetRValue(pixel) + 20 && GetBValue(pixel) > GetGValue(pixel) + 20;
}

// Right and bottom are exclusive, as GDI expects: {83, 176, 214, 20} becomes the edges 83, 176,
// 297, 196.
RECT AsRect(const Gdiplus::Rect& r) {
    return {r.X, r.Y, r.X + r.Width, r.Y + r.Height};
}

// Text drawn the plain way, for comparison with what a painter drew.
void DrawPlainText(HDC dc, std::string_view text, float size, Gdiplus::Unit unit,
                   const Gdiplus::RectF& layout, COLORREF color) {
    // The caller picks the unit to match the painter it compares with: UnitPixel for status panes,
    // UnitWorld for DrawBlurGlowText. The family is the one the fixture puts in the record, so a
    // difference in the ink comes from placement or size.
    GdipGraphics graphics;
    graphics.FromHDC(dc);
    GdipFont font;
    font.CreateFontFromFamilyName("宋体", size, Gdiplus::FontStyleRegular, unit);
    GdipStringFormat format;
    format.CreateStringFormat(0);
    GdipSolidBrush brush;
    // GDI+ takes its colours as ARGB, so the COLORREF is reordered here and made fully opaque.
    brush.CreateSolidFill(0xFF000000 | GetRValue(color) << 16 | GetGValue(color) << 8 |
                          GetBValue(color));
    graphics.DrawString(text, font, brush, layout, format);
}

// Adds a skin engine with a known margin and text style to the fixture's window and patterned back
// buffer. Tests reach the window's state through Record() and name the window to the engine by
// index.
class StatusBarTest : public SkinnedWindowTest {
protected:
    void SetUp() override {
        SkinnedWindowTest::SetUp();
        // Made after the settings are saved: the first skin object takes the
        // default window colour into them.
        engine.emplace();
        // Every expected bar position in these tests is worked out from this margin; changing it
        // moves all of them.
        engine->frameMargin = 3;
        Record().status.fontName = "宋体";
        Record().status.fontSize = 12;
        Record().status.glowColor = 0xFFFFFF;
    }
    void TearDown() override {
        // The engine goes before the base class takes its own state down, the reverse of the order
        // in SetUp.
        engine.reset();
        SkinnedWindowTest::TearDown();
    }

    // The optional is dereferenced unchecked, so this is valid only between SetUp and TearDown.
    SkinEngine& Engine() { return *engine; }

    // Passing a graphics object sends the pane to the given canvas; with a null one PaintStatusBar
    // paints into the record's back buffer instead. The pane number counts from 1.
    void PaintPaneOn(HDC dc, int pane) {
        GdipGraphics graphics;
        graphics.FromHDC(dc);
        Engine().PaintStatusBar(index, &graphics, pane);
    }

    // The status bar under the back buffer's pattern as the snapshot a
    // rebuild keeps; the record owns it.
    void SnapshotStatusBar() {
        // Needs the bar laid out first, because the snapshot's size and the place it is copied
        // from both come from status.rect. The bar's top-left corner lands at (0, 0) of the
        // snapshot.
        WindowSkinRecord& record = Record();
        const Gdiplus::Rect& bar = record.status.rect;
        record.status.snapshot = MemoryCanvas::Argb(bar.Width, bar.Height);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(record.status.snapshot);
        BitBlt(record.status.snapshot.dc(), 0, 0, bar.Width, bar.Height, backBuffer, bar.X, bar.Y,
               SRCCOPY);
    }

    // What the window shows.
    void ReadScreen(DibCanvas& shot) {
        // Reads back through the window's own DC, so it sees what was really put on the window and
        // not just what the back buffer holds.
        const ScopedDc dc(window);
        BitBlt(shot, 0, 0, kWidth, kHeight, dc.get(), 0, 0, SRCCOPY);
    }

    // Optional so that it can be built in SetUp, after the base fixture is ready, rather than with
    // the test object.
    std::optional<SkinEngine> engine;
};

// A pane of width -1 takes what the panes before it leave: after 50 and 60 it starts at 3 + 110 =
// 113 and is 294 - 110 = 184 wide. The cases run on one record, so each also shows that the
// previous panes are replaced and not added to.
TEST_F(StatusBarTest, CreateStatusBarSharesTheBottomOfTheClientAreaAmongThePanes) {
    const struct {
        int height;
        std::optional<std::vector<StatusPane>> panes;
        Gdiplus::Rect bar;
        std::vector<Gdiplus::Rect> rects;
    } cases[] = {
        {20,
         std::vector<StatusPane>{{80, "左", "图", RGB(1, 2, 3)}, {-1, "右", "", RGB(4, 5, 6)}},
         {3, 176, 294, 20},
         {{3, 176, 80, 20}, {83, 176, 214, 20}}},
        {20,
         std::vector<StatusPane>{{50, "", "", 0}, {60, "", "", 0}, {-1, "", "", 0}},
         {3, 176, 294, 20},
         {{3, 176, 50, 20}, {53, 176, 60, 20}, {113, 176, 184, 20}}},
        // Without a list, one pane fills the bar; what was there goes.
        {20, std::nullopt, {3, 176, 294, 20}, {{3, 176, 294, 20}}},
        {30, std::nullopt, {3, 166, 294, 30}, {{3, 166, 294, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rects.size());
        Engine().CreateStatusBar(index, c.height, c.panes);
        const WindowSkinRecord& record = Record();
        EXPECT_EQ(record.status.height, c.height);
        EXPECT_EQ(Tuple(record.status.rect), Tuple(c.bar));
        // Both sizes are asserted because the loop below indexes the two vectors by the expected
        // count and would otherwise read past their ends.
        ASSERT_EQ(record.status.paneRects.size(), c.rects.size());
        ASSERT_EQ(record.status.panes.size(), c.rects.size());
        for (std::size_t i = 0; i < c.rects.size(); ++i) {
            EXPECT_EQ(Tuple(record.status.paneRects[i]), Tuple(c.rects[i])) << "pane " << i + 1;
            const StatusPane& pane = record.status.panes[i];
            // Without a list the single pane is expected to have width -1, no text, no picture and
            // colour 0.
            const StatusPane wanted = c.panes ? (*c.panes)[i] : StatusPane{-1, "", "", 0};
            EXPECT_EQ(pane.width, wanted.width);
            EXPECT_EQ(pane.text, wanted.text);
            EXPECT_EQ(pane.picture, wanted.picture);
            EXPECT_EQ(pane.textColor, wanted.textColor);
        }
    }
}

// Only the width of the panes before a -1 pane is taken off: after an 80 pane it gets 394 - 80 =
// 314, but in first place it gets all 394 and the next pane starts at 3 + 394 = 397.
TEST_F(StatusBarTest, LayoutFollowsTheClientAreaAfterAResize) {
    const struct {
        std::vector<StatusPane> panes;
        std::vector<Gdiplus::Rect> rects; // in a 400 x 250 client area
    } cases[] = {
        {{{80, "", "", 0}, {-1, "", "", 0}}, {{3, 226, 80, 20}, {83, 226, 314, 20}}},
        // The rest of the bar may come first.
        {{{-1, "", "", 0}, {80, "", "", 0}}, {{3, 226, 394, 20}, {397, 226, 80, 20}}},
    };
    for (const auto& c : cases) {
        // The case before left the window at 400 x 250, so each one goes back to the starting size
        // before its bar is made.
        SetWindowPos(window, nullptr, 0, 0, kWidth, kHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Engine().CreateStatusBar(index, 20, c.panes);
        SetWindowPos(window, nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // No pane list is passed again: the rectangles are worked out anew from the widths kept in
        // the record and the present client area, giving a top of 250 - 20 - 3 - 1 = 226.
        Engine().LayoutStatusBar(index);

        const WindowSkinRecord& record = Record();
        EXPECT_EQ(Tuple(record.status.rect), std::tuple(3, 226, 394, 20));
        ASSERT_EQ(record.status.paneRects.size(), c.rects.size());
        for (std::size_t i = 0; i < c.rects.size(); ++i)
            EXPECT_EQ(Tuple(record.status.paneRects[i]), Tuple(c.rects[i])) << "pane " << i + 1;
    }
}

TEST_F(StatusBarTest, BarMadeWithoutATextStyleWritesInSongTypeAt12) {
    const struct {
        std::string name;
        int size;
        std::string wantedName;
        int wantedSize;
    } cases[] = {
        {"", 0, "宋体", 12}, {"宋体", 20, "宋体", 20}, // a style already set stays
    };
    // An empty name with size 0 stands for a style never set, and CreateStatusBar fills it in.
    // Painting afterwards shows that the style in the record really produces text.
    for (const auto& c : cases) {
        Record().status.fontName = c.name;
        Record().status.fontSize = c.size;
        Engine().CreateStatusBar(index, 20, std::vector<StatusPane>{{-1, kBlock, "", kRed}});
        EXPECT_EQ(Record().status.fontName, c.wantedName);
        EXPECT_EQ(Record().status.fontSize, c.wantedSize);

        FilledDc canvas(kNavy);
        PaintPaneOn(canvas, 1);
        EXPECT_GT(CountPixels(canvas, AsRect(Record().status.paneRects[0]), Near(kRed)), 20)
            << "the text is drawn";
    }
}

TEST_F(StatusBarTest, PaneIsVeiledWithAWhiteGradientInsideItsRectangleOnly) {
    const COLORREF under = RGB(40, 80, 120);
    Engine().CreateStatusBar(index, 20, std::vector<StatusPane>{{80, "", "", 0}, {-1, "", "", 0}});
    FilledDc canvas(under);
    PaintPaneOn(canvas, 2);

    // The veil runs from alpha 60 at the top to 10 at the bottom (pixel centres).
    const auto veiled = [&](int row) { return Blend(under, kWhite, 60 - 50 * (2 * row + 1) / 40); };
    // The expected alpha is taken at the middle of a row in integer arithmetic: row 0 gives 60 -
    // 50 / 40 = 59, row 10 gives 60 - 1050 / 40 = 34 and row 19 gives 60 - 1950 / 40 = 12. The
    // tolerance of 4 allows for rounding in the gradient.
    EXPECT_TRUE(NearRgb(canvas.Rgb(150, 176), veiled(0), 4)) << std::hex << canvas.Rgb(150, 176);
    EXPECT_TRUE(NearRgb(canvas.Rgb(150, 186), veiled(10), 4)) << std::hex << canvas.Rgb(150, 186);
    EXPECT_TRUE(NearRgb(canvas.Rgb(150, 195), veiled(19), 4)) << std::hex << canvas.Rgb(150, 195);
    // Pane 2 covers columns 83 to 296 and rows 176 to 195, so each of these points lies just one
    // pixel beyond a different edge.
    for (const POINT outside : {POINT{82, 186}, POINT{297, 186}, POINT{150, 175}, POINT{150, 196}})
        EXPECT_EQ(canvas.Rgb(outside.x, outside.y), under) << outside.x << "," << outside.y;
}

TEST_F(StatusBarTest, PlainTextTakesThePaneColourOrTheBackgroundsComplement) {
    const COLORREF paneColor = RGB(200, 0, 0);
    // Each channel is 255 minus that of the background set below: 0x99 gives 0x66, 0x66 gives 0x99
    // and 0x33 gives 0xCC.
    const COLORREF complement = RGB(0x66, 0x99, 0xCC);
    const struct {
        int autoTextColor;
        COLORREF drawn;
        COLORREF notDrawn;
    } cases[] = {
        {0, paneColor, complement},
        {1, complement, paneColor},
    };
    for (const auto& c : cases) {
        skinSettings.backgroundColor = RGB(0x99, 0x66, 0x33);
        Engine().CreateStatusBar(index, 20, std::vector<StatusPane>{{-1, kBlock, "", paneColor}});
        Record().status.autoTextColor = c.autoTextColor;
        FilledDc canvas(kNavy);
        PaintPaneOn(canvas, 1);
        const RECT pane = AsRect(Record().status.paneRects[0]);
        EXPECT_GT(CountPixels(canvas, pane, Near(c.drawn, 2)), 20) << "auto " << c.autoTextColor;
        // The tolerance is wide here and narrow above: the right colour must be matched closely,
        // while even a near relative of the wrong one counts as a failure.
        EXPECT_EQ(CountPixels(canvas, pane, Near(c.notDrawn, 20)), 0) << "auto " << c.autoTextColor;
    }
}

TEST_F(StatusBarTest, TextStartsFourPixelsBelowATwentyPixelPaneTopPastAnyPicture) {
    const std::string picture = SolidPng(16, 16, Argb(kGreen, 255));
    ASSERT_FALSE(picture.empty());
    // Ten more rows of height move the text down by half of that, from 4 to 9, while doubling the
    // font size does not move it. A picture shifts it right by its own width, 3 + 16 = 19, and
    // data that cannot be decoded as a picture leaves it at 3.
    const struct {
        int height;
        int fontSize;
        std::string picture;
        POINT origin; // of the text rectangle, from the pane's top-left
    } cases[] = {
        {20, 12, "", {3, 4}},
        {20, 24, "", {3, 4}},
        {30, 12, "", {3, 9}},
        {20, 12, picture, {19, 4}},
        {20, 12, "not an image", {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", size " << c.fontSize
                                        << ", picture " << c.picture.size());
        Engine().CreateStatusBar(index, c.height,
                                 std::vector<StatusPane>{{-1, kBlock, c.picture, kRed}});
        Record().status.fontSize = c.fontSize;
        // Copied by value, as the record is changed further down while the rectangle is still
        // needed.
        const Gdiplus::Rect pane = Record().status.paneRects[0];
        FilledDc painted(kNavy);
        PaintPaneOn(painted, 1);

        // The same pane without text, and the text drawn where it belongs.
        FilledDc expected(kNavy);
        // Must come after the first paint. The second one then draws the same veil and picture
        // without text, so the comparison text is smoothed against the same background.
        Record().status.panes[0].text.clear();
        PaintPaneOn(expected, 1);
        DrawPlainText(
            expected, kBlock, static_cast<float>(c.fontSize), Gdiplus::UnitPixel,
            {static_cast<float>(pane.X + c.origin.x), static_cast<float>(pane.Y + c.origin.y),
             static_cast<float>(pane.Width - c.origin.x), static_cast<float>(pane.Height)},
            kRed);

        // The wide tolerance takes in pixels lightly mixed with the background at the glyphs'
        // edges, so the box follows the ink closely.
        const RECT ink = BoxOf(painted, kAll, Near(kRed, 40));
        // Without this check two empty boxes would compare equal and the test would pass with no
        // text at all.
        EXPECT_LT(ink.left, ink.right) << "no text drawn";
        EXPECT_EQ(Tuple(ink), Tuple(BoxOf(expected, kAll, Near(kRed, 40))));
    }
}

TEST_F(StatusBarTest, PictureIsDrawnAtItsOwnSizeCentredAtThePaneLeft) {
    // The top is half the height left over: (20 - 16) / 2 = 2, (20 - 6) / 2 = 7 and (30 - 16) / 2
    // = 7.
    const struct {
        int width;
        int height;
        int barHeight;
        int top; // below the pane's top
    } cases[] = {
        {16, 16, 20, 2},
        {10, 6, 20, 7},
        {16, 16, 30, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.barHeight);
        Engine().CreateStatusBar(
            index, c.barHeight,
            std::vector<StatusPane>{{40, "", "", 0},
                                    {-1, "", SolidPng(c.width, c.height, Argb(kGreen, 255)), 0}});
        FilledDc canvas(kNavy);
        PaintPaneOn(canvas, 2);
        const Gdiplus::Rect pane = Record().status.paneRects[1];
        // The first pane is 40 wide, so this one starts at 43 and a 16-pixel picture spans columns
        // 45 to 60. The narrow tolerance also shows that the picture lies over the veil, since
        // white blended onto the green would push it out of range.
        EXPECT_EQ(Tuple(BoxOf(canvas, kAll, Near(kGreen))),
                  std::tuple(pane.X + 2, pane.Y + c.top, pane.X + 2 + c.width,
                             pane.Y + c.top + c.height));
    }
}

TEST_F(StatusBarTest, GlowStyleDrawsTheTextInItsOwnColourOverAGlow) {
    // SetStatusTextStyle is given a window, not an index, and finds the record through this
    // property; without it the call returns 0 and the style stays as it was.
    SetPropValue(window, PropKey::Hw_lbID, index);
    Engine().CreateStatusBar(index, 20, std::vector<StatusPane>{{-1, kBlock, "", kGreen}});
    ASSERT_EQ(Engine().SetStatusTextStyle(window, 0, 1, kRed, kBlue), 1);
    FilledDc canvas(kWhite);
    PaintPaneOn(canvas, 1);

    const RECT pane = AsRect(Record().status.paneRects[0]);
    EXPECT_GT(CountPixels(canvas, pane, Near(kRed)), 20);
    // The pane was made with green text, so any green found here would mean the glow style had not
    // taken over.
    EXPECT_EQ(CountPixels(canvas, pane, Near(kGreen, 40)), 0)
        << "the pane's own colour is not used";
    EXPECT_GT(CountPixels(canvas, pane, Bluish), 0);
}

TEST_F(StatusBarTest, SetStatusTextStyleTakesDefaultsForWhatIsNotGiven) {
    SetPropValue(window, PropKey::Hw_lbID, index);
    // Flags and colours left out go to their defaults, 1, 0, 0 and 0xFFFFFF, whatever the record
    // held. A font name or size left out keeps the record's value, which is why 黑体 and 16 come
    // back.
    const struct {
        std::optional<int> autoTextColor;
        std::optional<int> glow;
        std::optional<COLORREF> glowTextColor;
        std::optional<COLORREF> glowColor;
        std::optional<std::string> fontName;
        std::optional<int> fontSize;
        std::tuple<int, int, COLORREF, COLORREF, std::string, int> wanted;
    } cases[] = {
        {std::nullopt,
         1,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {1, 1, 0, 0xFFFFFF, "黑体", 16}},
        {0, 1, 0x0000FF, 0x00FF00, "宋体", 14, {0, 1, 0x0000FF, 0x00FF00, "宋体", 14}},
        {std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         {1, 0, 0, 0xFFFFFF, "黑体", 16}},
    };
    for (const auto& c : cases) {
        // These starting values differ from the defaults for the automatic colour, the two glow
        // colours and the font, so a field that is reset can be told from one that is kept.
        WindowSkinRecord& record = Record();
        record.status.autoTextColor = 0;
        record.status.glowText = 0;
        record.status.glowTextColor = 0x123456;
        record.status.glowColor = 0x654321;
        record.status.fontName = "黑体";
        record.status.fontSize = 16;
        EXPECT_EQ(Engine().SetStatusTextStyle(window, c.autoTextColor, c.glow, c.glowTextColor,
                                              c.glowColor, c.fontName, c.fontSize),
                  1);
        EXPECT_EQ(std::tuple(record.status.autoTextColor, record.status.glowText,
                             record.status.glowTextColor, record.status.glowColor,
                             record.status.fontName, record.status.fontSize),
                  c.wanted);
    }

    // A window index out of the list changes nothing.
    TestWindow other(nullptr, 0, 0, 50, 50);
    for (const INT_PTR position : {0, 2, -1}) {
        SetPropValue(other, PropKey::Hw_lbID, position);
        EXPECT_EQ(Engine().SetStatusTextStyle(other, 1, 1), 0) << position;
    }
    // The last case left this at 0 and the refused calls all asked for 1, so a 1 here would mean
    // one of them had reached the record.
    EXPECT_EQ(Record().status.glowText, 0);
}

TEST_F(StatusBarTest, SetStatusPaneChangesOnlyWhatItIsGiven) {
    const std::string picture = SolidPng(8, 8, Argb(kGreen, 255));
    Engine().CreateStatusBar(index, 20,
                             std::vector<StatusPane>{{80, "一", "", 0}, {-1, "二", "", 0}});
    TestWindow unskinned(nullptr, 0, 0, 50, 50);
    // The calls run in order on the same bar and each expectation builds on the ones before: the
    // text 乙 set by the fourth call is still expected in the last. The text is replaced by each
    // accepted call, while a picture or colour left out stays, as the final call shows.
    const struct {
        HWND window;
        int pane;
        std::string text;
        std::optional<std::string> picture;
        std::optional<COLORREF> color;
        int result;
        StatusPane first;
        StatusPane second;
    } calls[] = {
        {unskinned, 1, "甲", std::nullopt, std::nullopt, 0, {80, "一", "", 0}, {-1, "二", "", 0}},
        {window, 0, "甲", std::nullopt, std::nullopt, 0, {80, "一", "", 0}, {-1, "二", "", 0}},
        {window, 3, "甲", std::nullopt, std::nullopt, 0, {80, "一", "", 0}, {-1, "二", "", 0}},
        {window, 2, "乙", std::nullopt, std::nullopt, 1, {80, "一", "", 0}, {-1, "乙", "", 0}},
        {window,
         1,
         "丙",
         picture,
         RGB(1, 2, 3),
         1,
         {80, "丙", picture, RGB(1, 2, 3)},
         {-1, "乙", "", 0}},
        {window,
         1,
         "丁",
         std::nullopt,
         std::nullopt,
         1,
         {80, "丁", picture, RGB(1, 2, 3)},
         {-1, "乙", "", 0}},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(testing::Message() << "pane " << c.pane << " text " << c.text);
        // A refused call returns 0 and must leave both panes as they were: a window that is not
        // skinned, pane 0, or pane 3 of two.
        EXPECT_EQ(Engine().SetStatusPane(c.window, c.pane, c.text, c.picture, c.color), c.result);
        const auto fields = [](const StatusPane& p) {
            return std::tuple(p.width, p.text, p.picture, p.textColor);
        };
        EXPECT_EQ(fields(Record().status.panes[0]), fields(c.first));
        EXPECT_EQ(fields(Record().status.panes[1]), fields(c.second));
    }
}

TEST_F(StatusBarTest, SetStatusPaneRepaintsJustItsPaneOnTheScreen) {
    Engine().CreateStatusBar(index, 20, std::vector<StatusPane>{{80, "", "", 0}, {-1, "", "", 0}});
    // Has to be taken while the back buffer still holds the bare pattern, because this is what
    // each later update starts from.
    SnapshotStatusBar();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    {
        // Puts the pattern on the window so that pixels outside the pane have a known value to be
        // compared with. The block gives the DC back before anything else draws.
        const ScopedDc dc(window);
        BitBlt(dc.get(), 0, 0, kWidth, kHeight, backBuffer, 0, 0, SRCCOPY);
    }

    ASSERT_EQ(Engine().SetStatusPane(window, 2, kBlock, std::nullopt, kRed), 1);
    DibCanvas once(kWidth, kHeight);
    ReadScreen(once);
    // Again: the pane is restored from the snapshot first, so nothing piles up.
    ASSERT_EQ(Engine().SetStatusPane(window, 2, kBlock, std::nullopt, kRed), 1);
    DibCanvas twice(kWidth, kHeight);
    ReadScreen(twice);

    const RECT second = AsRect(Record().status.paneRects[1]);
    EXPECT_GT(CountPixels(twice, second, Near(kRed)), 20) << "the text reached the screen";
    // Counts the pane's pixels that differ from the pattern. The pane is 214 x 20 = 4280 pixels,
    // so more than 3852 of them have to change.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const POINT p{x, y};
            // A second veil or a second layer of smoothed text edges would change some pixel, so
            // two equal readings show that the pane was restored in between.
            ASSERT_EQ(once.Rgb(x, y), twice.Rgb(x, y)) << x << "," << y;
            // At gives the pattern as first drawn, whatever has been painted into the buffer
            // since, so this shows that nothing spilled outside the pane.
            if (!PtInRect(&second, p))
                ASSERT_EQ(twice.Rgb(x, y), backBuffer.At(x, y)) << x << "," << y;
            else
                differing += twice.Rgb(x, y) != backBuffer.At(x, y) ? 1 : 0;
        }
    // The veil lightens every pixel that is not white in some channel already.
    EXPECT_GT(differing, (second.right - second.left) * 20 * 9 / 10);
    // Away from the text the pane is the pattern under the veil.
    EXPECT_TRUE(NearRgb(twice.Rgb(250, 186), Blend(backBuffer.At(250, 186), kWhite, 35), 4));
}

TEST_F(StatusBarTest, RestoreStatusAreaCopiesTheSnapshotBackIntoTheBackBuffer) {
    Engine().CreateStatusBar(index, 20);
    SnapshotStatusBar();
    const RECT bar = AsRect(Record().status.rect);
    // Blackens the bar in the back buffer, so any pattern found there afterwards can only have
    // come from the snapshot.
    FillRect(backBuffer, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    // The area is given in client coordinates while the snapshot starts at the bar's corner: (10,
    // 180) is read from (10 - 3, 180 - 176) = (7, 4). A missing offset would bring back the wrong
    // part of the pattern.
    const RECT area{10, 180, 50, 190};
    Engine().RestoreStatusArea(index, area);
    // GDI may batch its drawing, so it is flushed before the bitmap's memory is read directly.
    GdiFlush();
    // Right and bottom are exclusive: (49, 189) is the last pixel restored, while column 50 and
    // row 190 stay black.
    for (const POINT inside : {POINT{10, 180}, POINT{49, 189}, POINT{30, 185}})
        EXPECT_EQ(backBuffer.Rgb(inside.x, inside.y), backBuffer.At(inside.x, inside.y))
            << inside.x << "," << inside.y;
    for (const POINT outside : {POINT{9, 180}, POINT{50, 185}, POINT{30, 179}, POINT{30, 190}})
        EXPECT_EQ(backBuffer.Rgb(outside.x, outside.y), RGB(0, 0, 0))
            << outside.x << "," << outside.y;
}

TEST_F(StatusBarTest, PaintingWithoutSnapshotOrBackBufferDoesNoHarm) {
    Engine().CreateStatusBar(index, 20,
                             std::vector<StatusPane>{{80, "", "", 0}, {-1, kBlock, "", kRed}});

    // No snapshot yet: the pane is painted over what the back buffer holds.
    Engine().RestoreStatusArea(index, {3, 176, 297, 196});
    // With no graphics object given, the pane goes into the record's back buffer.
    Engine().PaintStatusBar(index, nullptr, 2);
    GdiFlush();
    // Pane 1 must keep the bare pattern. In pane 2, row 186 is half-way down the veil, where the
    // alpha is near the middle of 60 and 10, which is 35.
    EXPECT_EQ(backBuffer.Rgb(50, 186), backBuffer.At(50, 186)) << "the other pane";
    EXPECT_TRUE(NearRgb(backBuffer.Rgb(250, 186), Blend(backBuffer.At(250, 186), kWhite, 35), 4));

    // No back buffer, with or without a snapshot: nothing to paint into.
    Record().buffer.canvas.Release(); // the test's
    // Nothing is left to compare from here on; the test passes if these calls return.
    Engine().RestoreStatusArea(index, {3, 176, 297, 196});
    Engine().PaintStatusBar(index, nullptr, 2);
    // The helper copies from the fixture's own backBuffer and not from the record's canvas, so a
    // snapshot can still be made after the release.
    SnapshotStatusBar();
    Engine().RestoreStatusArea(index, {3, 176, 297, 196});
    Engine().PaintStatusBar(index, nullptr, 1);
}

TEST_F(StatusBarTest, PaneNumbersAndWindowIndicesOutsideTheListsDoNothing) {
    Engine().CreateStatusBar(
        index, 20, std::vector<StatusPane>{{80, kBlock, "", kRed}, {-1, kBlock, "", kRed}});
    // A copy, because the record's own list is shortened below.
    const std::vector<Gdiplus::Rect> rects = Record().status.paneRects;
    FilledDc canvas(kNavy);
    for (const int pane : {0, -1, 3, INT_MAX, INT_MIN})
        PaintPaneOn(canvas, pane);
    // These calls name no window in the list. The height of 50 would show in the final checks if
    // CreateStatusBar fell back on the real record.
    for (const int other : {0, 2, -1}) {
        GdipGraphics graphics;
        graphics.FromHDC(canvas);
        Engine().PaintStatusBar(other, &graphics, 1);
        Engine().PaintStatusBar(other, nullptr, 1);
        Engine().RestoreStatusArea(other, {3, 176, 297, 196});
        Engine().CreateStatusBar(other, 50);
        Engine().LayoutStatusBar(other);
    }
    // A pane whose rectangle is missing is not painted either.
    Record().status.paneRects.pop_back();
    // Now there are two panes but one rectangle. Pane 2 is within the pane list, yet it is neither
    // painted nor changed, so both lists have to cover a pane number.
    PaintPaneOn(canvas, 2);
    EXPECT_EQ(Engine().SetStatusPane(window, 2, "乙"), 0);
    EXPECT_EQ(Record().status.panes[1].text, kBlock);

    // BoxOf gives an empty rectangle when no pixel matches, so one stray pixel from any of the
    // calls above would fail this.
    EXPECT_EQ(Tuple(BoxOf(canvas, kAll, [](COLORREF c) { return c != kNavy; })), Tuple(RECT{}))
        << "nothing was painted";
    EXPECT_EQ(Record().status.height, 20);
    EXPECT_EQ(Tuple(Record().status.paneRects[0]), Tuple(rects[0]));
}

TEST_F(StatusBarTest, RepeatedGlowPaintsLeaveNoGdiObjectBehind) {
    SetPropValue(window, PropKey::Hw_lbID, index);
    Engine().CreateStatusBar(
        index, 20,
        std::vector<StatusPane>{{80, kBlock, SolidPng(16, 16, Argb(kGreen, 255)), 0}, {-1, kBlock, "", 0}});
    Engine().SetStatusTextStyle(window, 0, 1, kRed, kBlue);
    SnapshotStatusBar();
    ShowWindow(window, SW_SHOWNOACTIVATE);

    // The first paint may create objects that are kept for later, so it is done before the count
    // is taken.
    Engine().PaintStatusBar(index, nullptr, 1);
    const int live = CountLiveGdiObjects();
    // Alternates between pane 1, with a picture, and pane 2, without one. Even one object left
    // behind by either would add hundreds to the count.
    for (int i = 0; i < 500; ++i)
        Engine().PaintStatusBar(index, nullptr, 1 + i % 2);
    EXPECT_EQ(CountLiveGdiObjects(), live);
}

// The glow is drawn where the text is, k / 2 to the left and 0.6 k above;
// the text itself sits in its rectangle.
TEST(DrawBlurGlowTextTest, TextSitsInItsRectangleWithTheGlowAroundIt) {
    FilledDc canvas(kWhite);
    {
        // The graphics object is gone before the canvas is read.
        GdipGraphics graphics;
        graphics.FromHDC(canvas);
        DrawBlurGlowText(graphics, kBlock, {10, 30, 100, 20}, kRed, kBlue, 4);
        EXPECT_EQ(graphics.GetSmoothingMode(), Gdiplus::SmoothingModeAntiAlias);
    }
    FilledDc plain(kWhite);
    DrawPlainText(plain, kBlock, 12, Gdiplus::UnitWorld, {10, 30, 100, 20}, kRed);

    const RECT text = BoxOf(canvas, kAll, Near(kRed));
    const RECT wanted = BoxOf(plain, kAll, Near(kRed));
    ASSERT_LT(wanted.left, wanted.right);
    // The glow under the text may tip an edge pixel either way.
    EXPECT_NEAR(text.left, wanted.left, 1);
    EXPECT_NEAR(text.top, wanted.top, 1);
    EXPECT_NEAR(text.right, wanted.right, 1);
    EXPECT_NEAR(text.bottom, wanted.bottom, 1);

    // The glow bitmap, 100 x 20 at (8, 27.6), holds all of the glow.
    const RECT glow = BoxOf(canvas, kAll, Bluish);
    // Without a glow the box would be empty, and the limits below would say nothing about its
    // place.
    ASSERT_LT(glow.left, glow.right) << "no glow";
    // With a blur of 4 the glow starts at 10 - 4 / 2 = 8 and 30 - 0.6 * 4 = 27.6, and ends at 108
    // and 47.6. The vertical limits are rounded outwards to 27 and 48.
    EXPECT_GE(glow.left, 8);
    EXPECT_GE(glow.top, 27);
    EXPECT_LE(glow.right, 108);
    EXPECT_LE(glow.bottom, 48);
    EXPECT_LT(glow.left, text.left) << "the glow reaches past the text";
    EXPECT_LT(glow.top, text.top);
}

TEST(DrawBlurGlowTextTest, TextTooSmallToScaleDownIsDrawnWithoutGlow) {
    // The glow needs a copy scaled down by the blur with at least one row and column. A blur of 4
    // leaves 25 x 5; 21 leaves 4 columns but no row, and 150 leaves neither. A blur of 0 gives no
    // scale at all, and the text is still drawn.
    const struct {
        Gdiplus::RectF rect;
        float blur;
    } cases[] = {
        {{10, 30, 100, 20}, 21},  // 20 / 21 rows
        {{10, 30, 100, 20}, 150}, // neither way
        {{10, 30, 100, 20}, 0},
    };
    for (const auto& c : cases) {
        FilledDc canvas(kWhite);
        {
            GdipGraphics graphics;
            graphics.FromHDC(canvas);
            DrawBlurGlowText(graphics, kBlock, c.rect, kRed, kBlue, c.blur);
        }
        const RECT all{0, 0, kWidth, kHeight};
        EXPECT_GT(CountPixels(canvas, all, Near(kRed)), 20) << "blur " << c.blur;
        EXPECT_EQ(CountPixels(canvas, all, Bluish), 0) << "blur " << c.blur;
    }
}

} // namespace
