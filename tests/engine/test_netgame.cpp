// What internet play changes in the local game: the common level, the level steps of the lines
// counted, the cells written from the wire, the swapped field, and the special sent away.

#include "specialsrig.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

// Every cell of a field in fixture form as writes, column by column as the wire gives them.
std::vector<CellWrite> wholeField(const std::vector<std::string>& rows)
{
    // The scratch rig is used only to turn fixture rows into a field that can be read back cell by
    // cell.
    EngineRig scratch;
    setField(scratch.state(), 1, rowsOf(rows));
    std::vector<CellWrite> cells;
    for (int x = 0; x < kFieldColumns; ++x) {
        for (int y = 0; y < kFieldRows; ++y) {
            const EngineState& s = scratch.state();
            const bool occupied = s.FieldOccupied[1][size_t(x)][size_t(y)] != kCellEmpty;
            // Empty cells go out as writes without a colour, so applying the whole list also
            // clears every cell it does not fill.
            cells.push_back({ x, y,
                occupied ? std::optional<int16_t>(s.FieldColor[1][size_t(x)][size_t(y)]) : std::nullopt });
        }
    }
    return cells;
}

} // namespace

// A received level below the active one is ignored: no label is set and the fall speed is kept. An
// equal or higher level is taken, capped at 100, and sets the fall speed to 16 / ((101 - level) *
// 10). Level 40 gives 16 / 610, and level 100 gives 16 / 10 = 1.6.
TEST(InternetLevels, CommonLevelNeverGoesDownAndStaysInRange)
{
    struct Case {
        int active, received;
        int activeAfter;
        std::optional<int64_t> label; // none when left alone
    };
    const Case cases[] = {
        { 10, 9, 10, std::nullopt },
        { 10, 10, 10, 10 },
        { 10, 40, 40, 40 },
        { 10, 150, 100, 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        EngineRig rig(GameMode::Internet);
        EngineState& s = rig.state();
        s.ActiveLevel = c.active;
        s.Players[1].FallSpeed = 0.5;
        rig.engine.setCommonLevel(c.received);
        EXPECT_EQ(s.ActiveLevel, c.activeAfter);
        if (c.label) {
            EXPECT_DOUBLE_EQ(s.Players[1].FallSpeed, 16.0 / ((101 - c.activeAfter) * 10));
            EXPECT_EQ(rig.log.label(LabelId::ActiveLevel, 1), c.label);
        } else {
            EXPECT_DOUBLE_EQ(s.Players[1].FallSpeed, 0.5);
            EXPECT_TRUE(rig.log.labels.empty());
        }
        EXPECT_TRUE(rig.log.labels.count({ LabelId::ActiveLevel, 2 }) == 0) << "only player 1 plays here";
    }
}

// The counted lines are split into steps of linelevel lines. Each step adds raiselevel to the
// level, and the remainder stays counted: 11 lines at 5 per step are 2 steps, so level 3 becomes 3
// + 2 * 2 = 7 and one line is kept. With linelevel 1, 3 lines add 3 * 40 = 120 to 50, which is
// capped at 100. A rule of 0 or less takes no steps.
TEST(InternetLevels, EveryLineLevelLinesRaiseTheLevel)
{
    struct Case {
        const char* name;
        int linelevel, raiselevel, counted, level;
        int levelAfter, countedAfter;
    };
    const Case cases[] = {
        { "below one step", 5, 2, 4, 3, 3, 4 },
        { "two steps, the rest kept", 5, 2, 11, 3, 7, 1 },
        { "capped at 100", 1, 40, 3, 50, 100, 0 },
        { "no steps with a rule of 0", 0, 2, 30, 3, 3, 30 },
        { "no steps with a negative rule", -4, 2, 30, 3, 3, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(GameMode::Internet);
        EngineState& s = rig.state();
        s.Rules.linelevel = int16_t(c.linelevel);
        s.Rules.raiselevel = int16_t(c.raiselevel);
        s.LevelLineCount = c.counted;
        s.Players[1].Level = c.level;
        rig.engine.stepNetworkLevel();
        EXPECT_EQ(s.Players[1].Level, c.levelAfter);
        EXPECT_EQ(s.LevelLineCount, c.countedAfter);
        // The Level label is expected only when the level has changed.
        const std::optional<int64_t> label
            = c.levelAfter != c.level ? std::optional<int64_t>(c.levelAfter) : std::nullopt;
        EXPECT_EQ(rig.log.label(LabelId::Level, 1), label);
    }
}

// Cells outside the field, at column 12 or row -1, are skipped. The others are written, a missing
// colour empties its cell, and the whole batch is drawn once.
TEST(InternetFields, CellsFromTheWireAreWrittenAndDrawn)
{
    EngineRig rig(GameMode::Internet);
    EngineState& s = rig.state();
    setField(s, 1, { "..........22", "111111111111" });
    const std::vector<CellWrite> cells = {
        { 0, 20, int16_t(4) }, // filled
        { 10, 20, std::nullopt }, // emptied
        { 3, 21, int16_t(kFirstSpecialCode + 2) }, // recoloured
        { 12, 21, int16_t(1) }, // off the field: skipped
        { 0, -1, int16_t(1) },
    };
    rig.engine.writeFieldCells(1, cells);
    // The special code written at column 3, row 21 shows as C.
    EXPECT_EQ(fieldText(s, 1), fieldText({ "4..........2", "111C11111111" }));
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{ "UpdateFieldBlocks 1", "DrawField 1" }));
}

