/*
 * Helpers for the one-player high-score table: a byte shift of 5 for the score file's text, and a
 * rank search whose result placeHighScore uses to insert a score into the table, best first. On
 * encoding, bytes that would pass 255 are dropped; on decoding, any byte below 5 rejects the whole
 * text.
 */
#include "engine/highscores.h"

#include <algorithm>

namespace kalvon {

namespace {
constexpr int kScoreShift = 5;
} // namespace

HighScoreTable defaultHighScores()
{
    return HighScoreTable{};
}

Bytes EncodeScoreText(BytesView text)
{
    Bytes out;
    out.reserve(text.size());
    for (char c : text)
        if (byteCode(c) + kScoreShift <= 255)
            out += byteChar(byteCode(c) + kScoreShift);
    return out;
}

std::optional<Bytes> DecodeScoreText(BytesView text)
{
    Bytes out;
    out.reserve(text.size());
    for (char c : text) {
        if (byteCode(c) < kScoreShift)
            return std::nullopt;
        out += byteChar(byteCode(c) - kScoreShift);
    }
    return out;
}

std::optional<int> highScoreRank(const HighScoreTable& table, int32_t score)
{
    for (int rank = 1; rank <= kHighScoreRanks; ++rank)
        if (table[static_cast<size_t>(rank - 1)].Score < score)
            return rank;
    return std::nullopt;
}

std::optional<int> placeHighScore(HighScoreTable& table, int32_t score)
{
    const std::optional<int> rank = highScoreRank(table, score);
    if (!rank)
        return std::nullopt;
    const auto index = static_cast<size_t>(*rank - 1);
    // Entries from the new rank down to rank 14 each move one place lower and the old rank 15
    // falls off the end; for rank 3, indexes 2..13 move to 3..14 before index 2 takes the score
    // with an empty name.
    std::move_backward(table.begin() + static_cast<ptrdiff_t>(index), table.end() - 1, table.end());
    table[index] = { Bytes(), score };
    return rank;
}

} // namespace kalvon
