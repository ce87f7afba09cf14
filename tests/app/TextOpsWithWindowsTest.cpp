// The text operations keep their names with the Windows headers included
// first: no macro of theirs may rename FindText or ReplaceText.

#include <windows.h>

#include "app/TextOps.h"

#include <gtest/gtest.h>

namespace {

TEST(TextOpsWithWindowsTest, CallsReachTheTextOperations) {
    EXPECT_EQ(FindText("[flash]x[/flash]", "x", 1, false), 8);
    EXPECT_EQ(ReplaceText("a-b-c", "-", "+", std::nullopt, true), "a+b+c");
    EXPECT_EQ(MidText("星河曲帖", 5, 4), "曲帖");
}

} // namespace