// Rows 0 and 6 of the received field are full and row 7 is not. Rows 0 to 6 end up empty while row
// 7 stays, and the square at column 4, row 5 is kept where it was. The player's old cells, the 2
// in row 3 and the full row 21, are replaced by the received field.
TEST(InternetFields, SwappedFieldKeepsTheFallingPieceAndTheTopRowsFree)
{
    EngineRig rig(GameMode::Internet);
    EngineState& s = rig.state();
    setField(s, 1, rowsOf(rowsAt({ { 3, "2..........." }, { 21, "111111111111" } })));
    rig.place(1, PieceType::Square, 1, 4, 5);
    const std::vector<CellWrite> swapped = wholeField(rowsAt(
        { { 0, "333333333333" }, { 6, "444444444444" }, { 7, "5..........." }, { 21, "..........22" } }));

    rig.engine.receiveSwappedField(1, swapped);

    EngineRig expected(GameMode::Internet);
    setField(expected.state(), 1, rowsOf(rowsAt({ { 7, "5..........." }, { 21, "..........22" } })));
    expected.place(1, PieceType::Square, 1, 4, 5);
    EXPECT_EQ(fieldText(s, 1), fieldText(expected.state(), 1));
    EXPECT_EQ(
        rig.log.calls, (std::vector<std::string>{ "DrawHeightLed 1", "UpdateFieldBlocks 1", "DrawField 1" }));
}

// Of the two specials given, one leaves the inventory on the first refresh. After the second
// refresh the list is empty, so the third refresh logs nothing.
TEST(InternetSpecials, TheSpecialSentAwayLeavesTheInventory)
{
    SpecialsRig rig(GameMode::Internet);
    rig.give(1, { SpecialType::AddLine, SpecialType::FlashScreen });
    rig.engine.RefreshSpecialBar(1);
    EXPECT_EQ(rig.state().Players[1].lstSpecials, (std::vector<int16_t>{ kFirstSpecialCode }));
    EXPECT_EQ(rig.log.calls,
        (std::vector<std::string>{ "UpdateSpecialsWindow 1", "label Spec 1 6", "DrawSpecialWindow 1" }));
    EXPECT_TRUE(rig.effects.calls.empty()) << "nothing takes effect here";

    rig.engine.RefreshSpecialBar(1);
    rig.log.clear();
    rig.engine.RefreshSpecialBar(1);
    EXPECT_TRUE(rig.log.calls.empty()) << "an empty inventory has nothing to spend";
}
