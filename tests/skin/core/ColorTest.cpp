/*
 * Pins the channel order: a COLORREF holds red in its lowest byte, so 0x00332211 becomes
 * 0x80112233 in ARGB, or 0xFF112233 when the alpha is not wanted.
 */
#include "skin/core/Color.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinColorTest, ColorToArgbAndBackKeepEachChannel) {
    const COLORREF gdi = RGB(0x11, 0x22, 0x33);
    EXPECT_EQ(ColorToArgb(gdi, 0x80, true), 0x80112233u);
    EXPECT_EQ(ColorToArgb(gdi, 0x80, false), 0xFF112233u);

    const ColorAndAlpha back = ArgbToColor(0x80112233);
    EXPECT_EQ(back.color, 0x00332211u);
    EXPECT_EQ(back.alpha, 0x80);
}

} // namespace
