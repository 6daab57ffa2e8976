// The landing: full rows removed, lines, level and score counted, specials collected, lines sent
// to the others, and the next piece brought in; and what happens when the game ends meanwhile.

#include "support/enginefakes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

// A rig whose field 1 holds `rows` (already locked) and whose next piece is the straight one,
// so the spawn after the landing shows as "aaaa" in row 0.
struct ClearRig : EngineRig {
    // Filling both tables with 10 gives every piece and special a weight in either mode's table.
    ClearRig(GameMode mode, const FieldRows& rows)
        : EngineRig(mode)
    {
        setField(state(), 1, rows);
        state().NextPiece[1] = static_cast<int16_t>(PieceType::Lines);
        state().BlockOccurancy.fill(10);
        state().InetBlockOccurancy.fill(10);
        random.add({ 0.0 }); // the next piece
    }
};

// Row 0 after the spawn: the straight piece lying in columns 5 to 8.
const char* const kSpawnedLine = ".....aaaa...";

} // namespace

TEST(LineClear, RemovesFullRowsApartAndCountsAtTheNewLevel)
{
    EngineRig rig;
    rig.state().Options.sounds = true;
    rig.random.add({ 0.5 });
    // Rows 16 to 21 of the field; rows 18 and 20 lack only column 11, while rows 19 and 21 also
    // have gaps elsewhere.
    setField(rig.state(), 1,
        { "3...........", "44..........", "22222222222.", "1.1.1.1.1.1.", "33333333333.", "0.000000000." });
    // Standing in column 11 over rows 18 to 21, the piece fills the last gap of rows 18 and 20
    // only.
    rig.place(1, PieceType::Lines, 2, 11, 18); // upright in column 11, resting on the floor
    rig.state().Players[1].Lines = 11;

    // The piece already rests on the floor, so moving it down locks it and runs the whole landing.
    rig.engine.MovePieceDown(1);

    EXPECT_EQ(fieldText(rig.state(), 1),
        fieldText({ "......b.....", ".....bbb....", "............", "............", "............",
            "............", "............", "............", "............", "............", "............",
            "............", "............", "............", "............", "............", "............",
            "............", "3...........", "44..........", "1.1.1.1.1.10", "0.0000000000" }));
    // 11 + 2 = 13 lines give level 13 - 10 = 3, which also becomes the active level and is the
    // level used in (3 + 1) x 2 x 10.
    EXPECT_EQ(rig.state().Players[1].Lines, 13);
    EXPECT_EQ(rig.state().Players[1].Level, 3);
    EXPECT_EQ(rig.state().ActiveLevel, 3);
    EXPECT_EQ(rig.state().Score, (3 + 1) * 2 * 10) << "lines score at the level they reach";
    EXPECT_EQ(rig.log.sounds, std::vector<SoundSlot>{ SoundSlot::LineClear });
    EXPECT_EQ(rig.log.label(LabelId::Lines, 1), 13);
    EXPECT_EQ(rig.log.label(LabelId::Level, 1), 3);
    EXPECT_EQ(rig.log.label(LabelId::ActiveLevel, 1), 3);
    EXPECT_EQ(rig.log.label(LabelId::ActiveLevel, 2), 3);
    EXPECT_EQ(rig.log.label(LabelId::Score, 1), 80);
    EXPECT_EQ(rig.state().NextPiece[1], 3) << "Int(0.5 x 7)";
    EXPECT_TRUE(rig.state().Players[1].PieceInPlay);
    EXPECT_EQ(rig.state().Players[1].FallingPiece.Type, static_cast<int>(PieceType::TBlock))
        << "the old next piece";
}

