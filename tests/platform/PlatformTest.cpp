/*
 * Checks the text conversions, the bounded random numbers and the default window colour against
 * fixed expectations.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PlatformTest, ChineseTextCrossesToUtf16AndBack) {
    // Narrow literals are GBK: both conversions go through code page 936.
    EXPECT_EQ(AnsiToWide("星河曲帖 ok"), L"星河曲帖 ok");
    EXPECT_EQ(WideToAnsi(L"星河曲帖 ok"), "星河曲帖 ok");
    EXPECT_EQ(AnsiToWide(""), L"");
    EXPECT_EQ(WideToAnsi(L""), "");
    // Embedded nulls are text like any other.
    EXPECT_EQ(WideToAnsi(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
}

TEST(PlatformTest, RandomNumbersStayBelowTheBoundAndReachEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = RandomBelow(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    // With 1000 even draws over seven values, the chance of missing one is about 1 in 10^66, so a
    // failure here means a wrong range.
    EXPECT_EQ(seen.size(), 7u);
    // Bound 1 leaves only 0; zero and negative bounds must give 0 as well.
    for (const int bound : {1, 0, -5})
        EXPECT_EQ(RandomBelow(bound), 0) << bound;
}

TEST(PlatformTest, DefaultWindowColourIsTheDialogFace) {
    EXPECT_EQ(DefaultWindowColor(), GetSysColor(COLOR_BTNFACE));
}

} // namespace
