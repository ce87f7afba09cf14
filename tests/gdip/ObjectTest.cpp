// The rules every wrapper shares, shown on the image classes.

#include "gdip/Bitmap.h"
#include "tests/gdip/FixtureImages.h"
#include "tests/support/DibCanvas.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ObjectTest, DeleteOfAnEmptyWrapperCallsNothing) {
    GdipBitmap bitmap;
    // Aborted serves as a marker that these calls do not produce. If it is still there afterwards,
    // Delete returned without recording a status.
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
    // The first Delete cleared the handle, so the second finds nothing to free and must leave the
    // marker alone.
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
    // Which error GDI+ gives for undecodable bytes is left open; it just must not be Ok.
    EXPECT_NE(LastStatus, Gdiplus::Ok);
    EXPECT_FALSE(image.LoadFromFile("C:\\不存在的目录\\无.png"));
    EXPECT_EQ(image.GetHandle(), nullptr);
    EXPECT_NE(LastStatus, Gdiplus::Ok);
}

TEST(ObjectTest, TheStatusIsEachThreadsOwn) {
    GdipImage image;
    EXPECT_FALSE(image.LoadFromBytes("no picture here"));
    const Gdiplus::Status failed = LastStatus;
    ASSERT_NE(failed, Gdiplus::Ok);
    // Set to a value the worker is not expected to report, so the Ok below must come from the
    // thread.
    Gdiplus::Status onWorker = Gdiplus::Aborted;
    std::thread([&onWorker] {
        GdipBitmap bitmap;
        bitmap.CreateBitmapFromScan0(5, 5);
        // Read inside the thread, because the same name outside means the other thread's status.
        // The join makes the result visible before it is checked.
        onWorker = LastStatus;
    }).join();
    EXPECT_EQ(onWorker, Gdiplus::Ok);
    EXPECT_EQ(LastStatus, failed) << "a call on another thread changed this thread's status";
}

TEST(ObjectTest, FailedReplacementKeepsTheCreationStatus) {
    // The old object is deleted successfully; the status kept is the failure.
    GdipBitmap holder;
    ASSERT_TRUE(holder.LoadFromBytes(PngFixture()));
    // A creation that fails still costs the wrapper its old object, unlike a replacement refused
    // because the image is busy.
    EXPECT_FALSE(holder.CreateBitmapFromScan0(0, 0));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(holder.GetHandle(), nullptr);

    ASSERT_TRUE(holder.LoadFromBytes(PngFixture()));
    const GdipImage empty;
    // Cloning from an empty wrapper counts as such a failure too, so the target ends up empty.
    EXPECT_FALSE(empty.Clone(holder));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(holder.GetHandle(), nullptr);
}

TEST(ObjectTest, GettersOfAnEmptyWrapperAnswerZero) {
    const GdipBitmap bitmap;
    // Set to Ok first, so that InvalidParameter is known to come from the getter.
    LastStatus = Gdiplus::Ok;
    EXPECT_EQ(bitmap.GetImageWidth(), 0u);
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(bitmap.BitmapGetPixel(0, 0), 0u);
    EXPECT_EQ(bitmap.GetImageRawFormat(), "");
}

TEST(ObjectTest, CreationReplacesTheHeldObject) {
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    // The PNG, the canvas and the JPEG are 4, 6 and 8 wide, so the width tells which of them is
    // held.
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
    // The source goes before the copy is read, so a copy that depended on it would fail here.
    source.Delete();
    EXPECT_EQ(copy.GetImageWidth(), 4u);
    EXPECT_EQ(copy.GetImageHeight(), 3u);
}

