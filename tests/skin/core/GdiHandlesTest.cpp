/*
 * Checks that the GDI wrappers restore, move and delete what they hold exactly once. Single
 * handles are probed with GetObjectType and GetCurrentObject, while the loops compare the count of
 * live GDI objects before and after many rounds, so that a small leak adds up. Canvases are also
 * checked for their pixel layout and registered ones for their entry in dcRegistry.
 */
#include "skin/core/GdiHandles.h"

#include "skin/core/MemoryDcRegistry.h"
#include "tests/support/GdiObjects.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(GdiHandlesTest, ScopedSelectRestoresIntoTheDcItWasGiven) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    const HGDIOBJ original = GetCurrentObject(first, OBJ_BRUSH);
    {
        OwnedBrush red(CreateSolidBrush(RGB(255, 0, 0)));
        // Declared after red and so destroyed before it: the old brush is back in the DC by the
        // time red is deleted.
        ScopedSelect select(first, red.get());
        EXPECT_EQ(GetCurrentObject(first, OBJ_BRUSH), red.get());
        // Another DC's selections are not this guard's business.
        SelectObject(second, GetStockObject(BLACK_BRUSH));
    }
    EXPECT_EQ(GetCurrentObject(first, OBJ_BRUSH), original);
    EXPECT_EQ(GetCurrentObject(second, OBJ_BRUSH), GetStockObject(BLACK_BRUSH));
    DeleteDC(first);
    DeleteDC(second);
}

TEST(GdiHandlesTest, OwnedObjectsAreDeletedOnceWhereverTheyGo) {
    HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH second = CreateSolidBrush(RGB(4, 5, 6));
    {
        OwnedBrush owner(first);
        OwnedBrush moved(std::move(owner));
        EXPECT_EQ(owner.get(), nullptr);
        moved.reset(second);
        // GetObjectType gives 0 for a handle that no longer names a live object, which makes the
        // deletion visible.
        EXPECT_EQ(GetObjectType(first), 0u) << "replaced objects are deleted";
        EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(GetObjectType(second), 0u);

    OwnedBrush kept(CreateSolidBrush(RGB(7, 8, 9)));
    const HBRUSH released = kept.release();
    // release left kept empty, so this reset has nothing to delete.
    kept.reset();
    EXPECT_EQ(GetObjectType(released), static_cast<DWORD>(OBJ_BRUSH)) << "released, not deleted";
    DeleteObject(released);
}

TEST(GdiHandlesTest, CanvasesAreThirtyTwoBitAndLeaveNothingBehind) {
    const int live = CountLiveGdiObjects();
    for (int i = 0; i < 50; ++i) {
        MemoryCanvas canvas = MemoryCanvas::Argb(30, 20);
        ASSERT_NE(canvas.dc(), nullptr);
        ASSERT_NE(canvas.bits(), nullptr);
        EXPECT_EQ(canvas.bits()[0], 0u) << "transparent black";
        SetPixel(canvas.dc(), 29, 19, RGB(0x12, 0x34, 0x56));
        // GDI may batch its drawing, so it has to be flushed before the bits are read directly.
        GdiFlush();
        // With the top row first, pixel 29,19 is the last of 600, at index 19 * 30 + 29 = 599. The
        // mask leaves the alpha byte out of the comparison.
        EXPECT_EQ(canvas.bits()[19 * 30 + 29] & 0xFFFFFF, 0x123456u) << "rows run top-down";

        // Moved, it is owned once; a new bitmap keeps the DC's first object.
        const HDC dc = canvas.dc();
        const HGDIOBJ first = canvas.previous();
        MemoryCanvas moved = std::move(canvas);
        EXPECT_FALSE(canvas);
        EXPECT_EQ(moved.dc(), dc);
        const HBITMAP old = moved.bitmap();
        ASSERT_TRUE(moved.ReplaceBitmap(CreateArgbBitmap(10, 10)));
        EXPECT_EQ(GetObjectType(old), 0u) << "the bitmap it replaced is deleted";
        EXPECT_EQ(moved.previous(), first);
        EXPECT_EQ(moved.dc(), dc);
        moved = MemoryCanvas::Argb(5, 5); // the one it held goes
        EXPECT_EQ(GetObjectType(dc), 0u);

        RegisteredDc registered(CreateRegisteredCanvas(30, 20));
        // Still 1 in each round, because the RegisteredDc of the round before left the registry
        // when its scope ended.
        EXPECT_EQ(dcRegistry.size(), 1u);
    }
    EXPECT_TRUE(dcRegistry.empty());
    EXPECT_EQ(CountLiveGdiObjects(), live);
    // A width of 0 gives an empty canvas, which tests as false.
    EXPECT_FALSE(MemoryCanvas::Argb(0, 10));
}

TEST(GdiHandlesTest, ScopedDcReleasesTheWindowsDc) {
    TestWindow window(nullptr, 0, 0, 40, 40);
    const auto use = [&] {
        ScopedDc client(window);
        ScopedDc whole(window, ScopedDc::WholeWindow);
        return client.get() && whole.get();
    };
    ASSERT_TRUE(use()); // the system's DC cache fills on first use
    const int live = CountLiveGdiObjects();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(use());
    EXPECT_EQ(CountLiveGdiObjects(), live);
}

} // namespace
