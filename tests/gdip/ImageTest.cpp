/*
 * Takes pictures through the image wrappers: decoding from bytes and files, encoding, copying
 * parts, rotating, and converting to and from GDI bitmaps and icons. Many tests start from the
 * same 4 x 3 PNG, whose known pixels, such as 0x123456 at (2, 1), show whether a step kept the
 * picture intact. Creating or loading replaces what a wrapper holds, and the copying calls put
 * their result into a target wrapper passed by the caller. A failed save to bytes gives an empty
 * string, and the reason for a refusal is read from LastStatus straight after the call.
 */
#include "gdip/Bitmap.h"
#include "tests/gdip/FixtureImages.h"
#include "tests/support/DibCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The raw format GDI+ reports for a bitmap made in memory instead of decoded. It is compared as
// text, so the braces and upper case matter.
const char kMemoryBmpFormatGuid[] = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";

// Bytes shorter than the prefix are no special case: compare cuts the range to what is there, and
// the lengths then differ.
bool StartsWith(const std::string& bytes, std::string_view prefix) {
    return bytes.compare(0, prefix.size(), prefix) == 0;
}

// The size is checked first because the subtraction is unsigned: for bytes shorter than the suffix
// it would wrap to a huge position and compare would throw.
bool EndsWith(const std::string& bytes, std::string_view suffix) {
    return bytes.size() >= suffix.size() &&
           bytes.compare(bytes.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(ImageTest, DecodesPngAndJpegBytesIntoImagesAndBitmaps) {
    struct Case {
        std::string_view bytes;
        UINT width, height;
        const char* format;
    };
    const Case cases[] = {{PngFixture(), 4, 3, kPngFormatGuid},
                          {JpegFixture(), 8, 5, kJpegFormatGuid}};
    // Both makers return a GdipImage pointer, so the bitmap is loaded through its base and must
    // decode just as the plain image does.
    const std::function<std::unique_ptr<GdipImage>()> makers[] = {
        [] { return std::make_unique<GdipImage>(); },
        [] { return std::make_unique<GdipBitmap>(); }};
    for (const Case& c : cases) {
        for (const auto& make : makers) {
            const auto image = make();
            ASSERT_TRUE(image->LoadFromBytes(c.bytes)) << c.format;
            EXPECT_EQ(image->GetImageWidth(), c.width);
            EXPECT_EQ(image->GetImageHeight(), c.height);
            EXPECT_EQ(image->GetImageRawFormat(), c.format);
        }
    }
}

TEST(ImageTest, PngBytesSurviveARoundTrip) {
    GdipBitmap original;
    ASSERT_TRUE(original.LoadFromBytes(PngFixture()));
    const std::string encoded = original.SaveToBytes(std::string(kPngFormatGuid));
    // A hex escape goes on as long as hex digits follow. \x89 stops at the P, but in the check
    // below a plain B after \xAE would become part of the escape, so it is written as \x42.
    ASSERT_TRUE(StartsWith(encoded, "\x89PNG"));
    // Exactly what the encoder wrote: nothing of the block behind the end chunk.
    EXPECT_TRUE(EndsWith(encoded, std::string_view("IEND\xAE\x42\x60\x82")));

    GdipBitmap decoded;
    ASSERT_TRUE(decoded.LoadFromBytes(encoded));
    ASSERT_EQ(decoded.GetImageWidth(), 4u);
    ASSERT_EQ(decoded.GetImageHeight(), 3u);
    // PNG loses nothing, so the pixels must match exactly, alpha included.
    for (INT y = 0; y < 3; ++y) {
        for (INT x = 0; x < 4; ++x)
            EXPECT_EQ(decoded.BitmapGetPixel(x, y), original.BitmapGetPixel(x, y)) << x << "," << y;
    }
}

TEST(ImageTest, SaveToBytesWithoutFormatKeepsTheRawFormat) {
    GdipImage image;
    ASSERT_TRUE(image.LoadFromBytes(JpegFixture()));
    // No format is named, so the encoder is chosen by the raw format the picture was decoded from.
    const std::string encoded = image.SaveToBytes();
    EXPECT_TRUE(StartsWith(encoded, "\xFF\xD8\xFF"));
    GdipImage again;
    ASSERT_TRUE(again.LoadFromBytes(encoded));
    EXPECT_EQ(again.GetImageRawFormat(), kJpegFormatGuid);
    EXPECT_EQ(again.GetImageWidth(), 8u);
}

TEST(ImageTest, NoEncoderMatchesALowerCaseGuidOrAMemoryBitmap) {
    std::string lower = kPngFormatGuid;
    // The cast to unsigned char matters, as tolower is undefined for negative values other than
    // EOF.
    for (char& ch : lower)
        ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    // The same GUID in two spellings: the lookup compares text with regard to case and answers
    // with an empty result when nothing matches.
    EXPECT_FALSE(FindEncoderClsid(kPngFormatGuid).empty());
    EXPECT_TRUE(FindEncoderClsid(lower).empty());

    GdipBitmap canvas;
    ASSERT_TRUE(canvas.CreateBitmapFromScan0(3, 3));
    EXPECT_EQ(canvas.SaveToBytes(lower), "");
    // A canvas made in memory has a raw format no encoder writes.
    EXPECT_EQ(canvas.SaveToBytes(), "");
    EXPECT_FALSE(canvas.SaveToFile("unused.png", lower));
}

TEST(ImageTest, SavesRefuseParametersShortOfTheirValues) {
    using namespace std::string_literals;
    // One LONG quality value takes four bytes.
    const char quality[] = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
    // The number 80 as a little-endian LONG. The s suffix keeps the zero bytes, which a string
    // made from a plain literal would lose at the first of them.
    const EncoderParameterList enough = {
        {quality, 1, Gdiplus::EncoderParameterValueTypeLong, "\x50\0\0\0"s}};
    // Still claims one LONG but brings three bytes. GDI+ is told the count and type and not the
    // byte length, so it would read one byte too far if this were passed on.
    const EncoderParameterList shortOfOne = {
        {quality, 1, Gdiplus::EncoderParameterValueTypeLong, "\x50\0\0"s}};
    const std::string jpeg = kJpegFormatGuid;
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    // The full list must work first, so that the refusals below can be put down to the one missing
    // byte.
    ASSERT_TRUE(StartsWith(bitmap.SaveToBytes(jpeg, enough), "\xFF\xD8\xFF"));

    EXPECT_EQ(bitmap.SaveToBytes(jpeg, shortOfOne), "");
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);

    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring path = std::wstring(folder) + L"短参数.jpg";
    // A file left by an earlier run would spoil the check below that the refused save created
    // none.
    DeleteFileW(path.c_str());
    EXPECT_FALSE(bitmap.SaveToFile(path, jpeg, shortOfOne));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // Clears up in case the check above failed, since an EXPECT lets the test go on.
    DeleteFileW(path.c_str());

    EXPECT_FALSE(bitmap.SaveAdd(shortOfOne));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_FALSE(bitmap.SaveAddImage(bitmap, shortOfOne));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
}

TEST(ImageTest, BytesLoadAgainAfterDelete) {
    GdipImage image;
    ASSERT_TRUE(image.LoadFromBytes(PngFixture()));
    EXPECT_TRUE(image.Delete());
    EXPECT_EQ(image.GetHandle(), nullptr);
    EXPECT_EQ(image.GetImageWidth(), 0u);
    // A deleted wrapper is empty but not spent: it takes new bytes, here in another format.
    ASSERT_TRUE(image.LoadFromBytes(JpegFixture()));
    EXPECT_EQ(image.GetImageWidth(), 8u);
}

TEST(ImageTest, FilesWithChinesePathsSaveAsBmpAndLoadBack) {
    char folder[MAX_PATH] = {};
    wchar_t wideFolder[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(MAX_PATH, folder), 0u);
    ASSERT_GT(GetTempPathW(MAX_PATH, wideFolder), 0u);
    const std::string path = std::string(folder) + "星河曲帖测试.bmp";
    // Removed through the wide name: it exists only if the GBK name reached
    // the file system in Chinese, not as mangled bytes.
    const std::wstring widePath = std::wstring(wideFolder) + L"星河曲帖测试.bmp";
    // Deletes the file when the test ends, even if an ASSERT returns early. It keeps a reference,
    // so widePath must be declared before it. The images are declared after it and so are
    // destroyed first, which matters because GDI+ can keep a file open as long as an image loaded
    // from it lives.
    struct RemoveFile {
        const std::wstring& path;
        ~RemoveFile() { DeleteFileW(path.c_str()); }
    } removeFile{widePath};

    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    ASSERT_TRUE(bitmap.SaveToFile(path));

    GdipImage image;
    EXPECT_TRUE(image.LoadFromFile(path));
    // The picture was decoded from PNG, so a BMP here shows that this save did not fall back on
    // the raw format as SaveToBytes does.
    EXPECT_EQ(image.GetImageRawFormat(), kBmpFormatGuid);
    GdipBitmap loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.GetImageWidth(), 4u);
    // Alpha is masked off, as a BMP need not bring it back.
    EXPECT_EQ(loaded.BitmapGetPixel(2, 1) & 0xFFFFFF, 0x123456u);
    EXPECT_NE(GetFileAttributesW(widePath.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ImageTest, ThumbnailsAndAreasGoToTheirTargets) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    GdipImage thumbnail;
    ASSERT_TRUE(bitmap.GetImageThumbnail(2, 2, thumbnail));
    EXPECT_EQ(thumbnail.GetImageWidth(), 2u);

    GdipBitmap area;
    // Starts at 9 x 9 so that a width of 2 afterwards proves the object was replaced and not drawn
    // into.
    ASSERT_TRUE(area.CreateBitmapFromScan0(9, 9));
    // The rectangle starts at (1, 0), so pixel (0, 0) of the area is the green one at (1, 0) of
    // the source.
    ASSERT_TRUE(bitmap.CloneBitmapAreaI(Gdiplus::Rect(1, 0, 2, 2), PixelFormat32bppARGB, area));
    EXPECT_EQ(area.GetImageWidth(), 2u);
    EXPECT_EQ(area.BitmapGetPixel(0, 0), 0xFF00FF00u);
    // One pixel cut at (2, 1), with the same target replaced once more.
    ASSERT_TRUE(bitmap.CloneBitmapArea(Gdiplus::RectF(2, 1, 1, 1), PixelFormat32bppARGB, area));
    EXPECT_EQ(area.BitmapGetPixel(0, 0), 0xFF123456u);

    Gdiplus::BitmapData data{};
    ASSERT_TRUE(bitmap.BitmapLockBits(Gdiplus::Rect(0, 0, 4, 3), Gdiplus::ImageLockModeRead,
                                      PixelFormat32bppARGB, data));
    // Index 2 of the first row is pixel (2, 0), blue. The row starts at Scan0, so the stride is
    // not needed; a later row would need it.
    EXPECT_EQ(static_cast<const Gdiplus::ARGB*>(data.Scan0)[2], 0xFF0000FFu);
    // Unlocking takes the same BitmapData that the lock filled in.
    EXPECT_TRUE(bitmap.BitmapUnlockBits(data));
}

TEST(ImageTest, PaletteEntriesRoundTrip) {
    GdipBitmap indexed;
    ASSERT_TRUE(indexed.CreateBitmapFromScan0(4, 4, PixelFormat8bppIndexed));
    // Three entries for a format that has room for 256: the number of entries must come back too,
    // not just the colours. The last one is half transparent, in keeping with the alpha flag.
    const std::vector<Gdiplus::ARGB> colors = {0xFF112233, 0xFF445566, 0x80778899};
    ASSERT_TRUE(indexed.SetImagePalette(Gdiplus::PaletteFlagsHasAlpha, colors));
    UINT flags = 0;
    std::vector<Gdiplus::ARGB> entries;
    ASSERT_TRUE(indexed.GetImagePalette(flags, entries));
    EXPECT_EQ(entries, colors);
    EXPECT_EQ(flags, UINT{Gdiplus::PaletteFlagsHasAlpha});
}

TEST(ImageTest, BlankCanvasIs32BitArgbOfTheGivenSize) {
    GdipBitmap canvas;
    ASSERT_TRUE(canvas.CreateBitmapFromScan0(7, 9));
    EXPECT_EQ(canvas.GetImageWidth(), 7u);
    EXPECT_EQ(canvas.GetImageHeight(), 9u);
    EXPECT_EQ(canvas.GetImagePixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(canvas.GetImageRawFormat(), kMemoryBmpFormatGuid);
    // The first call left the pixel format out and got 32-bit ARGB; this one names a format and
    // replaces the canvas.
    ASSERT_TRUE(canvas.CreateBitmapFromScan0(2, 2, PixelFormat24bppRGB));
    EXPECT_EQ(canvas.GetImagePixelFormat(), PixelFormat24bppRGB);
}

TEST(ImageTest, PixelsReadBackAsDecoded) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    struct Case {
        INT x, y;
        Gdiplus::ARGB color;
    };
    // The half-transparent white at (3, 0) must come back with its colour at full strength, not
    // multiplied by its alpha.
    const Case cases[] = {{0, 0, 0xFFFF0000}, {1, 0, 0xFF00FF00}, {2, 0, 0xFF0000FF},
                          {3, 0, 0x80FFFFFF}, {2, 1, 0xFF123456}, {1, 2, 0xFF000000}};
    for (const Case& c : cases)
        EXPECT_EQ(bitmap.BitmapGetPixel(c.x, c.y), c.color) << c.x << "," << c.y;
    // The picture is 4 wide, so x = 4 is one past the end. The answer 0 is also the colour of a
    // fully transparent pixel, so it takes the status to tell the two apart.
    EXPECT_EQ(bitmap.BitmapGetPixel(4, 0), 0u);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
}

TEST(ImageTest, GdiBitmapAndIconConversionsKeepThePixels) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));

    const HBITMAP gdiBitmap = bitmap.CreateHBITMAPFromBitmap(0xFF000000);
    ASSERT_NE(gdiBitmap, nullptr);
    // Rows are asked for from the top down, so pixel (x, y) is at y * 4 + x: index 2 is (2, 0) and
    // index 6 is (2, 1).
    BITMAPINFO info = TopDownDib32(4, 3);
    DWORD pixels[12] = {};
    const HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDIBits(screen, gdiBitmap, 0, 3, pixels, &info, DIB_RGB_COLORS), 3);
    ReleaseDC(nullptr, screen);
    // The top byte is masked off because GDI gives it no meaning in a 32-bit DIB.
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels[2] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(pixels[6] & 0xFFFFFF, 0x123456u);

    GdipBitmap fromGdi;
    ASSERT_TRUE(fromGdi.CreateBitmapFromHBITMAP(gdiBitmap));
    // Deleted before the copy is read, so the pixels below must belong to the new bitmap and not
    // to the GDI one.
    DeleteObject(gdiBitmap);
    EXPECT_EQ(fromGdi.BitmapGetPixel(1, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(fromGdi.BitmapGetPixel(3, 1) & 0xFFFFFF, 0x123456u);

    const HICON icon = bitmap.CreateHICONFromBitmap();
    ASSERT_NE(icon, nullptr);
    GdipBitmap fromIcon;
    ASSERT_TRUE(fromIcon.CreateBitmapFromHICON(icon));
    // The icon likewise goes before its copy is looked at. Unlike the GDI bitmap, it is checked
    // with its alpha.
    DestroyIcon(icon);
    EXPECT_EQ(fromIcon.GetImageWidth(), 4u);
    EXPECT_EQ(fromIcon.GetImageHeight(), 3u);
    EXPECT_EQ(fromIcon.BitmapGetPixel(2, 1), 0xFF123456u);
}

TEST(ImageTest, RotatedBoundsMeasureTheCornerBox) {
    struct Case {
        float angle, width, height;
    };
    // The corner box of a 10 x 20 picture is 9 x 19.
    const Case cases[] = {{0, 9, 19}, {90, 19, 9}, {180, 9, 19}, {-90, 19, 9}};
    for (const Case& c : cases) {
        // At a quarter turn the sides change places, and the direction does not matter: 90 and -90
        // both give 19 x 9.
        const Gdiplus::SizeF size = GdipBitmap::RotatedBounds(10, 20, c.angle);
        EXPECT_NEAR(size.Width, c.width, 1e-4) << c.angle;
        EXPECT_NEAR(size.Height, c.height, 1e-4) << c.angle;
    }
    // The corner box of 11 x 11 is 10 x 10, and at 45 degrees it spans its diagonal, 10 times the
    // root of 2, about 14.14.
    const Gdiplus::SizeF diagonal = GdipBitmap::RotatedBounds(11, 11, 45);
    EXPECT_NEAR(diagonal.Width, 10 * 1.41421356f, 1e-3);
}

TEST(ImageTest, RotateCopyTurnsThePictureAboutTheCanvasCentre) {
    // Red above blue, 11 x 21: turned a quarter clockwise, red lands on the right.
    GdipBitmap source;
    ASSERT_TRUE(source.CreateBitmapFromScan0(11, 21));
    for (INT y = 0; y < 21; ++y) {
        for (INT x = 0; x < 11; ++x)
            source.BitmapSetPixel(x, y, y < 10 ? 0xFFFF0000 : 0xFF0000FF);
    }
    GdipBitmap turned;
    // The corner box of 11 x 21 is 10 x 20, so without a given canvas size the turned picture is
    // 20 x 10.
    ASSERT_TRUE(source.RotateCopy(90, turned, 0xFFFFFFFF));
    ASSERT_EQ(turned.GetImageWidth(), 20u);
    ASSERT_EQ(turned.GetImageHeight(), 10u);
    // Both probes are well away from the seam in the middle, where interpolation mixes red and
    // blue.
    EXPECT_EQ(turned.BitmapGetPixel(4, 5), 0xFF0000FFu);
    EXPECT_EQ(turned.BitmapGetPixel(15, 5), 0xFFFF0000u);
    EXPECT_EQ(source.GetImageWidth(), 11u);
}

TEST(ImageTest, RotateCopyCentresOnAGivenCanvasWithBackgroundAndResolution) {
    GdipBitmap source;
    ASSERT_TRUE(source.CreateBitmapFromScan0(4, 4));
    for (INT y = 0; y < 4; ++y) {
        for (INT x = 0; x < 4; ++x)
            source.BitmapSetPixel(x, y, 0xFFFF0000);
    }
    // An unusual resolution, so that finding it on the copy cannot be a default.
    ASSERT_TRUE(source.BitmapSetResolution(144, 144));
    GdipBitmap copy;
    // Nearest neighbour blends nothing, so the colours can be compared exactly.
    ASSERT_TRUE(source.RotateCopy(0, copy, 0xFF00FF00, Gdiplus::InterpolationModeNearestNeighbor,
                                  Gdiplus::SizeF(10.9f, 10.2f)));
    // The fractions are cut off: rounding 10.9 would give 11.
    EXPECT_EQ(copy.GetImageWidth(), 10u);
    EXPECT_EQ(copy.GetImageHeight(), 10u);
    EXPECT_EQ(copy.GetImageHorizontalResolution(), 144.0f);
    EXPECT_EQ(copy.GetImagePixelFormat(), PixelFormat32bppARGB);
    // The 4 x 4 picture sits in the middle of 10 x 10, from about 3 to 7, so (1, 1) and (8, 8)
    // show the background and (5, 5) the picture.
    EXPECT_EQ(copy.BitmapGetPixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(copy.BitmapGetPixel(8, 8), 0xFF00FF00u);
    EXPECT_EQ(copy.BitmapGetPixel(5, 5), 0xFFFF0000u);
}

TEST(ImageTest, ImageBoundsAreZeroWhenTheyCannotBeRead) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    Gdiplus::RectF bounds;
    // Starts as something other than pixels, so the unit found below must have been written by the
    // call.
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
    ASSERT_EQ(bitmap.GetImageBounds(bounds, unit), Gdiplus::Ok);
    EXPECT_TRUE(bounds.Equals(Gdiplus::RectF(0, 0, 4, 3)));
    EXPECT_EQ(unit, Gdiplus::UnitPixel);

    // Read again from nothing, the same variables must not keep those values.
    const GdipBitmap empty;
    // This call returns the status itself instead of a bool. On failure it resets both outputs, to
    // an empty rectangle and to UnitWorld, the zero value of the enum.
    EXPECT_EQ(empty.GetImageBounds(bounds, unit), Gdiplus::InvalidParameter);
    EXPECT_TRUE(bounds.Equals(Gdiplus::RectF()));
    EXPECT_EQ(unit, Gdiplus::UnitWorld);
}

} // namespace
