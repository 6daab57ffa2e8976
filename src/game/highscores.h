#pragma once
// The session's side of the high scores: a lost one-player game's score is placed in the table
// (the engine's step, which returns the rank), then the player is asked for a name, and the table
// is saved, shown and its window opened. The name is asked through the Dialogs interface every
// other input box of the program uses, so the window shows it like the rest and tests script the
// answer.

#include "common/bytes.h"
#include "common/dialogs.h"
#include "engine/highscores.h"

namespace kalvon {

// The message shown when the table could not be written.
inline constexpr char kHighScoresNotSaved[] = "Could not save the high scores!";

class HighScores final : public HighScoreKeeper {
public:
    HighScores(Dialogs& dialogs, HighScoreStore& store, HighScoreView& view);

    const HighScoreTable& table() const { return m_table; }
    // A table read from the file; the window shows it at once.
    void setTable(const HighScoreTable& table);

    // Ranks the score of a lost one-player game. When it makes the table, the lower ranks move
    // down, the player is asked for a name (control bytes and the spaces around it dropped;
    // "Unknown" when none is left), and the table is
    // saved, shown and its window opened; a failed save is then told in a message box.
    void CheckHighScore(int32_t score) override;

private:
    Dialogs& m_dialogs;
    HighScoreStore& m_store;
    HighScoreView& m_view;
    HighScoreTable m_table = defaultHighScores();
};

} // namespace kalvon
