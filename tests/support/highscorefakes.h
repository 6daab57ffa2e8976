#pragma once
// A high-score store and window that record what they are given.

#include "engine/highscores.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kalvon {
inline void PrintTo(const HighScoreEntry& entry, std::ostream* out)
{
    *out << '(' << entry.Name << ", " << entry.Score << ')';
}
} // namespace kalvon

namespace kalvon::testing {

// A table filled to the last rank: "P1" 1500, "P2" 1400, ... 100 apart.
inline HighScoreTable fullHighScoreTable()
{
    HighScoreTable full;
    for (int i = 0; i < kHighScoreRanks; ++i)
        full[static_cast<size_t>(i)] = { "P" + std::to_string(i + 1), 1500 - 100 * i };
    return full;
}

struct RecordingHighScoreStore final : HighScoreStore {
    std::vector<HighScoreTable> saved;
    std::function<void()> duringSave;
    bool writable = true; // false: every save fails, as on a full disk
    bool SaveHighScores(const HighScoreTable& table) override
    {
        saved.push_back(table);
        if (duringSave)
            duringSave();
        return writable;
    }
};

struct RecordingHighScoreView final : HighScoreView {
    std::vector<HighScoreTable> shown;
    int windowShown = 0;
    void ShowHighScores(const HighScoreTable& table) override { shown.push_back(table); }
    void showHighScoreWindow() override { ++windowShown; }
};

} // namespace kalvon::testing
