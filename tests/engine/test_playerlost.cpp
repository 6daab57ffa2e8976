// A lost game: the fields, flags and pictures it leaves in each mode, the high-score check of
// one-player play, and the doors over the fields.

#include "support/enginefakes.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

// The random fill as scripted below: colour = column mod 6, so the fill goes column by column.
const std::string kRandomFill = [] {
    // Every row reads 012345012345, so column x carries colour x mod 6 in each row.
    std::vector<std::string_view> rows(kFieldRows, "012345012345");
    return fieldText(rows);
}();

// Adds one value per cell, in the same column-then-row order as the fill. Each value sits in the
// middle of its sixth of [0, 1): column 7 gives (1 + 0.5) / 6 = 0.25.
void scriptRandomFill(ScriptedRandom& random)
{
    for (int x = 0; x < kFieldColumns; ++x)
        for (int y = 0; y < kFieldRows; ++y)
            random.add({ (x % 6 + 0.5) / 6 });
}

// The picture the survivor's field shows after a two-player loss, compared as field text.
const std::string kStripes = fieldText({
    "444444444444",
    "444444444444",
    "555555555555",
    "555555555555",
    "111111111111",
    "111111111111",
    "222222222222",
    "222222222222",
    "000000000000",
    "000000000000",
    "033333333330",
    "033333333330",
    "000000000000",
    "000000000000",
    "222222222222",
    "222222222222",
    "111111111111",
    "111111111111",
    "555555555555",
    "555555555555",
    "444444444444",
    "444444444444",
});

// Builds the 24 logged door frames with widths firstWidth + step * i. Closing from 8 by 8 runs 8,
// 16, up to 192, and opening from 184 by -8 runs down to 0.
std::vector<std::string> doorFrames(int p, int firstWidth, int step)
{
    std::vector<std::string> frames;
    for (int i = 0; i < 24; ++i)
        frames.push_back("DrawDoorFrame " + std::to_string(p) + " " + std::to_string(firstWidth + step * i));
    return frames;
}

// The session's high scores as the engine meets them: the scores handed over, in order.
struct RecordingHighScoreKeeper final : HighScoreKeeper {
    std::vector<int32_t> scores;
    std::function<void()> duringCheck;
    // Records each score and runs the hook while the check is still under way, so a test can look
    // at the state at that moment.
    void CheckHighScore(int32_t score) override
    {
        scores.push_back(score);
        if (duringCheck)
            duringCheck();
    }
};

// Turns sound on and marks both pieces in play and both shields active, so the tests can see
// PlayerLost clear them. It also scripts the random values the fill draws.
struct LostRig : EngineRig {
    RecordingHighScoreKeeper highScores;

    explicit LostRig(GameMode mode)
        : EngineRig(mode)
    {
        engine.wire({ .highScores = &highScores });
        scriptRandomFill(random);
        state().Options.sounds = true;
        state().Players[1].PieceInPlay = true;
        state().Players[2].PieceInPlay = true;
        state().Players[1].ShieldActive = true;
        state().Players[2].ShieldActive = true;
    }
};

} // namespace

// The doors close over the field, and the fill is made but not drawn. The lose sound plays, and
// only then is the score of 500 ranked, once, before the height LED and the end of the local game.
TEST(PlayerLost, OnePlayerClosesFillsAndThenRanksTheScore)
{
    LostRig rig(GameMode::OnePlayer);
    EngineState& s = rig.state();
    s.Options.doors = true;
    RecordingFieldAnimations& doors = rig.ports.fieldAnimations;
    doors.open[1] = true;
    s.Score = 500;
    setField(s, 1, { "1111.1111111" });
    std::string fieldAtSave;
    std::vector<SoundSlot> soundsAtSave;
    std::string lastCallAtSave;
    // Captures the field, the sounds and the last call at the moment the score is ranked.
    rig.highScores.duringCheck = [&] {
        fieldAtSave = fieldText(s, 1);
        soundsAtSave = rig.log.sounds;
        lastCallAtSave = rig.log.calls.back();
    };

    rig.engine.PlayerLost(1);

    EXPECT_EQ(fieldText(s, 1), kRandomFill);
    EXPECT_EQ(fieldAtSave, kRandomFill) << "the score is ranked after the fill";
    EXPECT_EQ(soundsAtSave, std::vector<SoundSlot>{ SoundSlot::Lose }) << "and after the sound";
    EXPECT_EQ(lastCallAtSave, "sound 5") << "and before the height LED and the game's end";
    EXPECT_EQ(rig.highScores.scores, std::vector<int32_t>{ 500 });
    // The doors close over the field, so the fill is not drawn.
    std::vector<std::string> expected = { "ClearTrails", "GameTimer off", "StopGameMusic" };
    // The closing frames run from width 8 up to 192.
    for (const std::string& frame : doorFrames(1, 8, 8))
        expected.push_back(frame);
    for (const char* call :
        { "ClearTrails", "ResetBlockFrame", "sound 5", "DrawHeightLed 1", "LocalGameEnded" })
        expected.push_back(call);
    EXPECT_EQ(rig.log.calls, expected);
    EXPECT_FALSE(s.GameActive);
    EXPECT_FALSE(s.GameStarted);
    EXPECT_FALSE(s.GamePaused);
    EXPECT_FALSE(s.Players[1].PieceInPlay);
    EXPECT_FALSE(s.Players[1].ShieldActive);
    EXPECT_FALSE(doors.open[1]);
    EXPECT_EQ(doors.calls, (std::vector<std::string>{ "beginDoorClose 1", "doorClosed 1" }));
    EXPECT_FALSE(s.Players[1].GameOverShown);
}

