// The session's high-score step: a lost one-player game's score placed in the table, the
// player's name asked and cleaned, and the table saved and shown.

#include "game/highscores.h"
#include "support/highscorefakes.h"
#include "support/scripteddialogs.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

// Builds a table from the defaults with the given entries written over its leading places, so the
// remaining places keep their default entries; the list must not be longer than the table.
HighScoreTable tableOf(std::initializer_list<HighScoreEntry> top)
{
    HighScoreTable table = defaultHighScores();
    std::copy(top.begin(), top.end(), table.begin());
    return table;
}

// The members are built in declaration order, so the dialogs, store and view exist before
// HighScores is given references to them.
struct HighScoreRig {
    ScriptedDialogs dialogs;
    RecordingHighScoreStore store;
    RecordingHighScoreView view;
    HighScores highScores{ dialogs, store, view };
};

} // namespace

TEST(CheckHighScore, RanksAboveLowerScoresAndAsksTheName)
{
    const HighScoreTable full = fullHighScoreTable();
    struct Case {
        const char* name;
        int32_t score;
        std::optional<Bytes> answer;
        HighScoreTable after;
        Bytes prompt;
    };
    HighScoreTable first = full;
    // Shifts entries 0..13 down one place, dropping the old last entry, so that index 0 is free
    // for the new first place.
    std::move_backward(first.begin(), first.end() - 1, first.end());
    first[0] = { "Ann", 1600 };
    HighScoreTable tied = full;
    // Shifts only from index 4 down, so the new 1200 lands at index 4 (rank #5) and the four
    // places above it stay as they were.
    std::move_backward(tied.begin() + 4, tied.end() - 1, tied.end());
    tied[4] = { "Unknown", 1200 };
    HighScoreTable last = full;
    // 101 replaces only the last place (index 14, rank #15); the answer "Ze\r\n-\bro" is expected
    // to be stored as "Ze-ro", with its control bytes dropped.
    last[14] = { "Ze-ro", 101 };
    const Case cases[] = {
        { "a new first place pushes the rest down", 1600, Bytes("Ann"), first,
            "Congratulations, you are ranked #1\rEnter your name" },
        { "an equal score ranks below, a cancelled name is Unknown", 1200, std::nullopt, tied,
            "Congratulations, you are ranked #5\rEnter your name" },
        { "the last rank; control bytes leave the name", 101, Bytes("Ze\r\n-\bro"), last,
            "Congratulations, you are ranked #15\rEnter your name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case, so recorded dialogs, saves and views do not carry over from
        // the previous case.
        HighScoreRig rig;
        rig.highScores.setTable(full);
        // One queued answer for the single input dialog; std::nullopt stands for a cancelled
        // dialog.
        rig.dialogs.inputAnswers.push_back(c.answer);

        rig.highScores.CheckHighScore(c.score);

        ASSERT_EQ(rig.dialogs.calls.size(), 1u);
        EXPECT_EQ(rig.dialogs.calls[0].kind, "input");
        EXPECT_EQ(rig.dialogs.calls[0].text, c.prompt);
        EXPECT_EQ(rig.highScores.table(), c.after);
        EXPECT_EQ(rig.store.saved, std::vector<HighScoreTable>{ c.after });
        // Only the last table shown is checked, so the view may have been given other tables
        // first.
        EXPECT_EQ(rig.view.shown.back(), c.after);
        EXPECT_EQ(rig.view.windowShown, 1);
    }
}

TEST(CheckHighScore, AScoreThatRanksNowhereAsksNothing)
{
    struct Case {
        const char* name;
        HighScoreTable table;
        int32_t score;
    };
    const Case cases[] = {
        { "0 against the default table", defaultHighScores(), 0 },
        { "equal to the last rank", tableOf({ { "A", 900 }, { "B", 800 } }), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HighScoreRig rig;
        rig.highScores.setTable(c.table);
        rig.highScores.CheckHighScore(c.score);
        EXPECT_TRUE(rig.dialogs.calls.empty());
        EXPECT_TRUE(rig.store.saved.empty());
        EXPECT_EQ(rig.view.windowShown, 0);
        EXPECT_EQ(rig.highScores.table(), c.table);
    }
}

// Spaces before and after the name are not kept (a held Drop key types them); a name left empty
// is Unknown.
TEST(CheckHighScore, AnswersLoseOuterSpacesAndAnEmptyOneIsUnknown)
{
    const std::pair<const char*, const char*> cases[] = {
        { "", "Unknown" },
        { "    ", "Unknown" },
        { "   Ann", "Ann" },
        { "Ann  ", "Ann" },
        { "  Ann Lee  ", "Ann Lee" },
        { " \t Bo\r\n ", "Bo" },
    };
    for (const auto& [answer, name] : cases) {
        SCOPED_TRACE(answer);
        HighScoreRig rig;
        rig.dialogs.inputAnswers.push_back(Bytes(answer));
        // A score of 10 beats every default entry, so the name lands at index 0 and the default
        // first entry moves down to index 1.
        rig.highScores.CheckHighScore(10);
        EXPECT_EQ(rig.highScores.table()[0], (HighScoreEntry{ name, 10 }));
        EXPECT_EQ(rig.highScores.table()[1], (HighScoreEntry{ "Kalvon", 0 }));
    }
}

TEST(CheckHighScore, AFailedSaveIsToldAndTheTableStillShown)
{
    HighScoreRig rig;
    // The save fails, so an error message follows the name dialog as a second call, and the view
    // still receives the table holding the new entry.
    rig.store.writable = false;
    rig.dialogs.inputAnswers.push_back(Bytes("Ann"));
    rig.highScores.CheckHighScore(10);
    ASSERT_EQ(rig.dialogs.calls.size(), 2u);
    EXPECT_EQ(rig.dialogs.calls[1].kind, "message");
    EXPECT_EQ(rig.dialogs.calls[1].text, "Could not save the high scores!");
    EXPECT_EQ(rig.dialogs.calls[1].title, "Error");
    EXPECT_EQ(rig.dialogs.calls[1].icon, MessageIcon::Critical);
    EXPECT_EQ(rig.view.shown.back()[0], (HighScoreEntry{ "Ann", 10 }));
    EXPECT_EQ(rig.view.windowShown, 1);
}
