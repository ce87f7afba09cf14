/*
 * Checks the picture helpers on small pictures made in memory and on the built-in ones: average
 * colour, faded edges, size read from a header, and decoding ahead of use. Pictures travel as
 * encoded bytes in strings, so a test builds or fetches bytes, passes them through a helper and
 * decodes the result to look at single pixels. The set of pictures decoded ahead is also tested
 * through the process's shared instance, which has to be cleared again afterwards.
 */
#include <gtest/gtest.h>

#include "skin/core/SkinImages.h"
#include "skin/core/WindowRecord.h"

#include "gdip/Bitmap.h"
#include "gdip/Brush.h"
#include "gdip/Codecs.h"
#include "gdip/Graphics.h"
#include "gdip/Image.h"
#include "tests/support/Pixels.h"

#include <string>

namespace {

// PNG bytes of a width x height picture of one ARGB colour.
std::string UniformPicture(int width, int height, Gdiplus::ARGB color) {
    GdipBitmap bitmap;
    bitmap.CreateBitmapFromScan0(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.BitmapSetPixel(x, y, color);
    return bitmap.SaveToBytes(std::string(kPngFormatGuid));
}

TEST(AverageColorTest, UniformPictureGivesItsColourWhateverItsAlpha) {
    // Input is ARGB, while the result has red in the lowest byte and full alpha: 0x336699 becomes
    // 0x996633 under 0xFF. The second row has alpha 0x40 and must give the same colour, not a
    // darkened one.
    const struct {
        Gdiplus::ARGB pixel;
        DWORD expected;
    } cases[] = {
        {0xFF336699, 0xFF996633},
        {0x40336699, 0xFF996633},
        {0xFF000000, 0xFF000000},
        {0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AverageColor(UniformPicture(20, 10, c.pixel), 2000), c.expected)
            << std::hex << c.pixel;
}

TEST(AverageColorTest, UndecodablePictureCountsAsBlack) {
    EXPECT_EQ(AverageColor("not a picture", 50), 0xFF000000u);
    // A valid white picture also gives black when the second argument is 0.
    EXPECT_EQ(AverageColor(UniformPicture(4, 4, 0xFFFFFFFF), 0), 0xFF000000u);
}

// The faded picture decoded, 500 x 335, from a uniform blue one faded into red.
class FadePictureEdgesTest : public testing::Test {
protected:
    // A failed ASSERT in here leaves only this helper; the calling test goes on to its own checks.
    void Fade(std::optional<int> leftEdge) {
        const std::string png = FadePictureEdges(UniformPicture(500, 335, 0xFF0000FF), std::nullopt,
                                                 RGB(255, 0, 0), leftEdge);
        ASSERT_TRUE(faded.LoadFromBytes(png));
        ASSERT_EQ(faded.GetImageRawFormat(), kPngFormatGuid);
        ASSERT_EQ(faded.GetImageWidth(), 500u);
        ASSERT_EQ(faded.GetImageHeight(), 335u);
    }
    COLORREF At(int x, int y) const { return ArgbToColor(faded.BitmapGetPixel(x, y)).color; }

    static constexpr COLORREF blue = RGB(0, 0, 255);
    static constexpr COLORREF red = RGB(255, 0, 0);
    GdipBitmap faded;
};

TEST_F(FadePictureEdgesTest, RightAndBottomBandsAreAHundredAndFiftyWide) {
    // No left edge and a left edge of 1 must give the same right-hand fade; the left variant is
    // tested with 0.
    for (const std::optional<int> leftEdge : {std::optional<int>{}, std::optional<int>{1}}) {
        Fade(leftEdge);
        // The right band starts at 500 - 150 = 350 and the bottom one at 335 - 150 = 185, so x 349
        // and y 184 are the last untouched positions.
        EXPECT_EQ(At(349, 100), blue) << "left of the right band";
        EXPECT_EQ(At(100, 184), blue) << "above the bottom band";
        EXPECT_EQ(At(100, 100), blue);
        EXPECT_TRUE(NearRgb(At(499, 100), red, 8)) << std::hex << At(499, 100);
        EXPECT_TRUE(NearRgb(At(100, 334), red, 8)) << std::hex << At(100, 334);
        // Half-way across the right band the picture is part-way to red.
        // (Wine blends the transparent white start as black, so the lighter
        // tones GDI+ gives there cannot be checked.)
        const COLORREF middle = At(425, 100);
        EXPECT_GT(GetRValue(middle), 60);
        EXPECT_LT(GetRValue(middle), 240);
    }
}

TEST_F(FadePictureEdgesTest, LeftVariantFadesFromTheOpaqueColourAtTheLeftEdge) {
    Fade(0);
    EXPECT_TRUE(NearRgb(At(0, 100), red, 8)) << std::hex << At(0, 100);
    // The left band replaces the right one, so the far right column, red in the other variant,
    // keeps the picture's blue here.
    EXPECT_EQ(At(151, 100), blue) << "right of the left band";
    EXPECT_EQ(At(499, 100), blue) << "the right edge stays";
    EXPECT_TRUE(NearRgb(At(300, 334), red, 8)) << "the bottom band stays";
    const COLORREF middle = At(75, 100);
    EXPECT_GT(GetRValue(middle), 60);
    EXPECT_LT(GetRValue(middle), 240);
}

// The size a header states, read without decoding, for pictures GDI+ wrote
// and for headers alone that state sizes beyond what the skin takes.
TEST(PictureSizeTest, HeadersTellTheSizeAndTooLargePicturesAreKnownWithoutDecoding) {
    GdipBitmap bitmap;
    bitmap.CreateBitmapFromScan0(37, 21, PixelFormat32bppARGB);
    // The same bitmap is saved in three formats, whose headers keep the size in different places
    // and byte orders.
    for (const char* format : {kPngFormatGuid, kBmpFormatGuid, kJpegFormatGuid}) {
        const std::optional<SIZE> size = PictureSizeFromHeader(bitmap.SaveToBytes(format));
        ASSERT_TRUE(size) << format;
        EXPECT_EQ(size->cx, 37) << format;
        EXPECT_EQ(size->cy, 21) << format;
    }
    const std::optional<SIZE> background = PictureSizeFromHeader(BuiltinImages::Get().background);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->cx, 500);
    EXPECT_EQ(background->cy, 335);

    const auto png = [](unsigned w, unsigned h) {
        // The length 16 is given because the text holds zero bytes, at which a plain C string
        // would end: 8 bytes of signature, 4 of chunk length and 4 of chunk name. Width and height
        // follow, highest byte first.
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (const unsigned v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>(v >> shift & 0xFF);
        return bytes;
    };
    const auto gif = [](unsigned w, unsigned h) {
        // GIF stores each side in two bytes, the low one first: 60000 is 0xEA60 and is written as
        // 0x60, 0xEA.
        return std::string("GIF89a") + static_cast<char>(w & 0xFF) + static_cast<char>(w >> 8) +
               static_cast<char>(h & 0xFF) + static_cast<char>(h >> 8);
    };
    // Two limits are probed. A side of 16384 passes and 16385 fails even at a height of 1, as does
    // the GIF 60000 wide. The area counts too: 16384 x 1024 is 16,777,216 pixels and passes, while
    // 5000 x 5000 is 25,000,000 and fails although both sides are short enough.
    const struct {
        std::string bytes;
        bool tooLarge;
    } cases[] = {
        {png(16384, 1024), false}, {png(16385, 1), true}, {png(5000, 5000), true},
        {png(10000, 10000), true}, {gif(60000, 2), true},  {gif(640, 480), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPictureTooLarge(c.bytes), c.tooLarge) << c.bytes.size();
    EXPECT_FALSE(PictureSizeFromHeader("not a picture"));
    EXPECT_FALSE(IsPictureTooLarge("not a picture")) << "what does not decode is not too large";
}

TEST(BuiltinImagesTest, EveryPictureDecodesAtItsSize) {
    const BuiltinImages& images = BuiltinImages::Get();
    const struct {
        // This has to stay a reference: the loop recognises the background by the address of its
        // string, which a copy would not share.
        const std::string& bytes;
        const char* name;
        UINT width, height;
    } cases[] = {
        {images.background, "background", 500, 335},
        {images.help, "help", 26, 18},
        {images.mainMenu, "main menu", 26, 18},
        {images.minimize, "minimize", 26, 18},
        {images.maximize, "maximize", 26, 18},
        {images.restore, "restore", 26, 18},
        {images.close, "close", 38, 18},
        {images.checkBoxOff, "check off", 13, 13},
        {images.checkBoxOn, "check on", 13, 13},
        {images.arrowDown, "arrow down", 7, 4},
        {images.arrowUp, "arrow up", 7, 4},
        {images.arrowLeft, "arrow left", 4, 7},
        {images.arrowRight, "arrow right", 4, 7},
    };
    for (const auto& c : cases) {
        GdipBitmap picture;
        ASSERT_TRUE(picture.LoadFromBytes(c.bytes)) << c.name;
        EXPECT_EQ(picture.GetImageWidth(), c.width) << c.name;
        EXPECT_EQ(picture.GetImageHeight(), c.height) << c.name;
        const bool isBackground = &c.bytes == &images.background;
        EXPECT_EQ(picture.GetImageRawFormat(), isBackground ? kJpegFormatGuid : kPngFormatGuid)
            << c.name;
        EXPECT_EQ(picture.GetImagePixelFormat(),
                  isBackground ? PixelFormat24bppRGB : PixelFormat32bppARGB)
            << c.name;
    }
    // The arrows are solid black triangles: the tip row of the down arrow has
    // one pixel, its top row seven.
    GdipBitmap down;
    // The picture is 7 x 4, so the tip is at column 3 of the bottom row, 3. Its neighbour at
    // column 2 must be fully transparent, and the corner of the top row black.
    down.LoadFromBytes(images.arrowDown);
    EXPECT_EQ(down.BitmapGetPixel(3, 3), 0xFF000000u);
    EXPECT_EQ(down.BitmapGetPixel(2, 3) >> 24, 0u);
    EXPECT_EQ(down.BitmapGetPixel(0, 0), 0xFF000000u);
}

TEST(PicturesDecodedAheadTest, EachPictureIsHandedOutOnceToTheFirstThatAsks) {
    const std::string red = UniformPicture(3, 2, 0xFFFF0000);
    const std::string blue = UniformPicture(4, 4, 0xFF0000FF);
    PicturesDecodedAhead ahead;
    // The undecodable entry in the middle must not keep the picture after it from being decoded.
    ahead.Start({red, "not a picture", blue});
    const std::unique_ptr<GdipImage> taken = ahead.Take(blue);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetImageWidth(), 4u);
    EXPECT_FALSE(ahead.Take(blue)) << "handed out twice";
    EXPECT_FALSE(ahead.Take("not a picture"));
    // This one has the size of the red picture and differs only in colour, so a match must depend
    // on the bytes and not on the dimensions.
    EXPECT_FALSE(ahead.Take(UniformPicture(3, 2, 0xFF00FF00))) << "not among them";
    ahead.Start({blue});
    EXPECT_FALSE(ahead.Take(red)) << "a new start lets the earlier pictures go";
    EXPECT_TRUE(ahead.Take(blue));
    ahead.Start({red});
    ahead.Clear();
    EXPECT_FALSE(ahead.Take(red));

    // Every decoded picture of a window record asks the process's set first.
    decodedAhead.Start({red});
    // The record's picture goes through the shared set, so the picture is gone from there once Of
    // has returned it.
    DecodedPicture picture;
    ASSERT_NE(picture.Of(red), nullptr);
    EXPECT_FALSE(decodedAhead.Take(red)) << "the record's picture took it";
    // The set outlives this test, so it is emptied for the tests that follow.
    decodedAhead.Clear();
}

} // namespace
