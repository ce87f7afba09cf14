/*
 * Checks how the system's image encoders are listed and how encoder parameters are packed into one
 * block and read back. The block is built from a list of records; reading it must return an equal
 * list, and Check must refuse records with too few bytes for their declared values.
 */
#include "gdip/Codecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(CodecsTest, ListsThePngEncoder) {
    std::vector<EncoderInfo> encoders;
    ASSERT_GT(ListEncoders(encoders), 0u);
    const auto png = std::find_if(encoders.begin(), encoders.end(), [](const EncoderInfo& e) {
        return e.formatId == kPngFormatGuid;
    });
    ASSERT_NE(png, encoders.end());
    EXPECT_EQ(png->mimeType, "image/png");
    // A GUID in text form has 32 hex digits, 4 hyphens and 2 braces, 38 characters in all.
    EXPECT_EQ(png->clsid.size(), 38u);
    EXPECT_EQ(FindEncoderClsid(kPngFormatGuid), png->clsid);
    // The pattern bytes of all signatures lie in one string, sigCount runs of sigSize bytes. One
    // factor is widened first so that the product is formed in size_t.
    EXPECT_EQ(png->sigPattern.size(), std::size_t{png->sigCount} * png->sigSize);
}

// The s suffix keeps zero bytes inside the values: "\x50\0\0\0"s is 4 bytes long, where a plain
// literal would end after the first. The comment's count of 5 is two GBK characters of 2 bytes
// each and the closing zero.
TEST(CodecsTest, ParameterBlockCarriesEveryValueType) {
    using namespace std::string_literals;
    // Quality, colour depth, a rational range and a comment: each value type
    // has its own size, which the block's readers must agree on.
    const EncoderParameterList parameters = {
        {"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, Gdiplus::EncoderParameterValueTypeLong,
         "\x50\0\0\0"s},
        {"{66087055-AD66-4C7C-9A18-38A2310B8337}", 2, Gdiplus::EncoderParameterValueTypeLongRange,
         "\x01\0\0\0\x20\0\0\0\x02\0\0\0\x40\0\0\0"s},
        {"{E4B4A7CD-0AF5-4BA4-9F84-6C61F93F1A2C}", 1,
         Gdiplus::EncoderParameterValueTypeRationalRange, std::string(16, '\x07')},
        {"{292266FC-AC40-47BF-8CFC-A85B89A655DE}", 5, Gdiplus::EncoderParameterValueTypeASCII,
         "星河\0"s}};
    const EncoderParameterBlock block(parameters);
    ASSERT_EQ(block.Get()->Count, 4u);
    EXPECT_EQ(ReadEncoderParameters(*block.Get()), parameters);
}

TEST(CodecsTest, ParameterBlockIsRefusedWhenARecordIsShortOfItsValues) {
    struct Case {
        ULONG count;
        ULONG type;
        std::size_t bytes;
        bool enough;
    };
    // The bytes needed are the count times the size of the type: 3 shorts need 6, so 5 are
    // refused, and 2 rational ranges need 32, so 31 are refused. A count of 0 needs nothing and
    // passes.
    const Case cases[] = {
        {1, Gdiplus::EncoderParameterValueTypeLong, 4, true},
        {1, Gdiplus::EncoderParameterValueTypeLong, 3, false},
        {3, Gdiplus::EncoderParameterValueTypeShort, 6, true},
        {3, Gdiplus::EncoderParameterValueTypeShort, 5, false},
        {2, Gdiplus::EncoderParameterValueTypeRationalRange, 31, false},
        {5, Gdiplus::EncoderParameterValueTypeASCII, 4, false},
        {0, Gdiplus::EncoderParameterValueTypeLong, 0, true},
        // 2^28 values of 16 bytes: a 32-bit product wraps to 0.
        {0x10000000, Gdiplus::EncoderParameterValueTypeRationalRange, 0, false},
    };
    const EncoderParameterRecord quality = {"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1,
                                            Gdiplus::EncoderParameterValueTypeLong,
                                            std::string(4, '\x50')};
    for (const Case& c : cases) {
        // Behind a sound record: every record is checked, not just the first.
        const EncoderParameterList parameters = {
            quality,
            {"{66087055-AD66-4C7C-9A18-38A2310B8337}", c.count, c.type, std::string(c.bytes, 'x')}};
        // Building the block does not report the refusal; Check does, with a GDI+ status.
        const EncoderParameterBlock block(parameters);
        EXPECT_EQ(block.Check(), c.enough ? Gdiplus::Ok : Gdiplus::InvalidParameter)
            << c.count << " of type " << c.type << " in " << c.bytes << " bytes";
    }
}

} // namespace
