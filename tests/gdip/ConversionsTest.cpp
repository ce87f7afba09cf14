/*
 * Checks the conversions between narrow and wide text and between GUIDs and their text form, in
 * both directions and on empty, null or malformed input.
 */
#include "gdip/Conversions.h"
#include "gdip/Codecs.h"

#include <gtest/gtest.h>

namespace {

const GUID kPngFormat = {
    0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

TEST(ConversionsTest, ChineseTextCrossesToUtf16AndBack) {
    // Narrow literals are GBK: both conversions go through code page 936.
    EXPECT_EQ(AnsiToWide("星河曲帖 ok"), L"星河曲帖 ok");
    EXPECT_EQ(WideToText(L"宋体 ok"), "宋体 ok");
    EXPECT_EQ(AnsiToWide(""), L"");
    EXPECT_EQ(WideToText(L""), "");
    // A null pointer reads as empty text.
    EXPECT_EQ(WideToText(nullptr), "");
}

TEST(ConversionsTest, PngFormatGuidRoundTrips) {
    // The text form has upper-case digits and braces.
    EXPECT_EQ(GuidToText(kPngFormat), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    EXPECT_EQ(GuidToText(kPngFormat), kPngFormatGuid);
    EXPECT_TRUE(IsEqualGUID(TextToGuid(kPngFormatGuid), kPngFormat));
}

TEST(ConversionsTest, TextThatIsNoGuidGivesNoGuid) {
    // Failure shows as the all-zero GUID, since the return value is the only result looked at.
    EXPECT_TRUE(IsEqualGUID(TextToGuid(""), GUID{}));
    EXPECT_TRUE(IsEqualGUID(TextToGuid("not a guid"), GUID{}));
}

} // namespace
