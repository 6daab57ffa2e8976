// The bot bridge with the sample plug-in: linking from the program folder only, the icon
// gesture, the mask as held keys, and the bot playing player 1 through the tick.

#include "samplebot.h"
#include "support/game/gamerig.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

const std::filesystem::path& kBotFolder = kSampleBotFolder;
const std::filesystem::path& kWrongVersionFolder = kWrongVersionBotFolder;

// Counts the cells of player p's field that hold anything other than kCellEmpty, walking column by
// column. p indexes FieldOccupied directly, so player 1 is index 1. The plug-in's own count is
// checked against this.
int occupiedCells(const EngineState& s, int p)
{
    int count = 0;
    for (const auto& column : s.FieldOccupied[size_t(p)])
        for (int16_t cell : column)
            count += cell != kCellEmpty;
    return count;
}

} // namespace

TEST(BotBridge, PluginPathOnlyInTheProgramFolder)
{
    // The folder need not exist, since only the mapping of names to paths is checked.
    const std::filesystem::path folder = "/opt/kalvon";
    // A .dll extension becomes .so whatever its case, while the stem keeps its case; a name
    // already ending in .so is kept as given.
    EXPECT_EQ(botPluginPath(folder, "kalvonbot.dll"), folder / "kalvonbot.so");
    EXPECT_EQ(botPluginPath(folder, "KalvonBot.DLL"), folder / "KalvonBot.so");
    EXPECT_EQ(botPluginPath(folder, "kalvonbot.so"), folder / "kalvonbot.so");
    // Empty names, parent steps, absolute paths, either kind of separator and a drive prefix all
    // give nullopt, so only a bare file name inside the folder is accepted.
    for (const char* name :
        { "", "..", "../kalvonbot.so", "/tmp/kalvonbot.so", "sub\\kalvonbot.dll", "c:kalvonbot.dll" })
        EXPECT_EQ(botPluginPath(folder, name), std::nullopt) << name;
}

TEST(BotBridge, RefusedPlugins)
{
    // Holds a text file under the plug-in's name, so loading fails because it is not a library
    // rather than because nothing is found.
    QTemporaryDir notALibrary;
    ASSERT_TRUE(notALibrary.isValid());
    std::ofstream(std::filesystem::path(notALibrary.path().toStdString()) / "kalvonbot.so")
        << "not a library\n";
    // Left empty, so no plug-in file is found at all.
    QTemporaryDir empty;
    struct Case {
        const char* what;
        std::filesystem::path folder;
        const char* name;
    };
    // The last case is refused because its name runs through a subfolder, whatever lies at that
    // path.
    const Case cases[] = {
        { "a wrong interface version", kWrongVersionFolder, "kalvonbot.dll" },
        { "not a shared library", notALibrary.path().toStdString(), "kalvonbot.dll" },
        { "no plug-in in the program folder", empty.path().toStdString(), "kalvonbot.dll" },
        { "a name with a folder", kBotFolder.parent_path(), "bot1/kalvonbot.so" },
    };
    for (const Case& c : cases) {
        // Each case gets a fresh rig, so a failed link cannot carry state into the next case.
        GameRig rig(GameMode::OnePlayer, c.folder);
        // A refusal must show both in the return value and in nothing being left linked.
        EXPECT_FALSE(rig.core.bot().BotLink(c.name)) << c.what;
        EXPECT_FALSE(rig.core.bot().BotLinked()) << c.what;
        rig.core.bot().BotUnlink(); // safe with nothing linked
    }
}

TEST(BotBridge, ShiftRightClickOnTheIconLinksAndUnlinks)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool linkedAfter;
        const char* message; // nullptr: none
    };
    // The cases run in order on one rig, so each sees the link state the previous one left. Plain
    // Shift with a right click links and reports it. The other buttons and modifier mixes change
    // nothing and show nothing. Shift with only the keypad flag added acts like plain Shift and
    // unlinks.
    const Case cases[] = {
        { Qt::RightButton, Qt::ShiftModifier, true, "Kalvon Bot Linked!" },
        { Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, true, nullptr },
        { Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier, true, nullptr },
        { Qt::LeftButton, Qt::ShiftModifier, true, nullptr },
        { Qt::RightButton, Qt::NoModifier, true, nullptr },
        { Qt::RightButton, Qt::ShiftModifier | Qt::KeypadModifier, false, "Kalvon Bot Unlinked!" },
    };
    GameRig rig(GameMode::OnePlayer, kBotFolder);
    for (const Case& c : cases) {
        // Cleared so each case counts only the dialogs its own press raised.
        rig.dialogs.calls.clear();
        rig.core.bot().iconPressed(c.button, c.modifiers, rig.dialogs);
        EXPECT_EQ(rig.core.bot().BotLinked(), c.linkedAfter);
        // ASSERT rather than EXPECT, so calls[0] is read only when exactly one call exists.
        ASSERT_EQ(rig.dialogs.calls.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(rig.dialogs.calls[0].text, c.message);
            EXPECT_EQ(rig.dialogs.calls[0].title, "");
            EXPECT_EQ(rig.dialogs.calls[0].icon, MessageIcon::Information);
        }
    }
    // A plug-in that cannot be linked shows nothing.
    GameRig wrong(GameMode::OnePlayer, kWrongVersionFolder);
    // The gesture that links elsewhere must show no message when the link fails.
    wrong.core.bot().iconPressed(Qt::RightButton, Qt::ShiftModifier, wrong.dialogs);
    EXPECT_TRUE(wrong.dialogs.calls.empty());
}