TEST(PlayerLost, TwoPlayersFillTheLoserAndShowTheStripesToTheOther)
{
    for (int loser : { 1, 2 }) {
        SCOPED_TRACE(loser);
        const int survivor = OtherPlayer(loser);
        LostRig rig(GameMode::TwoPlayers);
        EngineState& s = rig.state();
        RecordingFieldAnimations& doors = rig.ports.fieldAnimations;
        // Indexes 1 and 2 are the two players' doors, and both start open.
        doors.open = { false, true, true, false };

        rig.engine.PlayerLost(loser);

        EXPECT_EQ(fieldText(s, loser), kRandomFill);
        EXPECT_EQ(fieldText(s, survivor), kStripes);
        EXPECT_TRUE(s.Players[survivor].GameOverShown);
        EXPECT_FALSE(s.Players[loser].GameOverShown);
        EXPECT_FALSE(s.Players[1].ShieldActive);
        EXPECT_FALSE(s.Players[2].ShieldActive);
        EXPECT_FALSE(doors.open[loser]) << "the door option off: no drawing, the doors count as closed";
        EXPECT_TRUE(doors.open[survivor]);
        EXPECT_TRUE(rig.highScores.scores.empty()) << "no high scores in two-player play";
        EXPECT_FALSE(s.GameStarted);
        const std::string l = std::to_string(loser), o = std::to_string(survivor);
        const std::vector<std::string> expected = { "ClearTrails", "GameTimer off", "StopGameMusic",
            // the loser's random fill, drawn
            "ClearTrails", "ClearFieldPicture " + l, "ResetBlockFrame", "DrawField " + l, "RefreshField " + l,
            "sound 5",
            // the survivor's stripes
            "ClearTrails", "ResetTrailLastDrawTime " + o, "PaintFieldBackground " + o, "ResetBlockFrame",
            "DrawField " + o, "DrawHeightLed " + l, "LocalGameEnded" };
        std::vector<std::string> calls = rig.log.calls;
        std::erase(calls, "ResetSentField"); // field 1 also forgets what internet play sent
        EXPECT_EQ(calls, expected);
    }
}

// Internet play marks the player dead and tells the server, then draws the fill without closing
// doors or stopping the timer. GameStarted is left for the server to end, and no score is ranked.
TEST(PlayerLost, InternetPlayTellsTheServerAndKeepsTheTimer)
{
    LostRig rig(GameMode::Internet);
    EngineState& s = rig.state();
    s.NetPlaying = true;
    rig.ports.fieldAnimations.open[1] = true;

    rig.engine.PlayerLost(1);

    EXPECT_EQ(fieldText(s, 1), kRandomFill);
    EXPECT_EQ(rig.log.calls,
        (std::vector<std::string>{ "ClearTrails", "MarkMyPlayerDead", "sendPlayerLost", "ClearTrails",
            "ClearFieldPicture 1", "ResetBlockFrame", "DrawField 1", "RefreshField 1", "DrawHeightLed 1",
            "sound 5" }));
    EXPECT_FALSE(s.NetPlaying);
    EXPECT_FALSE(s.GameActive);
    EXPECT_TRUE(s.GameStarted) << "the server ends the game";
    EXPECT_FALSE(s.Players[1].ShieldActive);
    EXPECT_TRUE(rig.highScores.scores.empty());
}