TEST(LineClear, FourRowsExplodeFromACopyAfterTheyAreGone)
{
    ClearRig rig(GameMode::OnePlayer,
        { "1...........", "222222222222", "333333333333", "4444A4444444", "555555555555" });
    rig.state().Options = { .sounds = true, .explode = true };
    std::string fieldAtFirstDraw, fieldDuringExplosion;
    // The hook copies the field at the first DrawField and at the explosion's call, so the test
    // can tell what each one saw.
    rig.log.onCall = [&](const std::string& call) {
        if (call == "DrawField 1" && fieldAtFirstDraw.empty())
            fieldAtFirstDraw = fieldText(rig.state(), 1);
        if (call == "AnimateLineExplosion 1")
            fieldDuringExplosion = fieldText(rig.state(), 1);
    };

    rig.engine.LockPieceAndClearLines(1);

    const std::string cleared = fieldText({ "1..........." });
    EXPECT_EQ(fieldAtFirstDraw,
        fieldText({ "1...........", "222222222222", "333333333333", "4444A4444444", "555555555555" }))
        << "the explosion starts over the full rows";
    EXPECT_EQ(fieldDuringExplosion, cleared) << "the rows are removed before the explosion waits";
    ASSERT_EQ(rig.log.explosions.size(), 1u);
    // The explosion gets the four removed rows 18 to 21 with their codes: copy row 2 is field row
    // 20, whose A sits at column 4 with code 6.
    const ClearedRows& rows = rig.log.explosions[0];
    EXPECT_EQ(rows.count, 4);
    EXPECT_EQ(rows.rows, (std::array<int16_t, 4>{ 18, 19, 20, 21 }));
    EXPECT_EQ(rows.colors[2][4], 6) << "the copy keeps the rows' codes";
    EXPECT_EQ(rows.colors[3][11], 5);
    EXPECT_EQ(rig.log.sounds, std::vector<SoundSlot>{ SoundSlot::Quad });
    EXPECT_EQ(rig.state().Players[1].FourLineClears, 1);
    EXPECT_EQ(rig.log.label(LabelId::Quads, 1), 1);
    EXPECT_EQ(rig.state().Score, 80) << "four lines at active level 1";
    // Only row 0, where the next piece spawned, differs from the cleared field.
    std::string expected = cleared;
    expected.replace(0, 12, kSpawnedLine);
    EXPECT_EQ(fieldText(rig.state(), 1), expected);
}

TEST(LineClear, FourRowsWithoutTheExplosionOptionStillSoundTheQuad)
{
    ClearRig rig(GameMode::OnePlayer, { "222222222222", "333333333333", "444444444444", "555555555555" });
    rig.state().Options.sounds = true;
    rig.engine.LockPieceAndClearLines(1);
    EXPECT_TRUE(rig.log.explosions.empty());
    EXPECT_EQ(rig.log.sounds, std::vector<SoundSlot>{ SoundSlot::Quad });
    EXPECT_EQ(rig.state().Players[1].Lines, 4);
}

