#pragma once
// The fifteen best scores of one-player games: the table, the rank a finished game's score takes
// and its place in the table, and the shifted text the score file keeps. Asking the player's
// name is the game session's (game/highscores.h); writing the file is the store's (ScoresFile),
// showing the table the window's; both are reached through the small interfaces below.

#include "common/bytes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kalvon {

inline constexpr int kHighScoreRanks = 15;
inline constexpr char kDefaultHighScoreName[] = "Kalvon";

struct HighScoreEntry {
    Bytes Name = kDefaultHighScoreName;
    int32_t Score = 0;
    friend bool operator==(const HighScoreEntry&, const HighScoreEntry&) = default;
};

// Ranks 1..15 at indexes 0..14, best first.
using HighScoreTable = std::array<HighScoreEntry, kHighScoreRanks>;

// Fifteen times ("Kalvon", 0).
HighScoreTable defaultHighScores();

// Every byte moved up by 5 (the score file's scrambling). Bytes 251..255 have no byte 5 above
// them and are dropped.
Bytes EncodeScoreText(BytesView text);
// Every byte moved down by 5; nothing when a byte is below 5 (no text encodes to it).
std::optional<Bytes> DecodeScoreText(BytesView text);

// The rank (1..15) a score takes: the first whose score it beats; an equal score ranks below.
std::optional<int> highScoreRank(const HighScoreTable& table, int32_t score);

// The high-score step of a finished game: the rank its score takes, where the lower ranks have
// moved down and the entry holds the score with no name yet; nothing, and the table untouched,
// when it ranks nowhere.
std::optional<int> placeHighScore(HighScoreTable& table, int32_t score);

// Where the table is kept (scores.ini); false when it could not be written.
class HighScoreStore {
public:
    virtual ~HighScoreStore() = default;
    [[nodiscard]] virtual bool SaveHighScores(const HighScoreTable& table) = 0;
};

// The high-score window.
class HighScoreView {
public:
    virtual ~HighScoreView() = default;
    // Its labels take the table: each rank's name and its score in decimal.
    virtual void ShowHighScores(const HighScoreTable& table) = 0;
    // The window is shown (modeless).
    virtual void showHighScoreWindow() = 0;
};

// Where the engine hands the score of a lost one-player game: the game session's high scores,
// which place it, ask the player's name and save the table.
class HighScoreKeeper {
public:
    virtual ~HighScoreKeeper() = default;
    virtual void CheckHighScore(int32_t score) = 0;
};

} // namespace kalvon
