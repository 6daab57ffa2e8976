// The checked byte reader: every read by offset gives its value only when all of its bytes lie
// inside, at the last byte and one past it, at offsets near the largest size, and the reads in
// order move on only past what they gave.

#include "common/bytereader.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kalvon;

namespace {

constexpr size_t kFar = std::numeric_limits<size_t>::max();
const std::string_view kBytes("\x01\x02\x03\x04\xFF", 5);

} // namespace

TEST(ByteReader, ReadsByOffsetOnlyWhatLiesInside)
{
    const ByteReader reader(kBytes);
    const struct {
        size_t at;
        int count;
        std::optional<uint32_t> big;
        std::optional<uint32_t> little;
    } numbers[] = {
        { 0, 1, 0x01, 0x01 }, { 0, 2, 0x0102, 0x0201 }, { 0, 3, 0x010203, 0x030201 },
        { 0, 4, 0x01020304, 0x04030201 },
        { 1, 4, 0x020304FF, 0xFF040302 }, // the last four bytes, the top bit set
        { 4, 1, 0xFF, 0xFF }, { 2, 4, std::nullopt, std::nullopt }, // one byte past the end
        { 5, 1, std::nullopt, std::nullopt }, { kFar, 1, std::nullopt, std::nullopt },
        { kFar - 1, 4, std::nullopt, std::nullopt }, // an offset that wraps with its count
        { 0, 0, std::nullopt, std::nullopt }, { 0, 5, std::nullopt, std::nullopt }, // wider than a number
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE("at " + std::to_string(c.at) + ", " + std::to_string(c.count) + " bytes");
        EXPECT_EQ(reader.bigEndianAt(c.at, c.count), c.big);
        EXPECT_EQ(reader.littleEndianAt(c.at, c.count), c.little);
    }
    EXPECT_EQ(reader.byteAt(4), 0xFF);
    EXPECT_EQ(reader.byteAt(5), std::nullopt);
    EXPECT_EQ(reader.spanAt(3, 2), kBytes.substr(3));
    EXPECT_EQ(reader.spanAt(5, 0), std::string_view());
    EXPECT_EQ(reader.spanAt(3, 3), std::nullopt);
    EXPECT_EQ(reader.spanAt(kFar, 2), std::nullopt);
    EXPECT_EQ(reader.spanAt(6, 0), std::nullopt);
    EXPECT_TRUE(reader.hasAt(1, "\x02\x03"));
    EXPECT_FALSE(reader.hasAt(3, std::string_view("\x04\xFF\x00", 3)));
    EXPECT_FALSE(reader.hasAt(kFar, "a"));
}

TEST(ByteReader, ReadsInOrderAndStaysWhereAReadFails)
{
    ByteReader reader(kBytes);
    EXPECT_EQ(reader.bigEndian(2), 0x0102u);
    EXPECT_EQ(reader.take(4), std::nullopt);
    EXPECT_EQ(reader.littleEndian(4), std::nullopt);
    EXPECT_EQ(reader.position(), 2u);
    EXPECT_EQ(reader.remaining(), 3u);
    EXPECT_EQ(reader.byte(), 0x03);
    EXPECT_EQ(reader.littleEndian(2), 0xFF04u);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.byte(), std::nullopt);
    EXPECT_EQ(reader.take(0), std::string_view());
    EXPECT_EQ(reader.position(), 5u);
}