// Gives the memory committed by the whole process, so the tests compare two readings with a
// generous margin. The structure's size has to be filled in before the call.
SIZE_T CommittedBytes() {
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

TEST(ObjectTest, ReplacedAndDeletedObjectsAreFreed) {
    // A 512 x 512 picture costs 1 MB of pixels and 0.75 MB of BMP bytes:
    // 32 of them kept by mistake show plainly. (Wine's GDI handles cannot be
    // counted, so memory is what tells.)
    GdipBitmap canvas;
    ASSERT_TRUE(canvas.CreateBitmapFromScan0(512, 512));
    const std::string big = canvas.SaveToBytes(std::string(kBmpFormatGuid));
    // Guards the measurement itself: with a small picture, leaked copies would disappear in the
    // margin. 512 x 512 x 3 is 786432 bytes.
    ASSERT_GT(big.size(), 700000u);
    GdipBitmap small;
    ASSERT_TRUE(small.LoadFromBytes(PngFixture()));

    struct Case {
        const char* name;
        std::function<void(GdipBitmap&)> replace;
    };
    const Case cases[] = {
        {"create", [](GdipBitmap& b) { b.CreateBitmapFromScan0(2, 2); }},
        {"load bytes", [](GdipBitmap& b) { b.LoadFromBytes(PngFixture()); }},
        {"clone into", [&](GdipBitmap& b) { small.Clone(b); }},
        {"rotate into", [&](GdipBitmap& b) { small.RotateCopy(0, b); }},
        {"delete", [](GdipBitmap& b) { b.Delete(); }},
    };
    for (const Case& c : cases) {
        // Built before the first reading and still alive at the second, so no destructor can free
        // a forgotten object in time to hide it.
        std::array<GdipBitmap, 32> wrappers;
        const SIZE_T before = CommittedBytes();
        for (GdipBitmap& wrapper : wrappers) {
            ASSERT_TRUE(wrapper.LoadFromBytes(big));
            c.replace(wrapper);
        }
        // Keeping the 32 old pictures would take some 32 MB for the pixels alone, while 8 MB
        // leaves room for ordinary heap growth.
        EXPECT_LT(CommittedBytes(), before + 8 * 1024 * 1024) << c.name;
    }
}

// The bytes of an enhanced metafile that paints a side x side picture: some
// side x side x 4 bytes of pixels, which each copy of it carries.
std::string MetafileBytes(int side) {
    // Without a reference DC or a file name the metafile is recorded for the display and kept in
    // memory.
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    const BITMAPINFO info = TopDownDib32(side, side);
    // One side is widened before multiplying, so the product is not computed as an int.
    const std::vector<DWORD> pixels(static_cast<std::size_t>(side) * side, 0xFF3060C0);
    StretchDIBits(dc, 0, 0, side, side, 0, 0, side, side, pixels.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
    // Closing ends the recording and uses up the DC; what remains to be freed is the metafile
    // handle.
    const HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    // With no buffer the call just reports the size needed, and the second call fills the string.
    // The bytes are then a copy, so the metafile can be deleted.
    std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()),
                       reinterpret_cast<BYTE*>(bytes.data()));
    DeleteEnhMetaFile(metafile);
    return bytes;
}

TEST(ObjectTest, ACloneOfAnotherKindIsRefusedAndFreed) {
    GdipImage metafile;
    ASSERT_TRUE(metafile.LoadFromBytes(MetafileBytes(512)));
    ASSERT_EQ(metafile.GetImageType(), Gdiplus::ImageTypeMetafile);
    GdipBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBytes(PngFixture()));
    void* const held = bitmap.GetHandle();

    // A bitmap wrapper cannot hold the metafile that cloning gives. The target keeps its object
    // here, whereas a clone from an empty wrapper clears it.
    EXPECT_FALSE(metafile.Clone(bitmap));
    EXPECT_EQ(LastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(bitmap.GetHandle(), held);
    EXPECT_EQ(bitmap.BitmapGetPixel(2, 1), 0xFF123456u);

    // 32 refused copies of a 1 MB metafile kept by mistake show plainly.
    const SIZE_T before = CommittedBytes();
    // The source metafile was loaded before the first reading, so any growth comes from the
    // copies.
    for (int i = 0; i < 32; ++i)
        metafile.Clone(bitmap);
    EXPECT_LT(CommittedBytes(), before + 8 * 1024 * 1024);

    // An image wrapper takes either kind.
    GdipImage image;
    ASSERT_TRUE(metafile.Clone(image));
    EXPECT_EQ(image.GetImageType(), Gdiplus::ImageTypeMetafile);
    // The same image wrapper then changes from a metafile to a bitmap.
    ASSERT_TRUE(bitmap.Clone(image));
    EXPECT_EQ(image.GetImageType(), Gdiplus::ImageTypeBitmap);
}

} // namespace
