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

    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(MemoryDcRegistryTest, OneEntryPerDcAndReleaseDeletesItsBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP first = CreateCompatibleBitmap(dc, 4, 4);
    HBITMAP second = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ original = SelectObject(dc, first);
    RegisterMemoryDc(dc, first, original);
    RegisterMemoryDc(dc, second, SelectObject(dc, second));
    ASSERT_EQ(dcRegistry.size(), 1u);

    // The later registration decides what is restored: first is selected back
    // and second deleted.
    EXPECT_TRUE(ReleaseMemoryDc(dc));
    EXPECT_TRUE(dcRegistry.empty());
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP));
    DeleteObject(first);
}

} // namespace
