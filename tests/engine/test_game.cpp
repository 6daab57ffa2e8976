// Starting a local game, and a whole one-player game played by a fixed seed and a simple
// player, whose end must not change unless the rules do.

#include "support/enginefakes.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

TEST(StartLocalGame, SetsUpEachPlayerAndSpawnsTheFirstDraw)
{
    EngineRig rig(GameMode::TwoPlayers);
    EngineState& s = rig.state();
    s.GameActive = false;
    // A start level of 150 is out of range and must be brought down to 100.
    s.Rules = { .startlevel = 150, .maxspecials = 5 };
    s.BlockOccurancy.fill(10);
    // These are leftovers of an earlier game that the start must clear: player 2's specials, lines
    // and piece, and player 1's hard drop.
    s.Players[2].lstSpecials = { 6, 7 };
    s.Players[2].Lines = 40;
    s.Players[2].PieceInPlay = true; // left over from an earlier game
    s.Players[1].HardDropping = true;
    setField(s, 2, { "111111111111" });
    const uint32_t generation = s.GameGeneration;
    // Per player: the piece to play, then the next piece (weights 10 each: Int(r x 70) / 10).
    rig.random.add({ 0.0, 0.5, 0.9, 0.2 });

    rig.engine.startGame(123456);

    EXPECT_TRUE(s.GameActive);
    EXPECT_TRUE(s.GameStarted);
    EXPECT_NE(s.GameGeneration, generation);
    EXPECT_EQ(s.PlayTimeStart, 123456);
    EXPECT_EQ(s.ActiveLevel, 100) << "the start level is brought into 0..100";
    EXPECT_FALSE(s.Players[1].HardDropping);
    for (int p : { 1, 2 }) {
        SCOPED_TRACE(p);
        EXPECT_EQ(s.Players[p].Level, 100);
        // Together with 16.0 / 940 at level 7 below, both values fit 16 / (1010 − 10 × level).
        // Here that is 1010 − 1000 = 10.
        EXPECT_DOUBLE_EQ(s.Players[p].FallSpeed, 16.0 / 10);
        EXPECT_EQ(s.Players[p].Lines, 0);
        EXPECT_TRUE(s.Players[p].lstSpecials.empty());
        EXPECT_TRUE(s.Players[p].PieceInPlay);
        EXPECT_EQ(rig.log.label(LabelId::Spec, p), kNoSpecialAtHand);
        EXPECT_EQ(rig.log.label(LabelId::Level, p), 100);
        EXPECT_EQ(rig.log.label(LabelId::Lines, p), 0);
        EXPECT_EQ(rig.log.label(LabelId::Quads, p), 0);
    }
    // From the draws: Int(0.0 × 70) / 10 = 0 and Int(0.5 × 70) / 10 = 3 for player 1, then Int(0.9
    // × 70) / 10 = 6 and Int(0.2 × 70) / 10 = 1 for player 2.
    EXPECT_EQ(s.Players[1].FallingPiece.Type, 0);
    EXPECT_EQ(s.NextPiece[1], 3);
    EXPECT_EQ(s.Players[2].FallingPiece.Type, 6);
    EXPECT_EQ(s.NextPiece[2], 1);
    EXPECT_EQ(fieldText(s, 2).substr(21 * 13), "............") << "the field was emptied";
    EXPECT_EQ(rig.log.label(LabelId::Score, 1), 0);
}

TEST(StartLocalGame, PlaysAloneFromLevelOne)
{
    EngineRig rig;
    // One-player play ignores the start level of 40 and begins at level 1. The first draw, 0.99,
    // gives type 6.
    rig.state().Rules.startlevel = 40;
    rig.state().Players[2].PieceInPlay = true;
    rig.random.add({ 0.99, 0.0 });
    rig.engine.startGame(0);
    EXPECT_EQ(rig.state().Players[1].Level, 1);
    EXPECT_EQ(rig.state().ActiveLevel, 1);
    EXPECT_FALSE(rig.state().Players[2].PieceInPlay) << "player 2 of an earlier game is gone";
    EXPECT_EQ(rig.state().Players[1].FallingPiece.Type, 6);
    EXPECT_EQ(rig.log.count("DrawField 2"), 0);
}

