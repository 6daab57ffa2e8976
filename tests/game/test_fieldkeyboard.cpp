// Keys on the field as the game core takes them: what acts while the game is paused or not
// running, and the keys of internet play.

#include "support/game/gamerig.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

using K = BoundKeys;
constexpr int16_t kFlashCode = kFirstSpecialCode + int16_t(SpecialType::FlashScreen);

} // namespace

TEST(FieldKeys, WhatActsWhenTheGameIsPausedOrNotRunning)
{
    GameRig rig;
    rig.startGame();
    FieldKeyboard& keyboard = rig.core.keyboard();
    rig.state().Players[1].lstSpecials = { kFlashCode };
    keyboard.keyPressed(114); // F3: pause
    ASSERT_TRUE(rig.state().GamePaused);
    rig.log.clear();
    for (int key : { K::p1Left, K::p1Discard, K::p2Left })
        keyboard.keyPressed(key);
    keyboard.keyPressed(112); // F1
    EXPECT_FALSE(rig.core.keys().held(LocalField{ 1 }, KeyAction::Left));
    EXPECT_EQ(rig.state().Players[1].lstSpecials.size(), 1u) << "no discard while paused";
    EXPECT_EQ(rig.log.calls, std::vector<std::string>{ "ShowHelp" });
    keyboard.keyPressed(114);
    EXPECT_FALSE(rig.state().GamePaused);

    // Running: discard acts at once; player 2's keys do nothing in a one-player game, yet a
    // key-up still clears player 2's flags; one key bound to two actions holds both.
    keyboard.keyPressed(K::p1Discard);
    EXPECT_TRUE(rig.state().Players[1].lstSpecials.empty());
    keyboard.keyPressed(K::p2Left);
    EXPECT_FALSE(rig.core.keys().held(LocalField{ 2 }, KeyAction::Left));
    rig.core.keys().held(LocalField{ 2 }, KeyAction::Left) = true;
    keyboard.keyReleased(K::p2Left);
    EXPECT_FALSE(rig.core.keys().held(LocalField{ 2 }, KeyAction::Left));
    rig.options.controls.binding(1, KeyAction::Right) = K::p1Left;
    keyboard.keyPressed(K::p1Left);
    EXPECT_TRUE(rig.core.keys().held(LocalField{ 1 }, KeyAction::Left)
        && rig.core.keys().held(LocalField{ 1 }, KeyAction::Right));

    // F2 does nothing while the File menu's start item is disabled.
    struct StartDisabled final : GameControlOffers {
        GameOffers offers() const override { return { .startStops = true, .start = false }; }
    } disabled;
    rig.session().followControls(disabled);
    keyboard.keyPressed(113);
    EXPECT_TRUE(rig.state().GameStarted);
}

// F2 follows the File menu's start item and F3 its pause item, each its own: a seat of internet
// play may be offered one without the other.
TEST(FieldKeys, F2AndF3EachFollowTheirOwnItem)
{
    struct Offered final : GameControlOffers {
        GameOffers offered;
        GameOffers offers() const override { return offered; }
    };
    const struct {
        const char* name;
        bool start;
        bool pause;
        int key;
        bool startedAfter;
        bool pausedAfter;
    } cases[] = {
        { "F3, the pause offered alone", false, true, 114, true, true },
        { "F3, the start offered alone", true, false, 114, true, false },
        { "F2, the start offered alone", true, false, 113, false, false },
        { "F2, the pause offered alone", false, true, 113, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRig rig;
        rig.startGame();
        Offered offered;
        offered.offered = { .startStops = true, .start = c.start, .pause = c.pause };
        rig.session().followControls(offered);
        rig.core.keyboard().keyPressed(c.key);
        EXPECT_EQ(rig.state().GameStarted, c.startedAfter);
        EXPECT_EQ(rig.state().GamePaused, c.pausedAfter);
    }
}

TEST(FieldKeys, InternetKeys)
{
    GameRig rig(GameMode::Internet);
    FieldKeyboard& keyboard = rig.core.keyboard();
    // Talk keys work without a game; a second talk key while the box is open does nothing.
    keyboard.keyPressed(K::talk);
    keyboard.keyPressed(K::talkTeam);
    EXPECT_TRUE(keyboard.TalkActive());
    keyboard.keyPressed(27);
    EXPECT_FALSE(keyboard.TalkActive());
    keyboard.keyPressed(K::talkTeam);
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{ "openTalkBox", "closeTalkBox", "openTalkBox team" }));

    // Special targets only while the game timer runs.
    rig.log.clear();
    keyboard.keyPressed(K::spec1 + 2);
    EXPECT_TRUE(rig.log.calls.empty());
    rig.session().SetGameTimer(true);
    for (int slot = 1; slot <= 6; ++slot)
        keyboard.keyPressed(K::spec1 + slot - 1);
    EXPECT_EQ(rig.log.starting("SendSpecial").size(), 6u);

    // Revenge goes to the last attacker only when that is a playing slot.
    struct Case {
        int attacker;
        int sent;
    };
    for (const Case& c : { Case{ 0, 0 }, Case{ 3, 1 }, Case{ 6, 1 }, Case{ 7, 0 }, Case{ -1, 0 } }) {
        rig.log.clear();
        rig.internet.lastAttacker = c.attacker;
        keyboard.keyPressed(K::revenge);
        EXPECT_EQ(rig.log.count("SendSpecial " + std::to_string(c.attacker)), c.sent) << c.attacker;
        EXPECT_EQ(rig.log.calls.size(), size_t(c.sent)) << c.attacker;
    }
    rig.core.ticker().stop();
}