TEST(LineClear, RowZeroAndAFifthFullRowFollowTheirOwnRules)
{
    // In the third case rows 17 to 21 are all full but only 4 lines count: rows 17, 18, 19 and 21
    // go, and row 20, the 5s, drops to the bottom. In the second case the block in row 0 does not
    // come down to row 1 when row 21 goes.
    struct Case {
        const char* name;
        std::vector<std::string> before; // all 22 rows
        std::vector<std::string> after; // the rows below the spawned piece, 1..21
        int lines;
    };
    std::vector<std::string> empty(kFieldRows, "............");
    // Builds a full 22-row field from a few numbered rows, leaving all the others empty.
    auto with = [&](std::initializer_list<std::pair<int, const char*>> rows) {
        std::vector<std::string> field = empty;
        for (auto [y, text] : rows)
            field[static_cast<size_t>(y)] = text;
        return field;
    };
    const Case cases[] = {
        { "a full top row alone is removed", with({ { 0, "333333333333" }, { 21, "1..........." } }),
            with({ { 21, "1..........." } }), 1 },
        { "a block in row 0 is lost, not moved down",
            with({ { 0, "1..........." }, { 20, "2..........." }, { 21, "444444444444" } }),
            with({ { 21, "2..........." } }), 1 },
        { "a fifth full row takes the fourth's place",
            with({ { 16, "1..........." }, { 17, "222222222222" }, { 18, "333333333333" },
                { 19, "444444444444" }, { 20, "555555555555" }, { 21, "000000000000" } }),
            with({ { 20, "1..........." }, { 21, "555555555555" } }), 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRig rig(GameMode::OnePlayer, {});
        for (int y = 0; y < kFieldRows; ++y)
            for (int x = 0; x < kFieldColumns; ++x) {
                const char ch = c.before[static_cast<size_t>(y)][static_cast<size_t>(x)];
                // A dot becomes an empty cell with code 0, and a digit an occupied cell with that
                // digit as its code.
                rig.state().FieldOccupied[1][x][y] = ch == '.' ? kCellEmpty : kCellOccupied;
                rig.state().FieldColor[1][x][y] = static_cast<int16_t>(ch == '.' ? 0 : ch - '0');
            }
        rig.engine.LockPieceAndClearLines(1);
        // Row 0 holds the spawn, so only rows 1 to 21 come from the case.
        std::string expected = kSpawnedLine;
        for (int y = 1; y < kFieldRows; ++y)
            expected += "\n" + c.after[static_cast<size_t>(y)];
        EXPECT_EQ(fieldText(rig.state(), 1), expected);
        EXPECT_EQ(rig.state().Players[1].Lines, c.lines);
    }
}

TEST(LineClear, ALandingWithoutFullRowsStillCountsAndBringsTheNextPiece)
{
    for (GameMode mode : { GameMode::OnePlayer, GameMode::Internet }) {
        SCOPED_TRACE(static_cast<int>(mode));
        ClearRig rig(mode, { "12.........." });
        rig.state().Rules.specials = true;
        rig.engine.LockPieceAndClearLines(1);
        // Even with no full row the lines label is written, as 0.
        EXPECT_EQ(rig.log.label(LabelId::Lines, 1), 0);
        EXPECT_EQ(rig.state().Players[1].FallingPiece.Type, static_cast<int>(PieceType::Lines));
        EXPECT_EQ(rig.log.count("DrawNextPiece 1"), 1);
        EXPECT_EQ(rig.log.count("BotPieceUpdate 1"), 1);
        // Alone, the score label is written and nothing goes out; in internet play the level is
        // checked and the field sent once, while the score label is left alone.
        if (mode == GameMode::OnePlayer) {
            EXPECT_EQ(rig.log.label(LabelId::Score, 1), 0);
            EXPECT_EQ(rig.log.count("SendFieldUpdate"), 0);
        } else {
            EXPECT_EQ(rig.log.count("CheckLevelUp"), 1);
            EXPECT_EQ(rig.log.count("SendFieldUpdate"), 1);
            EXPECT_EQ(rig.log.label(LabelId::Score, 1), std::nullopt);
        }
        // The field is handed to the drawing library and drawn after the spawn.
        EXPECT_EQ(std::vector<std::string>(rig.log.calls.end() - 3, rig.log.calls.end()),
            (std::vector<std::string>{ "DrawField 1", "UpdateFieldBlocks 1", "DrawField 1" }));
    }
}

TEST(LineClear, CollectsSpecialsRowByRowUpToTheInventorySize)
{
    struct Case {
        const char* name;
        bool linespecial;
        int16_t maxspecials;
        std::vector<int16_t> before;
        std::vector<int16_t> after;
        GameMode mode = GameMode::TwoPlayers;
    };
    const Case cases[] = {
        { "once each", false, 10, {}, { 13, 6, 20 } },
        { "once per cleared line", true, 10, {}, { 13, 13, 6, 6, 20, 20 } },
        { "until the inventory is full", true, 3, {}, { 13, 13, 6 } },
        { "after what was there", false, 4, { 7, 8 }, { 7, 8, 13, 6 } },
        { "inventory size 0", false, 0, {}, {} },
        { "negative inventory size", true, -2, {}, {} },
        { "inventory already above the size", false, 2, { 7, 8, 9 }, { 7, 8, 9 } },
        { "never in a one-player game", false, 10, {}, {}, GameMode::OnePlayer },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only rows 20 and 21 are full; read from the upper row down and left to right they give H
        // (13), A (6), then O (20). With linespecial each appears twice in a row, once per cleared
        // line, and maxspecials caps the whole inventory, old entries included.
        ClearRig rig(c.mode, { "5.5.5.5.5.5.", "55H5555A5555", "O55555555555" });
        rig.state().Rules.specials = true;
        rig.state().Rules.linespecial = c.linespecial;
        rig.state().Rules.maxspecials = c.maxspecials;
        rig.state().Players[1].lstSpecials = c.before;
        rig.engine.LockPieceAndClearLines(1);
        EXPECT_EQ(rig.state().Players[1].lstSpecials, c.after);
        // Each special added brings one call of each specials-window update, so both counts must
        // match the growth of the inventory.
        const int added = static_cast<int>(c.after.size() - c.before.size());
        EXPECT_EQ(rig.log.count("UpdateSpecialsWindow 1"), added);
        EXPECT_EQ(rig.log.count("DrawSpecialWindow 1"), added);
        if (added > 0) {
            // The Spec label shows what is at hand, the last special collected.
            EXPECT_EQ(rig.log.label(LabelId::Spec, 1), rig.engine.SpecialAtHand(1));
        }
    }
}

TEST(LineClear, CountsSpecialsGainedInInternetPlay)
{
    ClearRig rig(GameMode::Internet, { "55H5555A5555" });
    rig.state().Rules = { .specials = true, .maxspecials = 10 };
    rig.engine.LockPieceAndClearLines(1);
    // Both specials count toward SpecialsGained, and the A at column 7 comes after the H, so Add
    // Line is at hand.
    EXPECT_EQ(rig.state().SpecialsGained, 2);
    EXPECT_EQ(rig.log.label(LabelId::Spec, 1), kFirstSpecialCode + int(SpecialType::AddLine));
}

TEST(LineClear, ClassicRuleSendsLinesToTheOtherLocalPlayer)
{
    // Under classic, 2, 3 and 4 rows send 1, 2 and 4 lines to the other player and 1 row sends
    // none; nothing is sent with classic off or in a one-player game.
    struct Case {
        GameMode mode;
        bool classic;
        int rows;
        int linesSent;
    };
    const Case cases[] = {
        { GameMode::TwoPlayers, true, 1, 0 },
        { GameMode::TwoPlayers, true, 2, 1 },
        { GameMode::TwoPlayers, true, 3, 2 },
        { GameMode::TwoPlayers, true, 4, 4 },
        { GameMode::TwoPlayers, false, 4, 0 },
        { GameMode::OnePlayer, true, 4, 0 },
    };
    for (const Case& c : cases) {
        for (int p : { 1, 2 }) {
            SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " classic "
                                              << c.classic << " rows " << c.rows << " player " << p);
            // A one-player game has no player 2 to test.
            if (p == 2 && c.mode == GameMode::OnePlayer)
                continue;
            EngineRig rig(c.mode);
            rig.state().Rules.classic = c.classic;
            rig.state().BlockOccurancy.fill(10);
            rig.random.add({ 0.0 });
            // Fills the bottom rows completely, so exactly c.rows lines are cleared.
            for (int y = kFieldRows - c.rows; y < kFieldRows; ++y)
                for (int x = 0; x < kFieldColumns; ++x)
                    rig.state().FieldOccupied[p][x][y] = kCellOccupied;
            rig.engine.LockPieceAndClearLines(p);
            EXPECT_EQ(rig.effects.calls,
                std::vector<std::string>(
                    static_cast<size_t>(c.linesSent), "AddLine " + std::to_string(OtherPlayer(p))));
            // The landing still spawns the next piece after sending.
            EXPECT_TRUE(rig.state().Players[p].PieceInPlay);
        }
    }
}

