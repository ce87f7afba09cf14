// The rules every wrapper shares, shown on the image classes.

#include "gdip/Bitmap.h"
#include "tests/gdip/FixtureImages.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectTest, DeleteOfAnEmptyWrapperCallsNothing) {
    GdipBitmap bitmap;
    LastStatus = Gdiplus::Aborted;
    EXPECT_FALSE(bitmap.Delete());
    EXPECT_EQ(LastStatus, Gdiplus::Aborted);
}

TEST(ObjectTest, DeleteTwiceDeletesOnce) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmapFromScan0(5, 5));
    EXPECT_NE(bitmap.GetHandle(), nullptr);
    EXPECT_TRUE(bitmap.Delete());
    EXPECT_EQ(bitmap.GetHandle(), nullptr);
    LastStatus = Gdiplus::Aborted;
    EXPECT_FALSE(bitmap.Delete());
    EXPECT_EQ(LastStatus, Gdiplus::Aborted);
}

TEST(ObjectTest, FailedCreationLeavesTheWrapperEmptyWithTheStatus) {
    GdipBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateBitmapFromScan0(0, 0));
    EXPECT_EQ(bitmap.GetHandle(), nullptr);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);

    GdipImage image;
    EXPECT_FALSE(image.LoadFromBytes("no picture here"));
    EXPECT_EQ(image.GetHandle(), nullptr);
    EXPECT_NE(LastStatus, Gdiplus::Ok);
    EXPECT_FALSE(image.LoadFromFile("C:\\不存在的目录\\无.png"));
    EXPECT_EQ(image.GetHandle(), nullptr);
    EXPECT_NE(LastStatus, Gdiplus::Ok);
}

TEST(ObjectTest, GettersOfAnEmptyWrapperAnswerZero) {
    const GdipBitmap bitmap;
    LastStatus = Gdiplus::Ok;
    EXPECT_EQ(bitmap.GetImageWidth(), 0u);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(bitmap.BitmapGetPixel(0, 0), 0u);
    EXPECT_EQ(bitmap.GetImageRawFormat(), "");
}

TEST(ObjectTest, CreationReplacesTheHeldObject) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    ASSERT_TRUE(bitmap.CreateBitmapFromScan0(6, 2));
    EXPECT_EQ(bitmap.GetImageWidth(), 6u);
    ASSERT_TRUE(bitmap.LoadFromBytes(JpegFixture()));
    EXPECT_EQ(bitmap.GetImageWidth(), 8u);
}

TEST(ObjectTest, CloneGivesTheTargetItsOwnObject) {
    GdipImage source;
    ASSERT_TRUE(source.LoadFromBytes(PngFixture()));
    GdipImage copy;
    ASSERT_TRUE(source.Clone(copy));
    EXPECT_NE(copy.GetHandle(), nullptr);
    EXPECT_NE(copy.GetHandle(), source.GetHandle());
    source.Delete();
    EXPECT_EQ(copy.GetImageWidth(), 4u);
    EXPECT_EQ(copy.GetImageHeight(), 3u);
}

} // namespace