// With the door option on, the doors open in 24 frames from width 184 down to 0, and outside
// two-player play each frame is preceded by a 20 ms wait. With the option off nothing is drawn,
// yet the doors still end up open.
TEST(FieldDoors, OpenFrameByFrameWaitingOutsideTwoPlayerPlay)
{
    struct Case {
        const char* name;
        GameMode mode;
        bool doors;
        bool waits;
    };
    const Case cases[] = {
        { "one player waits 20 ms a frame", GameMode::OnePlayer, true, true },
        { "internet play waits too", GameMode::Internet, true, true },
        { "two players do not wait", GameMode::TwoPlayers, true, false },
        { "the door option off draws nothing", GameMode::OnePlayer, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(c.mode);
        rig.state().Options.doors = c.doors;
        bool openWhileOpening = false;
        // The hook runs on each logged call, and at each wait it records whether player 2's door
        // already counts as open.
        rig.log.onCall = [&](const std::string& call) {
            if (call == "Wait 20")
                openWhileOpening = rig.ports.fieldAnimations.open[2];
        };

        rig.engine.FadeInField(2);

        std::vector<std::string> expected;
        if (c.doors) {
            for (const std::string& frame : doorFrames(2, 184, -8)) {
                if (c.waits)
                    expected.push_back("Wait 20");
                expected.push_back(frame);
            }
        }
        EXPECT_EQ(rig.log.calls, expected);
        EXPECT_EQ(openWhileOpening, c.waits) << "the doors count as open from the first frame";
        EXPECT_TRUE(rig.ports.fieldAnimations.open[2]);
        EXPECT_FALSE(rig.ports.fieldAnimations.opening[2]);
        // Opening open doors does nothing.
        rig.log.clear();
        // Opening doors that are already open must log nothing.
        rig.engine.FadeInField(2);
        EXPECT_TRUE(rig.log.calls.empty());
    }
}

// On the third wait the hook closes the doors. The close draws its frames up to the full width of
// 192, and the opening stops without drawing any frame after that.
TEST(FieldDoors, ClosingWhileTheyOpenLeavesThemClosed)
{
    EngineRig rig(GameMode::OnePlayer);
    rig.state().Options.doors = true;
    int waits = 0;
    rig.log.onCall = [&](const std::string& call) {
        if (call == "Wait 20" && ++waits == 3)
            rig.engine.FadeOutField(1);
    };

    rig.engine.FadeInField(1);

    EXPECT_FALSE(rig.ports.fieldAnimations.open[1]);
    EXPECT_FALSE(rig.ports.fieldAnimations.opening[1]);
    EXPECT_EQ(rig.ports.fieldAnimations.calls,
        (std::vector<std::string>{
            "beginDoorOpening 1", "beginDoorClose 1", "doorClosed 1", "doorOpeningStopped 1" }));
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(rig.log.count("DrawDoorFrame 1 192"), 1) << "closed all the way";
    EXPECT_EQ(rig.log.calls.back(), "DrawDoorFrame 1 192");

    rig.log.clear();
    rig.engine.FadeOutField(1);
    EXPECT_TRUE(rig.log.calls.empty()) << "closed doors do not close again";
}

// The blocks across columns 3 to 8 of rows 0 and 1 block the next spawn, so landing the square
// ends the game. The score handed to ranking is 240 plus the drop's 20, the same 260 the score
// label shows.
TEST(PlayerLost, AHardDropThatEndsTheGameRanksTheScoreWithItsPoints)
{
    LostRig rig(GameMode::OnePlayer);
    EngineState& s = rig.state();
    s.Score = 240;
    // The top rows block every spawn, so the landing ends the game.
    FieldRows rows(kFieldRows, "............");
    rows[0] = rows[1] = "...111111...";
    setField(s, 1, rows);
    // Random values for the pieces drawn after the landing.
    rig.random.add({ 0.0, 0.0, 0.0 });
    rig.place(1, PieceType::Square, 1, 0, 20);

    rig.engine.HardDrop(1);

    EXPECT_FALSE(s.GameStarted);
    EXPECT_EQ(rig.log.label(LabelId::Score, 1), 260);
    EXPECT_EQ(rig.highScores.scores, std::vector<int32_t>{ 260 }) << "the score the player sees";
}
