// The checked byte reader: every read by offset gives its value only when all of its bytes lie
// inside, at the last byte and one past it, at offsets near the largest size; a read that does
// not fails the reader for good, and every read after it gives zero; the questions never fail
// it; and the reads in order move on only past what they gave.

#include "common/bytereader.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace kalvon;

namespace {

constexpr size_t kFar = std::numeric_limits<size_t>::max();
const std::string_view kBytes("\x01\x02\x03\x04\xFF", 5);

} // namespace

TEST(ByteReader, ReadsByOffsetOnlyWhatLiesInside)
{
    const struct {
        size_t at;
        int count;
        uint32_t big; // 0 where the read fails
        uint32_t little;
        bool inside;
    } numbers[] = {
        { 0, 1, 0x01, 0x01, true }, { 0, 2, 0x0102, 0x0201, true }, { 0, 3, 0x010203, 0x030201, true },
        { 0, 4, 0x01020304, 0x04030201, true },
        { 1, 4, 0x020304FF, 0xFF040302, true }, // the last four bytes, the top bit set
        { 4, 1, 0xFF, 0xFF, true }, { 2, 4, 0, 0, false }, // one byte past the end
        { 5, 1, 0, 0, false }, { kFar, 1, 0, 0, false },
        { kFar - 1, 4, 0, 0, false }, // an offset that wraps with its count
        { 0, 0, 0, 0, false }, { 0, 5, 0, 0, false }, { 0, -1, 0, 0, false }, // not a number's width
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE("at " + std::to_string(c.at) + ", " + std::to_string(c.count) + " bytes");
        ByteReader big(kBytes);
        EXPECT_EQ(big.bigEndianAt(c.at, c.count), c.big);
        EXPECT_EQ(big.ok(), c.inside);
        ByteReader little(kBytes);
        EXPECT_EQ(little.littleEndianAt(c.at, c.count), c.little);
        EXPECT_EQ(little.ok(), c.inside);
    }
    const struct {
        size_t at;
        size_t count;
        std::string_view span;
        bool inside;
    } spans[] = {
        { 3, 2, kBytes.substr(3), true },
        { 5, 0, std::string_view(), true },
        { 3, 3, std::string_view(), false },
        { kFar, 2, std::string_view(), false },
        { 6, 0, std::string_view(), false },
    };
    for (const auto& c : spans) {
        SCOPED_TRACE("span at " + std::to_string(c.at) + ", " + std::to_string(c.count) + " bytes");
        ByteReader reader(kBytes);
        EXPECT_EQ(reader.spanAt(c.at, c.count), c.span);
        EXPECT_EQ(reader.ok(), c.inside);
    }
    ByteReader reader(kBytes);
    EXPECT_EQ(reader.byteAt(4), 0xFF);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.byteAt(5), 0);
    EXPECT_FALSE(reader.ok());
}

// A read that fails is remembered: the reads after it give zero and empty spans even where their
// bytes lie inside, so a decoder that asks ok() once after its reads never takes a value read
// after a failure for a good one. Asking whether bytes are there never fails the reader.
TEST(ByteReader, AFailedReadStaysAndTheQuestionsDoNotFail)
{
    ByteReader reader(kBytes);
    EXPECT_FALSE(reader.holds(3, 3));
    EXPECT_FALSE(reader.hasAt(kFar, "a"));
    EXPECT_FALSE(reader.hasAt(3, std::string_view("\x04\xFF\x00", 3)));
    EXPECT_TRUE(reader.hasAt(1, "\x02\x03"));
    EXPECT_TRUE(reader.ok()) << "questions are not reads";

    EXPECT_EQ(reader.littleEndianAt(3, 4), 0u);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.byteAt(0), 0);
    EXPECT_EQ(reader.bigEndianAt(0, 2), 0u);
    EXPECT_EQ(reader.spanAt(0, 2), std::string_view());
    EXPECT_EQ(reader.byte(), 0);
    EXPECT_EQ(reader.position(), 0u) << "a failed reader does not move";
    EXPECT_FALSE(reader.ok());
    EXPECT_TRUE(reader.hasAt(0, "\x01")) << "the bytes are still there to ask about";
}

TEST(ByteReader, ReadsInOrderAndStaysWhereAReadFails)
{
    ByteReader reader(kBytes);
    EXPECT_EQ(reader.bigEndian(2), 0x0102u);
    EXPECT_EQ(reader.byte(), 0x03);
    EXPECT_EQ(reader.littleEndian(2), 0xFF04u);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.take(0), std::string_view());
    EXPECT_TRUE(reader.ok()) << "nothing taken at the end is inside";
    EXPECT_EQ(reader.position(), 5u);
    EXPECT_EQ(reader.byte(), 0);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(reader.position(), 5u);

    ByteReader shortRead(kBytes);
    EXPECT_EQ(shortRead.take(2), kBytes.substr(0, 2));
    EXPECT_EQ(shortRead.take(4), std::string_view());
    EXPECT_FALSE(shortRead.ok());
    EXPECT_EQ(shortRead.position(), 2u);
    EXPECT_EQ(shortRead.remaining(), 3u);
    EXPECT_EQ(shortRead.littleEndian(4), 0u);
    EXPECT_EQ(shortRead.byte(), 0) << "a byte that lies inside, but after a failed read";
    EXPECT_EQ(shortRead.position(), 2u);
}