TEST(StartGame, InternetPlayStartsPlayerOneAloneByTheServersRules)
{
    struct Case {
        const char* name;
        bool playsHere;
        bool samelevel;
    };
    const Case cases[] = {
        { "playing, own levels", true, false },
        { "playing, common level", true, true },
        { "watching", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(GameMode::Internet);
        EngineState& s = rig.state();
        s.GameActive = false;
        s.GamePaused = true; // the server paused the game before

        s.Score = 700;
        s.SpecialLineCount = 3;
        s.SpecialsGained = 4;
        s.LinesAddedToAll = 5;
        // Internet rules set the start level 7 as given. samelevel decides only whether the common
        // level label shows it.
        s.Rules = { .samelevel = c.samelevel, .startlevel = 7 };
        s.InetBlockOccurancy.fill(10);
        s.Players[2].Level = 9;
        s.Players[1].lstSpecials = { 6 };
        setField(s, 1, { "111111111111" });
        const uint32_t generation = s.GameGeneration;
        // With equal weights of 10 these draws give player 1 the piece 0 and the next piece 3.
        rig.random.add({ 0.0, 0.5 });

        rig.engine.startGame(5000, c.playsHere);

        EXPECT_NE(s.GameGeneration, generation);
        EXPECT_TRUE(s.GameStarted);
        EXPECT_EQ(s.GameActive, c.playsHere);
        EXPECT_EQ(s.NetPlaying, c.playsHere);
        EXPECT_EQ(s.PlayTimeStart, 5000);
        EXPECT_EQ(s.SpecialsGained + s.LinesAddedToAll, 0) << "the statistics start again";
        EXPECT_FALSE(s.GamePaused) << "the pause of the game before does not carry over";
        EXPECT_TRUE(s.Score == 700 && s.SpecialLineCount == 3) << "what belongs to local games is left alone";
        EXPECT_EQ(s.Players[1].Level, 7);
        EXPECT_EQ(s.ActiveLevel, 7);
        EXPECT_DOUBLE_EQ(s.Players[1].FallSpeed, 16.0 / 940)
            << "the smooth fall goes at the start level's pace";
        EXPECT_EQ(rig.log.label(LabelId::Level, 1), 7);
        EXPECT_EQ(rig.log.label(LabelId::ActiveLevel, 1), c.samelevel ? 7 : 0);
        EXPECT_TRUE(s.Players[1].lstSpecials.empty());
        EXPECT_EQ(fieldText(s, 1).substr(21 * 13), "............") << "the field was emptied";
        EXPECT_EQ(s.Players[1].PieceInPlay, c.playsHere);
        // The next piece is shown only when this client plays.
        EXPECT_EQ(rig.log.count("DrawNextPiece 1"), c.playsHere ? 1 : 0);
        if (c.playsHere) {
            EXPECT_EQ(s.Players[1].FallingPiece.Type, 0);
            EXPECT_EQ(s.Players[1].FallingPiece.Column, kSpawnColumn);
            EXPECT_EQ(s.NextPiece[1], 3);
        }
        EXPECT_EQ(s.Players[2].Level, 9) << "there is no player 2";
        EXPECT_EQ(rig.log.count("ClearHeightLed 1"), 0);
        EXPECT_EQ(rig.log.label(LabelId::Score, 1), std::nullopt) << "the score label is left alone";
    }
}

TEST(StartGame, TheFirstPieceIsDrawnWithoutTheTimedEffectsOfTheGameBefore)
{
    // Both a local start and an internet start are checked. InetBlockOccurancy is filled for the
    // internet one.
    for (GameMode mode : { GameMode::OnePlayer, GameMode::Internet }) {
        SCOPED_TRACE(int(mode));
        EngineRig rig(mode);
        EngineState& s = rig.state();
        s.InetBlockOccurancy.fill(10);
        s.Players[1].ShieldActive = true; // a stopped game ended with the shield up
        s.Players[1].ShieldStart = s.Players[1].TremorStart = s.Players[1].FlashStart = 42;
        std::vector<bool> shieldAtDraw;
        // This records the shield flag at each draw of player 1's field. Exactly one draw is
        // expected, with the shield already down.
        rig.log.onCall = [&](const std::string& call) {
            if (call == "DrawField 1")
                shieldAtDraw.push_back(s.Players[1].ShieldActive);
        };
        rig.random.add({ 0.0, 0.0 });
        rig.engine.startGame(1000);
        EXPECT_EQ(shieldAtDraw, std::vector<bool>{ false });
        // All three start times are zeroed, so their sum is 0.
        EXPECT_EQ(s.Players[1].ShieldStart + s.Players[1].TremorStart + s.Players[1].FlashStart, 0);
    }
}

TEST(StartGame, LocalStartsClearTheHeightLedsFirst)
{
    EngineRig rig(GameMode::TwoPlayers);
    rig.state().BlockOccurancy.fill(10);
    rig.random.add({ 0.0, 0.0, 0.0, 0.0 });
    rig.engine.startGame(0);
    // This keeps the slice below from reading past the end of the log.
    ASSERT_GE(rig.log.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(rig.log.calls.begin(), rig.log.calls.begin() + 2),
        (std::vector<std::string>{ "ClearHeightLed 1", "ClearHeightLed 2" }));
}

TEST(StartGame, WatchingARunningGameKeepsTheFieldAndDoesNotPlay)
{
    EngineRig rig(GameMode::Internet);
    EngineState& s = rig.state();
    // These rules and the level of 12 must not carry over into watching, which sets level 0
    // instead of the start level 30 or the level before.
    s.Rules = { .samelevel = true, .startlevel = 30 };
    s.ActiveLevel = 12;
    s.Players[1].Level = 12;
    s.Players[1].Lines = 8;
    setField(s, 1, { "111111111111" });
    const std::string field = fieldText(s, 1);
    const uint32_t generation = s.GameGeneration;

    rig.engine.watchRunningGame(2500);

    EXPECT_TRUE(s.GameStarted);
    EXPECT_FALSE(s.GameActive);
    EXPECT_FALSE(s.NetPlaying);
    // Unlike startGame, watching keeps the game generation.
    EXPECT_EQ(s.GameGeneration, generation);
    EXPECT_EQ(s.PlayTimeStart, 2500);
    EXPECT_EQ(s.Players[1].Level, 0);
    EXPECT_EQ(s.ActiveLevel, 0);
    EXPECT_EQ(s.Players[1].Lines, 0);
    EXPECT_EQ(rig.log.label(LabelId::ActiveLevel, 1), 0);
    EXPECT_EQ(fieldText(s, 1), field) << "the field shows what the server sends";
    EXPECT_EQ(rig.log.count("DrawNextPiece 1"), 0);
}

TEST(GameFlow, RequestsStopsAndPausesSetOnlyTheirFlags)
{
    struct Case {
        const char* name;
        std::function<void(GameEngine&)> operation;
        bool active, started, paused, netPlaying, newGeneration;
        int64_t playTimeTotal, playTimeStart;
    };
    // Before each: a running network game since 1000 that has 300 ms behind it, with this
    // client's pause request out.
    const Case cases[] = {
        { "stop", [](GameEngine& e) { e.stopGame(); }, false, false, false, false, true, 300, 1000 },
        { "stop playing", [](GameEngine& e) { e.stopPlaying(); }, false, true, true, false, false, 300,
            1000 },
        { "abandon", [](GameEngine& e) { e.abandonGame(); }, false, true, true, false, true, 300, 1000 },
        { "pause at 4000", [](GameEngine& e) { e.pausePlay(4000); }, false, true, true, true, false, 3300,
            1000 },
        // A resume restarts only a time that stands still: the time of a running game goes on.
        { "resume at 4000", [](GameEngine& e) { e.resumePlay(4000); }, true, true, true, true, false, 300,
            1000 },
        { "pause at 2000, resume at 4000",
            [](GameEngine& e) {
                // Pausing at 2000 adds 2000 − 1000 = 1000 to the 300 already played, giving 1300.
                // Resuming at 4000 restarts the time from there.
                e.pausePlay(2000);
                e.resumePlay(4000);
            },
            true, true, true, true, false, 1300, 4000 },
        { "pause twice",
            [](GameEngine& e) {
                e.pausePlay(2000);
                // A second pause while the time stands still adds nothing, so the total stays 1300
                // and the start stays 1000.
                e.pausePlay(4000);
            },
            false, true, true, true, false, 1300, 1000 },
        { "request a stop", [](GameEngine& e) { e.requestStop(); }, true, false, false, true, false, 300,
            1000 },
        { "no game started", [](GameEngine& e) { e.clearGameStarted(); }, true, false, true, true, false, 300,
            1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(GameMode::Internet);
        EngineState& s = rig.state();
        s.NetPlaying = true;
        s.GamePaused = true;
        s.PlayTimeStart = 1000;
        s.PlayTimeTotal = 300;
        const uint32_t generation = s.GameGeneration;
        // Each case starts from a fresh rig. GamePaused, this client's pause request, is cleared
        // here only by stopGame and requestStop.
        c.operation(rig.engine);
        EXPECT_EQ(s.GameActive, c.active);
        EXPECT_EQ(s.GameStarted, c.started);
        EXPECT_EQ(s.GamePaused, c.paused);
        EXPECT_EQ(s.NetPlaying, c.netPlaying);
        EXPECT_EQ(s.GameGeneration != generation, c.newGeneration);
        EXPECT_EQ(s.PlayTimeTotal, c.playTimeTotal);
        EXPECT_EQ(s.PlayTimeStart, c.playTimeStart);
        // None of these calls reaches a port.
        EXPECT_TRUE(rig.log.calls.empty());
    }

    EngineRig rig;
    rig.state().GameStarted = false;
    rig.state().GamePaused = true;
    rig.state().SpecialLineCount = 9;
    // requestStart marks the game started, drops a pending pause and resets the special line
    // count.
    rig.engine.requestStart();
    EXPECT_TRUE(rig.state().GameStarted);
    EXPECT_FALSE(rig.state().GamePaused);
    EXPECT_EQ(rig.state().SpecialLineCount, 0);
}

namespace {

// A simple player: for every piece it tries each turn and column on a copy of the game and
// takes the one that leaves the lowest, flattest field with the fewest holes.
class GreedyPlayer {
public:
    // A move is the number of RotatePiece calls and the column the piece is shifted to.
    struct Move {
        int turns = 0;
        int column = 0;
    };

    static void play(GameEngine& engine, Move move)
    {
        engine.MovePieceDown(1);
        for (int i = 0; i < move.turns; ++i)
            engine.RotatePiece(1, 1);
        // Each shift loop stops after kFieldColumns steps, so a piece blocked short of its column
        // cannot loop forever; it is dropped where it stands.
        for (int guard = 0;
             guard < kFieldColumns && engine.state().Players[1].FallingPiece.Column > move.column; ++guard)
            engine.MovePieceLeft(1);
        for (int guard = 0;
             guard < kFieldColumns && engine.state().Players[1].FallingPiece.Column < move.column; ++guard)
            engine.MovePieceRight(1);
        engine.HardDrop(1);
    }

    // It tries 4 turn counts × 13 columns (−1 to 11) and keeps the first best. Because only a
    // strictly higher value replaces it, ties go to fewer turns, then to the leftmost column.
    Move choose(const EngineState& live)
    {
        Move best;
        long bestValue = LONG_MIN;
        for (int turns = 0; turns < 4; ++turns) {
            for (int column = -1; column < kFieldColumns; ++column) {
                // Each trial runs on its own engine, with a fixed-seed random source and a copy of
                // the live state, so trying a move never changes the real game.
                StandardRandom random(1);
                GameEngine trial(random, m_clock);
                writableState(trial) = live;
                play(trial, { turns, column });
                // Lines cleared are counted against the live game's total before the move.
                const long value = valueOf(trial.state(), live.Players[1].Lines);
                if (value > bestValue) {
                    bestValue = value;
                    best = { turns, column };
                }
            }
        }
        return best;
    }

private:
    static long valueOf(const EngineState& s, int linesBefore)
    {
        // A lost game scores one above LONG_MIN, so a losing move still beats the starting
        // bestValue and choose returns one of the tried moves.
        if (!s.GameActive)
            return LONG_MIN + 1;
        long height = 0, holes = 0, bumps = 0;
        int previous = -1;
        for (int x = 0; x < kFieldColumns; ++x) {
            int top = kFieldRows;
            // Scanning upward, top ends on the highest locked block and falling-piece cells are
            // left out. A column with no block keeps kFieldRows and so has height 0.
            for (int y = kFieldRows - 1; y >= 0; --y)
                if (s.FieldOccupied[1][x][y] == kCellOccupied && s.FieldColor[1][x][y] < kFallingCodeOffset)
                    top = y;
            // Every cell below the column's top that is not occupied counts as a hole.
            for (int y = top + 1; y < kFieldRows; ++y)
                holes += s.FieldOccupied[1][x][y] != kCellOccupied;
            const int columnHeight = kFieldRows - top;
            height += columnHeight;
            if (previous >= 0)
                bumps += std::abs(columnHeight - previous);
            previous = columnHeight;
        }
        // It keeps the rightmost column free for straight pieces, to clear four rows at once.
        const long lines = s.Players[1].Lines - linesBefore;
        // After the loop, previous is the height of column 11. For example, one line, total height
        // 20, 2 holes, bumps of 6 and an empty last column give 10 − 100 − 60 − 18 − 0 = −168.
        return (lines == 4 ? 400 : 10 * lines) - 5 * height - 30 * holes - 3 * bumps - 4 * previous;
    }

    // This is the one clock that every trial engine shares.
    FakeClock m_clock;
};

} // namespace

TEST(WholeGame, OnePlayerGameEndsWhereItAlwaysHas)
{
    EngineLog log;
    RecordingPorts ports(log);
    // A real random source with a fixed seed makes the piece draws the same in every run.
    StandardRandom random(20261210);
    FakeClock clock(0);
    GameEngine engine(random, clock);
    ports.wire(engine);
    EngineState& s = writableState(engine);
    s.GameMode = GameMode::OnePlayer;
    s.Options = { .sounds = true, .explode = true, .dropTrail = true };
    engine.startGame(clock.nowMs());
    // The field as the game ends, before the lost game fills it.
    std::string finalField;
    log.onCall = [&](const std::string& call) {
        if (call == "GameTimer off")
            finalField = fieldText(s, 1);
    };

    GreedyPlayer player;
    int pieces = 0;
    // The game runs until it ends or 400 pieces have been placed.
    while (s.GameActive && pieces < 400) {
        GreedyPlayer::play(engine, player.choose(s));
        ++pieces;
        // The tick lets the new piece fall a row.
        clock.advance(1011);
        engine.gravityStep(1, clock.nowMs());
    }

    // Recorded from this very game; a change in any rule the game touches (shapes, turns,
    // moves, line removal, levels, score, piece draws) moves it.
    EXPECT_EQ(finalField,
        fieldText({ ".....222....", ".......2....", ".......1....", "......111...", "55....2.1...",
            "55..2.2111..", "55..222333..", "55.2255344..", "33.2255441..", "33.2222211..", "33.2222221..",
            "33.22222.4..", "55.22212244.", "55.12211224.", "55.11214422.", "55.12244222.", "5524552211.0",
            "5524422441.0", "222.44133222", "2222221224.0", ".222211222.0", "2.4444311103" }));
    // 262 is below the cap of 400, so the loop stopped because the game ended.
    EXPECT_EQ(pieces, 262);
    EXPECT_FALSE(s.GameActive) << "the game ended by a blocked spawn";
    EXPECT_EQ(s.Score, 26410);
    EXPECT_EQ(s.Players[1].Lines, 73);
    EXPECT_EQ(s.Players[1].Level, 63);
    EXPECT_EQ(s.ActiveLevel, 63);
    EXPECT_EQ(s.Players[1].FourLineClears, 1);
    EXPECT_EQ(log.explosions.size(), 1u);
    EXPECT_EQ(log.label(LabelId::Score, 1), 26410);
    EXPECT_EQ(log.label(LabelId::Lines, 1), 73);
}
