/*
 * Fills an in-memory COM stream by copying bytes, by writing through IStream and by taking over an
 * existing stream, and reads the whole content back.
 */
#include "gdip/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MemoryStreamTest, HoldsACopyOfTheBytesUntilReleased) {
    // Two bytes for each ideograph and the zero between make 9. Without the length the string
    // would end at the zero.
    std::string bytes("星河\0曲帖", 9);
    MemoryStream stream;
    ASSERT_NE(stream.OpenFromBytes(bytes), nullptr);
    bytes[0] = 'x';
    EXPECT_EQ(stream.BlockSize(), 9u);
    EXPECT_EQ(stream.ReadAllBytes(), std::string("星河\0曲帖", 9));

    // A size takes only the first bytes.
    ASSERT_NE(stream.OpenFromBytes("abcdef", 2), nullptr);
    EXPECT_EQ(stream.ReadAllBytes(), "ab");

    stream.Release();
    EXPECT_EQ(stream.Stream(), nullptr);
    EXPECT_EQ(stream.Block(), nullptr);
    EXPECT_EQ(stream.ReadAllBytes(), "");
}

TEST(MemoryStreamTest, EmptyStreamTakesWhatIsWrittenToIt) {
    MemoryStream stream;
    IStream* com = stream.OpenFromBytes({});
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(stream.ReadAllBytes(), "");
    ULONG written = 0;
    ASSERT_EQ(com->Write("written", 7, &written), S_OK);
    EXPECT_EQ(stream.ReadAllBytes(), "written");
}

TEST(MemoryStreamTest, AttachTakesOverAStreamOnAGlobalBlock) {
    IStream* com = nullptr;
    // TRUE makes the block go with the stream's last reference. The wrapper takes that reference
    // over, so the test does not release it.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &com), S_OK);
    ULONG written = 0;
    com->Write("abc", 3, &written);
    MemoryStream stream;
    EXPECT_TRUE(stream.AttachStream(com));
    EXPECT_EQ(stream.Stream(), com);
    EXPECT_EQ(stream.ReadAllBytes(), "abc");
}

} // namespace