TEST(LineClear, InternetPlayAddsTheClassicLinesToAll)
{
    struct Case {
        int rows;
        std::vector<std::string> sent; // the network port's calls that add lines to all
        int32_t linesAddedToAll;
    };
    const Case cases[] = {
        { 1, {}, 0 },
        { 2, { "addLinesToAll 1" }, 1 },
        { 3, { "addLinesToAll 2" }, 2 },
        { 4, { "addLinesToAll 4" }, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EngineRig rig(GameMode::Internet);
        rig.state().Rules.classic = true;
        rig.state().InetBlockOccurancy.fill(10);
        rig.random.add({ 0.0 });
        for (int y = kFieldRows - c.rows; y < kFieldRows; ++y)
            for (int x = 0; x < kFieldColumns; ++x)
                rig.state().FieldOccupied[1][x][y] = kCellOccupied;
        rig.engine.LockPieceAndClearLines(1);
        std::vector<std::string> sent;
        std::ranges::copy_if(rig.log.calls, std::back_inserter(sent),
            [](const std::string& call) { return call.starts_with("addLinesToAll"); });
        EXPECT_EQ(sent, c.sent);
        // LinesAddedToAll takes the same 0, 1, 2 or 4 as the call, and LevelLineCount counts every
        // cleared row, a single row included.
        EXPECT_EQ(rig.state().LinesAddedToAll, c.linesAddedToAll);
        EXPECT_EQ(rig.state().LevelLineCount, c.rows);
        EXPECT_EQ(rig.log.count("SendFieldUpdate"), 1);
        EXPECT_TRUE(rig.effects.calls.empty()) << "no local Add Line in internet play";
    }
}

TEST(LineClear, StopsWhenItsGameEndsWhileItWaits)
{
    // The rows are gone before anything waits; after a wait the step goes on only while its game
    // runs, and a paused game still gets its next piece.
    struct Case {
        const char* name;
        GameMode mode;
        std::function<void(GameEngine&)> duringExplosion;
        std::function<void(GameEngine&)> duringAddLine;
        bool finishes;
        int addLines;
    };
    const Case cases[] = {
        { "stopped during the explosion", GameMode::OnePlayer, [](GameEngine& e) { e.stopGame(); }, nullptr,
            false, 0 },
        { "lost and restarted during the explosion", GameMode::OnePlayer,
            [](GameEngine& e) {
                e.PlayerLost(1);
                writableState(e).GameActive = true;
            },
            nullptr, false, 0 },
        { "paused during the explosion", GameMode::OnePlayer,
            [](GameEngine& e) {
                writableState(e).GameActive = false;
                writableState(e).GamePaused = true;
            },
            nullptr, true, 0 },
        { "other player lost during Add Line", GameMode::TwoPlayers, nullptr,
            [](GameEngine& e) { e.PlayerLost(2); }, false, 1 },
        { "nothing happened", GameMode::TwoPlayers, nullptr, nullptr, true, 4 },
    };
    // Classic with four full rows sends four Add Lines, and a finished one-player landing scores
    // 80 on top of the starting 7. Losing and then setting GameActive back is still expected to
    // stop the step, while a pause, which clears GameActive, lets it finish.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRig rig(c.mode, { "222222222222", "333333333333", "444444444444", "555555555555" });
        rig.state().Options.explode = true;
        rig.state().Rules.classic = true;
        rig.state().Score = 7;
        // A lost game fills a field at random; the field is looked at as the step waits.
        rig.random.values.insert(rig.random.values.end(), kFieldCells, 0.0);
        std::string atWait;
        if (c.duringExplosion)
            rig.log.onCall = [&](const std::string& call) {
                if (call == "AnimateLineExplosion 1") {
                    atWait = fieldText(rig.state(), 1);
                    c.duringExplosion(rig.engine);
                }
            };
        if (c.duringAddLine)
            rig.effects.duringAddLine = [&](int) {
                atWait = fieldText(rig.state(), 1);
                c.duringAddLine(rig.engine);
            };

        rig.engine.LockPieceAndClearLines(1);

        // Text from character 13 on skips row 0: while the step waited, everything below the top
        // row should already match an empty field.
        if (!c.finishes)
            EXPECT_EQ(atWait.substr(13), fieldText({}).substr(13)) << "the rows are removed before the wait";
        else
            EXPECT_EQ(fieldText(rig.state(), 1).substr(13), fieldText({}).substr(13))
                << "the rows are removed";
        EXPECT_EQ(rig.state().Players[1].PieceInPlay, c.finishes);
        // Lines are counted before the Add Lines, so a loss during them leaves 4, while a stop
        // during the explosion leaves 0.
        EXPECT_EQ(rig.state().Players[1].Lines, c.finishes || c.duringAddLine ? 4 : 0);
        EXPECT_EQ(rig.log.count("DrawNextPiece 1"), c.finishes ? 1 : 0);
        // Only one Add Line goes out when the other player loses during the first.
        EXPECT_EQ(static_cast<int>(rig.effects.calls.size()), c.addLines);
        if (c.mode == GameMode::OnePlayer) {
            EXPECT_EQ(rig.state().Score, c.finishes ? 7 + 80 : 7);
        }
    }
}

