/*
 * Checks that the registry takes down only those memory DCs whose canvas was handed to it, and
 * each of them once. Releasing a registered DC also deletes its bitmap, while a DC it does not
 * know keeps its bitmap and stays valid.
 */
#include "skin/core/MemoryDcRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryDcRegistryTest, UnregisteredDcIsNeitherReleasedNorTouched) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ previous = SelectObject(dc, bitmap);

    EXPECT_FALSE(ReleaseMemoryDc(dc));
    EXPECT_FALSE(ReleaseMemoryDc(nullptr));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));

    // A bitmap cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(MemoryDcRegistryTest, ReleaseSelectsBackAndDeletesTheCanvas) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ original = SelectObject(dc, bitmap);
    ASSERT_EQ(RegisterCanvas(MemoryCanvas(dc, bitmap, original)), dc);
    EXPECT_EQ(RegisterCanvas(MemoryCanvas()), nullptr) << "nothing to register";
    // The registry is shared by the process, so this count relies on earlier code having left it
    // empty.
    ASSERT_EQ(dcRegistry.size(), 1u);

    EXPECT_TRUE(ReleaseMemoryDc(dc));
    EXPECT_FALSE(ReleaseMemoryDc(dc)) << "once";
    EXPECT_TRUE(dcRegistry.empty());
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(original), static_cast<DWORD>(OBJ_BITMAP)) << "the stock bitmap stays";
}

} // namespace