TEST(BotBridge, MaskBecomesPlayerOnesHeldKeys)
{
    struct Case {
        int16_t mask;
        std::array<bool, 6> held; // rotate2, rotate, left, right, drop, down
        bool timesCleared;
    };
    // A positive mask holds exactly the listed movements and resets every movement's last time to
    // 0, held or not. A mask of 0 or -1 releases all movements but keeps their times at 500.
    const Case cases[] = {
        { 5, { false, false, true, false, true, false }, true }, // left and drop
        { 48, { true, true, false, false, false, false }, true }, // both turns
        { 8 | 2, { false, false, false, true, false, true }, true },
        { 0, {}, false },
        { -1, {}, false },
    };
    constexpr LocalField playerOne{ 1 };
    for (const Case& c : cases) {
        HeldKeys keys;
        // Every repeatable action starts held with a last time of 500, so any change made by
        // ApplyBotKeys is visible.
        for (KeyAction action : kRepeatableActions) {
            keys.held(playerOne, action) = true;
            keys.lastTime(playerOne, action) = 500;
        }
        ApplyBotKeys(c.mask, playerOne, keys);
        // kMovementActions is walked in the same order as the held array's entries.
        for (size_t i = 0; i < std::size(kMovementActions); ++i) {
            EXPECT_EQ(keys.held(playerOne, kMovementActions[i]), c.held[i]) << c.mask << " " << i;
            EXPECT_EQ(keys.lastTime(playerOne, kMovementActions[i]), c.timesCleared ? 0 : 500)
                << c.mask << " " << i;
        }
        // The specials are left as they were: UseSelf stays held and UseOther keeps its time.
        EXPECT_TRUE(keys.held(playerOne, KeyAction::UseSelf)) << "the specials stay with the keyboard";
        EXPECT_EQ(keys.lastTime(playerOne, KeyAction::UseOther), 500);
    }
}

TEST(BotBridge, SamplePluginPlaysPlayerOne)
{
    GameRig rig(GameMode::OnePlayer, kBotFolder);
    // Linking attaches the sample plug-in once, which its attached count shows.
    ASSERT_TRUE(rig.core.bot().BotLink("kalvonbot.dll"));
    const SampleStats before = SampleStats::read();
    EXPECT_EQ(before.attached, 1);
    rig.startGame();
    // Thirty events are expected afterwards, one per tick, so this run must amount to thirty
    // ticks.
    rig.runFor(300);

    const EngineState& s = rig.state();
    ASSERT_TRUE(s.GameActive);
    const SampleStats after = SampleStats::read();
    EXPECT_EQ(after.events - before.events, 30) << "asked every tick";
    EXPECT_GE(after.pieceUpdates - before.pieceUpdates, 3) << "told of each next piece";
    // Counts filled cells in player 1's leftmost column from row 18 to the bottom.
    int lowLeft = 0;
    for (int row = 18; row < kFieldRows; ++row)
        lowLeft += s.FieldOccupied[1][0][size_t(row)] != kCellEmpty;
    EXPECT_GE(lowLeft, 2) << "the pieces went left and down";
    // A floor of 60 means at least three hard drops' worth of score at 20 apiece.
    EXPECT_GE(s.Score, 3 * 20) << "by hard drops";

    // One block update must reach the plug-in, and its occupied count must match what
    // occupiedCells counts on the same state.
    rig.core.bot().BotBlockUpdate();
    const SampleStats updated = SampleStats::read();
    EXPECT_EQ(updated.blockUpdates - after.blockUpdates, 1);
    EXPECT_EQ(updated.occupied, occupiedCells(s, 1)) << "the plug-in reads player 1's field";

    // Unlinking detaches the plug-in, bringing its attached count back to 0.
    rig.core.bot().BotUnlink();
    EXPECT_EQ(SampleStats::read().attached, 0);
}