TEST(LineClear, ChangesMadeDuringTheExplosionStay)
{
    // An Add Line arriving while the explosion shows pushes a garbage row under the field; the
    // landing must not remove it in place of a cleared row.
    ClearRig rig(GameMode::OnePlayer,
        { "1...........", "222222222222", "333333333333", "444444444444", "555555555555" });
    rig.state().Options.explode = true;
    // Every column moves up one row, and row 21 gets code 4 throughout, occupied everywhere except
    // column 3.
    rig.log.onCall = [&](const std::string& call) {
        if (call != "AnimateLineExplosion 1")
            return;
        EngineState& s = rig.state();
        for (int x = 0; x < kFieldColumns; ++x) {
            for (int y = 0; y < kFieldRows - 1; ++y) {
                s.FieldOccupied[1][x][y] = s.FieldOccupied[1][x][y + 1];
                s.FieldColor[1][x][y] = s.FieldColor[1][x][y + 1];
            }
            s.FieldOccupied[1][x][21] = x == 3 ? kCellEmpty : kCellOccupied;
            s.FieldColor[1][x][21] = 4;
        }
    };
    rig.engine.LockPieceAndClearLines(1);
    // The four full rows were gone before the hook ran, so the 1 row it pushed up to row 20 and
    // the new row under it both stay.
    std::string expected = fieldText({ "1...........", "444.44444444" });
    expected.replace(0, 12, kSpawnedLine);
    EXPECT_EQ(fieldText(rig.state(), 1), expected);
}
