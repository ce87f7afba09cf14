/*
 * Checks the pixels that make up a skinned frame: background picture and fill, outline, separators
 * and title buttons. Some tests go through the engine and a live window, mostly reading its back
 * buffer; others paint a FrameLook straight onto canvases. Expected colours come from two-colour
 * pictures with a known edge, from a second rendering of the same look, or from the caption
 * snapshot, which holds the band before text and buttons. Title buttons are drawn after a rebuild,
 * which makes the back buffer they are painted on.
 */
#include "skin/frame/FramePainters.h"
#include "skin/SkinEngine.h"

#include "gdip/Bitmap.h"
#include "gdip/Codecs.h"
#include "gdip/Graphics.h"
#include "tests/support/DibCanvas.h"
#include "tests/support/Pixels.h"
#include "tests/support/SkinnedFrameFixture.h"

#include <cstring>
#include <vector>

namespace {

using FramePaintersTest = SkinnedFrameTest;

// A w x h PNG whose left half is red and right half blue.
std::string TwoColourPicture(int width, int height) {
    // The hard edge between the colours shows where a picture was placed and whether it was
    // mirrored. At width 200, x 0 to 99 is red and 100 to 199 blue; an odd width gives the extra
    // column to blue.
    GdipBitmap bitmap;
    bitmap.CreateBitmapFromScan0(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.BitmapSetPixel(x, y, x < width / 2 ? 0xFFFF0000 : 0xFF0000FF);
    return bitmap.SaveToBytes(std::string(kPngFormatGuid));
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Used as the fill colour: the test picture has no green, so a green pixel is one the picture did
// not cover.
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The back buffer's pixels, to tell whether a call changed anything.
std::vector<DWORD> Pixels(HDC dc, HBITMAP bitmap, int width, int height) {
    // Rows of 32-bit pixels need no padding, so width * height values hold exactly what GetDIBits
    // writes.
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO info = TopDownDib32(width, height);
    GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

TEST_F(FramePaintersTest, RendersTheProgramsFrameIntoItsBackBuffer) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const WindowSkinRecord& record = Record();
    ASSERT_NE(record.buffer.canvas.dc(), nullptr);

    // Written for a person to look at: build/.../tests/skinned-frame.png.
    GdipBitmap shot;
    ASSERT_TRUE(shot.CreateBitmapFromHBITMAP(record.buffer.canvas.bitmap()));
    EXPECT_TRUE(shot.SaveToFile(std::string_view("skinned-frame.png"), std::string(kPngFormatGuid)));

    EXPECT_EQ(BackPixel(0, 0), RGB(255, 0, 255)) << "magenta outside the rounded corner";
    // Below the caption the built-in picture lies stretched over the client area.
    GdipBitmap reference;
    // The same picture is stretched to the window's size by GDI+ alone, as an independent
    // reference.
    ASSERT_TRUE(reference.CreateBitmapFromScan0(kWidth, kHeight, PixelFormat32bppARGB));
    {
        GdipImage picture;
        ASSERT_TRUE(picture.LoadFromBytes(BuiltinImages::Get().background));
        GdipGraphics graphics;
        graphics.FromImage(reference);
        graphics.DrawImageRectRectI(picture, 0, 0, kWidth, kHeight);
    }
    // The tolerance of 12 leaves room for small differences between the two ways of scaling.
    for (const POINT p : {POINT{150, 150}, POINT{40, 120}, POINT{260, 180}, POINT{150, 60}})
        EXPECT_TRUE(NearRgb(BackPixel(p.x, p.y),
                            ArgbToColor(reference.BitmapGetPixel(p.x, p.y)).color, 12))
            << p.x << "," << p.y;
    // The caption snapshot holds the band without text and buttons.
    EXPECT_EQ(CaptionSnapshotPixel(150, 60), BackPixel(150, 60));
    BITMAP band{};
    GetObjectA(record.caption.snapshot.bitmap(), sizeof band, &band);
    EXPECT_EQ(band.bmWidth, kWidth);
    EXPECT_EQ(band.bmHeight, 100);
    EXPECT_EQ(record.status.snapshot.dc(), nullptr) << "no status bar, no status snapshot";
}

TEST_F(FramePaintersTest, PictureModesPlaceThePicture) {
    // For a 200 wide picture in a 300 wide window, mode 0 starts at x 0 and leaves green from 200.
    // Mode 1 ends at the right edge, so it starts at 300 - 200 = 100, and a 500 wide picture
    // starts at -200 with its colour edge at 50. Mode 2 centres it from 50 to 249. Mode 4 repeats
    // it mirrored: the second copy runs blue then red from 200 to 399, and the third starts red at
    // 400.
    const struct {
        int mode, clientWidth, pictureWidth;
        bool decodable;
        std::vector<std::pair<int, COLORREF>> row; // x and colour at y = 60
    } cases[] = {
        {0, 300, 200, true, {{50, kRed}, {150, kBlue}, {250, kGreen}}},
        {1, 300, 200, true, {{50, kGreen}, {150, kRed}, {250, kBlue}}},
        {1, 300, 500, true, {{10, kRed}, {60, kBlue}, {290, kBlue}}}, // drawn at x = -200
        {2, 300, 200, true, {{20, kGreen}, {60, kRed}, {200, kBlue}, {280, kGreen}}},
        {4, 450, 200, true, {{10, kRed}, {190, kBlue}, {210, kBlue}, {390, kRed}, {410, kRed}}},
        {4, 300, 200, false, {{10, kGreen}, {150, kGreen}}},
        {9, 300, 200, true, {{50, kGreen}, {150, kGreen}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " picture " << c.pictureWidth);
        SetWindowPos(window, nullptr, 0, 0, c.clientWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
        // The text is no image but is not empty either, so the window still counts as having its
        // own picture and is filled with its own colour, without falling back to the skin's
        // picture.
        Record().windowPicture = c.decodable ? TwoColourPicture(c.pictureWidth, 120) : "no picture";
        Record().windowPictureMode = PictureModeOf(c.mode);
        Record().windowPictureColor = kGreen;
        DibCanvas canvas(c.clientWidth, kHeight);
        GdipGraphics graphics;
        graphics.FromHDC(canvas);
        engine.PaintWindowBackground(graphics, index);
        // Deleting the graphics object ends its drawing before the canvas is read.
        graphics.Delete();
        for (const auto& [x, colour] : c.row)
            EXPECT_EQ(canvas.Rgb(x, 60), colour) << "x " << x;
    }
}

// A layer made from one of another size is the layer painted whole, pixel
// for pixel, whatever the picture's place, the way the size changed and
// however small the window became.
TEST_F(FramePaintersTest, ALayerMadeFromOneOfAnotherSizeIsTheLayerPaintedWhole) {
    const std::string picture = TwoColourPicture(200, 120);
    const struct {
        PictureMode mode;
        std::string picture;
    } looks[] = {{PictureMode::FadedTopLeft, picture},
                 {PictureMode::MirroredAcross, picture},
                 {PictureMode::Centred, picture},
                 {PictureMode::Stretched, picture},
                 {PictureMode::Stretched, ""}}; // no picture
    // The pairs cover small and large steps in both directions. From 300 to 304 wide, a centred
    // 200 wide picture moves from x 50 to 52 and a stretched one shifts its colour edge from 150
    // to 152, so the old pixels cannot simply be copied.
    const struct {
        SIZE from, to;
    } sizes[] = {{{300, 200}, {304, 204}},
                 {{304, 204}, {300, 200}},
                 {{300, 200}, {640, 480}},
                 {{640, 480}, {302, 190}},
                 {{300, 200}, {12, 10}}};
    for (const auto& l : looks)
        for (const auto& s : sizes) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(l.mode) << ", " << s.from.cx << " x "
                         << s.from.cy << " to " << s.to.cx << " x " << s.to.cy);
            FrameLook look{s.from.cx, s.from.cy, true, true, 40, l.mode, kGreen, l.picture};
            // This canvas has to outlive the next layer, which is handed only its DC and its size.
            const MemoryCanvas earlier = PaintFrameLayer(look);
            // Width and height are the only fields that change, so the earlier layer and the new
            // one differ in nothing else.
            look.width = s.to.cx;
            look.height = s.to.cy;
            const MemoryCanvas grown = PaintFrameLayer(look, {earlier.dc(), s.from});
            const MemoryCanvas whole = PaintFrameLayer(look);
            ASSERT_TRUE(grown && whole);
            // GDI may hold drawing calls back in a batch, and reading the bits directly does not
            // wait for them, so they are flushed first.
            GdiFlush();
            // Counting the differences keeps a failure to one message per case where a check per
            // pixel could give thousands.
            int differ = 0;
            for (int i = 0; i < s.to.cx * s.to.cy; ++i)
                differ += grown.bits()[i] != whole.bits()[i];
            EXPECT_EQ(differ, 0);
        }
}

// A layer's colours written into its pixels are those GDI+ lays on any
// surface, key colour, fill and outline alike.
TEST_F(FramePaintersTest, ALayersPixelsAreThoseGdiplusLays) {
    const std::string picture = TwoColourPicture(200, 120);
    const struct {
        int width, height;
        bool caption;
        std::string picture;
    } cases[] = {{300, 200, true, picture}, {640, 480, true, ""}, {37, 23, false, picture}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const FrameLook look{c.width,
                             c.height,
                             c.caption,
                             c.caption,
                             40,
                             PictureMode::FadedTopLeft,
                             RGB(0x20, 0x90, 0x60),
                             c.picture};
        const MemoryCanvas layer = PaintFrameLayer(look);
        ASSERT_TRUE(layer);
        DibCanvas reference(c.width, c.height);
        {
            GdipGraphics graphics;
            graphics.FromHDC(reference);
            // The reference takes the GDI+ route on an ordinary canvas, with the same look and in
            // the same order: background first, outline over it.
            PaintFrameBackground(graphics, look);
            // The layer learns about the outline from its look, whereas the reference is given it
            // by hand, so both have to follow the same flag.
            if (c.caption)
                PaintFrameOutline(graphics, c.width, c.height);
        }
        GdiFlush();
        int differ = 0;
        // Whole 32-bit values are compared, so the top byte has to agree as well as the three
        // colours.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                differ += layer.bits()[y * c.width + x] != reference.Argb(x, y);
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(FramePaintersTest, OutlineIsDarkOutsideAndLightInside) {
    DibCanvas canvas(kWidth, kHeight);
    // Mid-grey leaves room both ways, so the dark outer line and the light inner line each show as
    // a change from 0x80.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            canvas.Argb(x, y) = 0xFF808080;
    GdipGraphics graphics;
    graphics.FromHDC(canvas);
    engine.PaintWindowOutline(index, graphics);
    graphics.Delete();
    // The outermost row and column must be dark and the ones next to them light, while the middle
    // of the window stays untouched.
    EXPECT_LT(GetRValue(canvas.Rgb(150, 0)), 0x50);
    EXPECT_LT(GetRValue(canvas.Rgb(299, 100)), 0x50);
    EXPECT_GT(GetRValue(canvas.Rgb(150, 1)), 0xC0);
    EXPECT_GT(GetRValue(canvas.Rgb(1, 100)), 0xC0);
    EXPECT_EQ(canvas.Rgb(150, 100), RGB(0x80, 0x80, 0x80));
}

// Where the window's region ends, the outline is: no key colour inside the
// region, and no background outside the outline, on a dark picture and on a
// light fill alike. (Before, the region showed key-coloured corner pixels and
// a rim of background outside the outline.)
TEST_F(FramePaintersTest, TheOutlineIsTheEdgeOfTheWindowsRegion) {
    for (const bool lightFill : {false, true}) {
        SCOPED_TRACE(lightFill ? "light fill" : "picture");
        if (lightFill) {
            // Bytes that are no image leave only the fill, here white, against which a gap in the
            // dark outline stands out.
            Record().windowPicture = "no picture";
            Record().windowPictureColor = RGB(255, 255, 255);
        }
        for (const SIZE size : {SIZE{kWidth, kHeight}, SIZE{307, 183}, SIZE{640, 481}}) {
            // Each size needs its own rebuild, which renews the window's region along with the
            // pixels compared with it.
            SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            engine.RebuildBackBuffer(index, nullptr, false);
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(GetWindowRgn(window, region), ERROR);
            const auto inside = [&](int x, int y) { return PtInRegion(region, x, y) != FALSE; };
            int edgePixels = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    if (!inside(x, y))
                        continue;
                    const COLORREF shown = BackPixel(x, y);
                    // Stopping at the first key-coloured pixel avoids a message for every other
                    // one.
                    ASSERT_NE(shown, RGB(255, 0, 255)) << x << "," << y;
                    // A pixel is on the edge if one of its four neighbours lies outside the
                    // region. Points beyond the window count as outside, so its first and last
                    // rows and columns are included.
                    const bool edge = !inside(x - 1, y) || !inside(x + 1, y) ||
                                      !inside(x, y - 1) || !inside(x, y + 1);
                    // The title buttons lie over the top-right corner.
                    if (!edge || (y < 22 && x > size.cx - 100))
                        continue;
                    ++edgePixels;
                    // The three channels together must stay below 3 * 0x50 = 240, which is dark on
                    // average without asking for a neutral grey.
                    EXPECT_LT(GetRValue(shown) + GetGValue(shown) + GetBValue(shown), 3 * 0x50)
                        << "background outside the outline at " << x << "," << y;
                }
            // The whole edge is close to 2 * (width + height) pixels. Asking for more than half of
            // that, with the button corner left out, proves that the loop really met the outline.
            EXPECT_GT(edgePixels, size.cx + size.cy);
            DeleteObject(region);
        }
    }
}

// How much darker a back-buffer pixel is than the caption snapshot's.
int Darkening(COLORREF snapshot, COLORREF now) {
    // Positive when the pixel became darker. The channels are summed, so a drop of 10 in each
    // gives 30.
    return (GetRValue(snapshot) + GetGValue(snapshot) + GetBValue(snapshot)) -
           (GetRValue(now) + GetGValue(now) + GetBValue(now));
}

TEST_F(FramePaintersTest, SeparatorsAreDarkestLeftOfTheFirstButton) {
    engine.RebuildBackBuffer(index, nullptr, false);
    // Lines left of buttons 1, 2 and 3, near their dark top.
    const auto at = [&](int x) { return Darkening(CaptionSnapshotPixel(x, 3), BackPixel(x, 3)); };
    EXPECT_GT(at(206), at(233) + 20) << "alpha 100 against 60";
    EXPECT_NEAR(at(233), at(260), 12) << "every other line has alpha 60";
}

TEST_F(FramePaintersTest, HoverFadesTheFaceInTheSkinColour) {
    skinSettings.skinColor = RGB(255, 0, 0);
    engine.RebuildBackBuffer(index, nullptr, false);
    const int x = 210;
    const int y = 3; // the minimise button's top-left, clear of its glyph
    const COLORREF plain = BackPixel(x, y);
    // The last argument is the strength of the hover face: 240 is nearly the full skin colour and
    // 0 is none.
    engine.DrawTitleButton(index, 1, nullptr, false, 240);
    const COLORREF hot = BackPixel(x, y);
    EXPECT_GT(GetRValue(hot), 180);
    EXPECT_LT(GetGValue(hot), GetRValue(hot) - 100);
    // The result is compared with the pixel from before any hover, so a face laid over the
    // previous one without restoring the caption would be noticed.
    engine.DrawTitleButton(index, 1, nullptr, false, 0);
    EXPECT_EQ(BackPixel(x, y), plain) << "alpha 0 shows the caption again, nothing piles up";
}

TEST_F(FramePaintersTest, PressedButtonsShowTheirGradientAndOnlyRealButtonsDraw) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const std::vector<DWORD> before =
        Pixels(Record().buffer.canvas.dc(), Record().buffer.canvas.bitmap(), kWidth, kHeight);
    // Valid buttons are 1 to 3, so 0 and 4 are the nearest misses on either side. The entire back
    // buffer is compared, because a stray draw could land anywhere.
    for (const int outside : {0, 4, -2}) {
        engine.DrawTitleButton(index, outside, nullptr, true);
        engine.DrawTitleButton(index, outside, nullptr, false, 240);
    }
    EXPECT_EQ(Pixels(Record().buffer.canvas.dc(), Record().buffer.canvas.bitmap(), kWidth, kHeight),
              before);

    // Close: red at the top of its rounded-corner shape (under the glyph's
    // translucent white).
    engine.DrawTitleButton(index, 3, nullptr, true);
    const COLORREF close = BackPixel(263, 2);
    EXPECT_GT(GetRValue(close), 200);
    EXPECT_GT(GetRValue(close), GetGValue(close) + 100);
    EXPECT_NEAR(GetGValue(close), GetBValue(close), 8);
    // Minimise: black at alpha 80 at its top, darker than the face at rest.
    engine.DrawTitleButton(index, 1, nullptr, false, 0);
    const COLORREF rest = BackPixel(209, 2);
    engine.DrawTitleButton(index, 1, nullptr, true);
    EXPECT_GT(Darkening(rest, BackPixel(209, 2)), 30);
}

TEST_F(FramePaintersTest, MaximisedWindowShowsTheRestoreGlyph) {
    engine.RebuildBackBuffer(index, nullptr, false);
    const auto box = [&] {
        return Pixels(Record().buffer.canvas.dc(), Record().buffer.canvas.bitmap(), kWidth,
                      kHeight);
    };
    engine.DrawTitleButton(index, 2, nullptr, false, 0);
    const std::vector<DWORD> maximise = box();
    // Only the record's flag is set and the window keeps its size, so the glyph is chosen from the
    // record.
    Record().maximized = true;
    engine.DrawTitleButton(index, 2, nullptr, false, 0);
    EXPECT_NE(box(), maximise);
    Record().maximized = false;
    engine.DrawTitleButton(index, 2, nullptr, false, 0);
    // Equality over the entire buffer shows that the restore glyph was wiped completely before the
    // old one was drawn again.
    EXPECT_EQ(box(), maximise);
}

} // namespace
