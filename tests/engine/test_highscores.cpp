// The high-score table: the score file's shift, and placing a finished game's score.

#include "support/highscorefakes.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

TEST(ScoreText, ShiftsEveryByteByFive)
{
    // Each byte gains 5: 'a' 97 becomes 'f' 102, '0' 48 becomes '5' 53, '5' 53 becomes ':' 58 and
    // '-' 45 becomes '2' 50.
    EXPECT_EQ(EncodeScoreText("abc"), "fgh");
    EXPECT_EQ(EncodeScoreText("1500-Ann"), "6:552Fss");
    EXPECT_EQ(DecodeScoreText("6:552Fss"), Bytes("1500-Ann"));
    // Bytes 0..250 go to 5..255 and back.
    Bytes all;
    // All 251 bytes that can shift: 0 becomes 5, 250 becomes 255, and decoding gives the same
    // bytes back.
    for (int code = 0; code <= 250; ++code)
        all += byteChar(code);
    const Bytes encoded = EncodeScoreText(all);
    EXPECT_EQ(byteCode(encoded.front()), 5);
    EXPECT_EQ(byteCode(encoded.back()), 255);
    EXPECT_EQ(DecodeScoreText(encoded), all);
}

TEST(ScoreText, BytesThatCannotShiftAreDroppedOrRefused)
{
    // 'J' 74 and 'o' 111 become 'O' and 't' while 0xFB and 0xFF are left out; a byte of 4 anywhere
    // makes the whole decode fail, and empty text decodes to empty bytes.
    EXPECT_EQ(EncodeScoreText("J\xFBo\xFF"), "Ot") << "251..255 have nothing five above them";
    EXPECT_EQ(DecodeScoreText("Ot\x04"), std::nullopt) << "no text encodes to a byte below 5";
    EXPECT_EQ(DecodeScoreText(""), Bytes());
}

TEST(PlaceHighScore, ReturnsTheRankAndMovesTheLowerRanksDown)
{
    const HighScoreTable full = fullHighScoreTable();
    struct Case {
        const char* name;
        int32_t score;
        std::optional<int> rank;
    };
    const Case cases[] = {
        { "above all", 1600, 1 },
        { "an equal score ranks below", 1200, 5 },
        { "the last rank", 101, 15 },
        { "equal to the last rank", 100, std::nullopt },
        { "below all", 0, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HighScoreTable table = full;
        EXPECT_EQ(placeHighScore(table, c.score), c.rank);
        HighScoreTable expected = full;
        if (c.rank) {
            const auto index = static_cast<size_t>(*c.rank - 1);
            // In the expected table every entry from the new rank down moves one place, the last
            // one falls off, and the new entry has an empty name; rank 1 pushes every other entry
            // down and drops the lowest.
            std::move_backward(
                expected.begin() + static_cast<ptrdiff_t>(index), expected.end() - 1, expected.end());
            expected[index] = { "", c.score };
        }
        EXPECT_EQ(table, expected);
    }
}
