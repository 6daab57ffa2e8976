// Using the special at hand: the field after each of the sixteen specials, the Holy Shield,
// and the inventory after use and discard.

#include "specialsrig.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

TEST(UseSpecial, EachSpecialLeavesTheTargetFieldAsItsRuleSays)
{
    // Player 1 spends the one special of his inventory; the field is the target's. Random
    // numbers are given in the order the rules draw them, and all of them are used.
    struct Case {
        SpecialType special;
        int target;
        std::vector<std::string> before, after; // bottom rows
        std::vector<double> random;
        std::vector<SoundSlot> sounds = {};
        // prepare runs after the target's field is set and before the special is given; check runs
        // after the common checks.
        std::function<void(SpecialsRig&)> prepare = nullptr;
        std::function<void(SpecialsRig&)> check = nullptr;
    };
    // The clock time at use, which the timed specials record as their start.
    const int64_t now = 50'000;
    const Case cases[] = {
        { SpecialType::AddLine, 2, { "1...........", "22.222222222" },
            { "1...........", "22.222222222", "012.34501234" },
            { pick(3, 10), pick(0, 6), pick(1, 6), pick(2, 6), pick(3, 6), pick(4, 6), pick(5, 6), pick(0, 6),
                pick(1, 6), pick(2, 6), pick(3, 6), pick(4, 6) } },
        { SpecialType::ClearLine, 2, { "3...........", "444444444.44" }, { "3..........." }, {} },
        { SpecialType::NukeField, 1, { "....aaaa....", "............", "1A2.........", "334455......" },
            { "....aaaa....", "............", "............", "............" }, {}, {}, nullptr,
            [](SpecialsRig& rig) { EXPECT_EQ(rig.log.count("PaintFieldBackground 1"), 1); } },
        // 24 normal blocks: two cells, drawn among the 25 locked blocks (the special first).
        { SpecialType::RandomClear, 2, { "A...........", "111111111111", "222222222222" },
            { "............", "111111111111", "22222222222." }, { pick(0, 25), pick(23, 24) } },
        { SpecialType::SwitchBlocks, 2, { "....2222...." }, { "1111........" }, {}, {},
            [](SpecialsRig& rig) { setField(rig.state(), 1, { "1111........" }); },
            [](SpecialsRig& rig) { EXPECT_EQ(fieldText(rig.state(), 1), fieldText({ "....2222...." })); } },
        { SpecialType::ClearSpecials, 2, { "AB1C........", "P.O.5......." },
            { "0112........", "3.4.5......." },
            { pick(0, 5), pick(1, 5), pick(2, 5), pick(3, 5), pick(4, 5) } },
        { SpecialType::BlockGravity, 2, { "1.2.........", "..3.........", "4...........", ".5.........." },
            { "1.2.........", "453........." }, {}, { SoundSlot::LineClear } },
        // Shake 1 takes row 19; shake 2 draws the empty row 0, then row 21, and puts its "0" back
        // after a taken column; shake 3 takes row 19 again.
        { SpecialType::BlockQuake, 2, { "4...........", "12.3.4......", "5.0.1.2.3..." },
            { ".....4......", "12.3.4......", "012...5....3" },
            { pick(19, 22), pick(11, 12), pick(0, 22), pick(20, 21), pick(6, 12), pick(6, 12), pick(0, 12),
                pick(1, 12), pick(2, 12), pick(11, 12), pick(19, 22), pick(5, 12) },
            {}, nullptr, [](SpecialsRig& rig) { EXPECT_FALSE(rig.state().Players[2].QuakeActive); } },
        { SpecialType::PushField, 2, { "1.2.3.4.5.0.", ".A..B..a..C." }, { "123450......", "ABC........." },
            {}, { SoundSlot::StartGame } },
        { SpecialType::FlashScreen, 2, { "1..........." }, { "1..........." }, {}, {}, nullptr,
            [now](SpecialsRig& rig) {
                // Flash Screen marks the target with its start time, resets and sends the field
                // once each, and draws the field last.
                EXPECT_TRUE(rig.state().Players[2].FlashActive);
                EXPECT_EQ(rig.state().Players[2].FlashStart, now);
                EXPECT_EQ(rig.log.count("ResetFieldPicture 2"), 1);
                EXPECT_EQ(rig.log.count("SendFieldUpdate"), 1);
                EXPECT_EQ(rig.log.calls.back(), "DrawField 2");
            } },
        // The square falls to the floor and locks; the next piece (the straight one) comes in.
        { SpecialType::DropBlock, 2, {},
            rowsAt({ { 0, ".....aaaa..." }, { 20, "55.........." }, { 21, "55.........." } }), { 0.0 },
            { SoundSlot::Drop },
            [](SpecialsRig& rig) {
                // The square starts in the top-left corner of an empty field. After the drop the
                // straight piece enters at row 0 from column 5, as the expected field shows.
                rig.place(2, PieceType::Square, 1, 0, 0);
                rig.state().NextPiece[2] = static_cast<int16_t>(PieceType::Lines);
                rig.state().BlockOccurancy.fill(10);
            },
            [](SpecialsRig& rig) {
                // The next piece became the falling one once the square locked.
                EXPECT_EQ(rig.state().Players[2].FallingPiece.Type, int(PieceType::Lines));
            } },
        { SpecialType::GiveLine, 2, { "1..........." }, { "1..........." }, {}, {}, nullptr,
            [](SpecialsRig& rig) {
                // Give Line sets the target's next piece to the straight one and redraws that
                // window last.
                EXPECT_EQ(rig.state().NextPiece[2], int(PieceType::Lines));
                EXPECT_EQ(rig.log.calls.back(), "DrawNextPiece 2");
            } },
        { SpecialType::Tremor, 1, { "1..........." }, { "1..........." }, {}, {}, nullptr,
            [now](SpecialsRig& rig) {
                // Tremor is aimed at the user himself here and records the use time.
                EXPECT_TRUE(rig.state().Players[1].TremorActive);
                EXPECT_EQ(rig.state().Players[1].TremorStart, now);
            } },
        // The first drawn column is empty; the second is cleared, its falling-piece cell stays.
        { SpecialType::VerticalClear, 2, { "1.....a.....", "1.....2.....", "1.A...2....." },
            { "1.....a.....", "1...........", "1.A........." }, { pick(1, 12), pick(6, 12) } },
        // All eight neighbours count: the first three are thrown (the third after an occupied
        // cell and its own cell were drawn), the rest removed.
        { SpecialType::BlockBomb, 2, { "............", ".123........", ".4O5........", ".012........" },
            { "............", "............", "...........4", "1.....2....." },
            { pick(15, 16), pick(0, 12), pick(15, 16), pick(0, 12), pick(15, 16), pick(6, 12), pick(15, 16),
                pick(1, 12), pick(14, 16), pick(1, 12), pick(14, 16), pick(11, 12) },
            { SoundSlot::Explode, SoundSlot::Explode }, nullptr,
            [](SpecialsRig& rig) {
                // The bomb stands at column 2, row 20, so its animation starts at the even cell
                // (0, 18), in slot 0 of player 2.
                EXPECT_EQ(rig.log.bombs, (std::vector<EngineLog::Bomb>{ { 2, 0, 18, 0 } }));
            } },
        { SpecialType::HolyShield, 2, { "1..........." }, { "1..........." }, {}, { SoundSlot::HolyShield },
            nullptr,
            [now](SpecialsRig& rig) {
                // The shield is on from the use time, and its sound is the only one logged.
                EXPECT_TRUE(rig.state().Players[2].ShieldActive);
                EXPECT_EQ(rig.state().Players[2].ShieldStart, now);
            } },
    };
    // Each case starts from a fresh rig at the same clock time.
    for (const Case& c : cases) {
        // Traces by the special's enum value, since the cases carry no names.
        SCOPED_TRACE(static_cast<int>(c.special));
        SpecialsRig rig;
        rig.clock.set(now);
        // Sounds and the bomb animation are on, so the sound lists and the bomb log can be
        // checked.
        rig.state().Options = { .sounds = true, .bombAnimation = true };
        // rowsOf lays the rows at the bottom of the target's field.
        setField(rig.state(), c.target, rowsOf(c.before));
        if (c.prepare)
            c.prepare(rig);
        rig.give(1, { c.special });
        // The numbers are queued in the order the rule draws them.
        rig.random.values.assign(c.random.begin(), c.random.end());

        // Player 1 is always the user; only the target changes from case to case.
        rig.engine.UseSpecial(1, c.target);

        EXPECT_EQ(fieldText(rig.state(), c.target), fieldText(rowsOf(c.after)));
        // Every queued number must be drawn; the message gives how many were left.
        EXPECT_TRUE(rig.random.values.empty()) << rig.random.values.size() << " random numbers left";
        EXPECT_EQ(rig.log.sounds, c.sounds);
        // One special was given, so after use the inventory must be empty.
        EXPECT_TRUE(rig.state().Players[1].lstSpecials.empty());
        if (c.check)
            c.check(rig);
    }
}

// The inventory holds special codes, and the last one given is at hand. After the bomb is used,
// codes 6 and 13 remain, and 13, the quake, is shown next.
TEST(UseSpecial, TakesTheLastSpecialAndShowsTheNextOneFirst)
{
    SpecialsRig rig;
    rig.give(1, { SpecialType::AddLine, SpecialType::BlockQuake, SpecialType::BlockBomb });
    // The code at hand is kFirstSpecialCode plus the type of the last special in the inventory.
    EXPECT_EQ(rig.engine.SpecialAtHand(1), kFirstSpecialCode + int(SpecialType::BlockBomb));

    rig.engine.UseSpecial(1, 2);

    EXPECT_EQ(rig.state().Players[1].lstSpecials, (std::vector<int16_t>{ 6, 13 }));
    // The inventory is shown before the effect runs (the bomb finds nothing to explode).
    EXPECT_EQ(rig.log.calls,
        (std::vector<std::string>{ "UpdateSpecialsWindow 1", "label Spec 1 13", "DrawSpecialWindow 1" }));
}

// Player 2 is shielded, and only a special from player 1 aimed at player 2 is refused. Nuke Field,
// the last one given, is at hand, so a spent special empties the target's full row.
TEST(UseSpecial, HolyShieldRefusesOnlyTheOtherPlayer)
{
    struct Case {
        const char* name;
        int user, target;
        bool spent;
    };
    const Case cases[] = {
        { "the other player is refused", 1, 2, false },
        { "the shielded player uses it on himself", 2, 2, true },
        { "the shielded player uses it on the other", 2, 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialsRig rig;
        rig.state().Players[2].ShieldActive = true;
        rig.give(c.user, { SpecialType::ClearSpecials, SpecialType::NukeField });
        setField(rig.state(), c.target, { "111111111111" });

        rig.engine.UseSpecial(c.user, c.target);

        // A spent special leaves one of the two; a refused one leaves both.
        EXPECT_EQ(rig.state().Players[c.user].lstSpecials.size(), c.spent ? 1u : 2u);
        EXPECT_EQ(
            fieldText(rig.state(), c.target), fieldText(c.spent ? FieldRows{} : FieldRows{ "111111111111" }));
        if (!c.spent) {
            EXPECT_TRUE(rig.log.calls.empty()) << "a refused special is silent";
        }
    }
}

// Nothing changes outside two-player play, with no special, or with a target other than 1 or 2.
// Switch Blocks on oneself and code 40 are taken from the inventory, but both fields stay as they
// were.
TEST(UseSpecial, DoesNothingOutsideTwoPlayerPlayOrWithoutASpecial)
{
    struct Case {
        const char* name;
        GameMode mode;
        std::vector<int16_t> inventory;
        int user, target;
        std::vector<int16_t> after;
    };
    const Case cases[] = {
        { "one player", GameMode::OnePlayer, { 8 }, 1, 1, { 8 } },
        { "internet play", GameMode::Internet, { 8 }, 1, 1, { 8 } },
        { "empty inventory", GameMode::TwoPlayers, {}, 1, 2, {} },
        { "a target outside 1 and 2", GameMode::TwoPlayers, { 8 }, 1, 3, { 8 } },
        { "Switch Blocks on oneself is spent without effect", GameMode::TwoPlayers, { 10 }, 2, 2, {} },
        { "a code that is no special is spent without effect", GameMode::TwoPlayers, { 6, 40 }, 1, 2, { 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecialsRig rig(c.mode);
        // Distinct fields on the two sides make any swap or clearing show.
        setField(rig.state(), 1, { "1111........" });
        setField(rig.state(), 2, { "....2222...." });
        rig.state().Players[c.user].lstSpecials = c.inventory;

        rig.engine.UseSpecial(c.user, c.target);

        EXPECT_EQ(rig.state().Players[c.user].lstSpecials, c.after);
        EXPECT_EQ(fieldText(rig.state(), 1), fieldText({ "1111........" }));
        EXPECT_EQ(fieldText(rig.state(), 2), fieldText({ "....2222...." }));
    }
}

// Discarding drops the special at hand without its effect. After the bomb goes, Tremor (code 18)
// is shown; the next discard leaves no special, and a third one on the empty inventory logs
// nothing.
TEST(RefreshSpecialBar, ThrowsAwayTheSpecialAtHand)
{
    SpecialsRig rig;
    rig.give(2, { SpecialType::Tremor, SpecialType::BlockBomb });

    rig.engine.RefreshSpecialBar(2);
    EXPECT_EQ(rig.state().Players[2].lstSpecials, std::vector<int16_t>{ 18 });
    EXPECT_EQ(rig.log.label(LabelId::Spec, 2), kFirstSpecialCode + int(SpecialType::Tremor));
    EXPECT_EQ(rig.log.calls,
        (std::vector<std::string>{ "UpdateSpecialsWindow 2", "label Spec 2 18", "DrawSpecialWindow 2" }));

    rig.engine.RefreshSpecialBar(2);
    EXPECT_EQ(rig.log.label(LabelId::Spec, 2), kNoSpecialAtHand);
    rig.log.clear();
    rig.engine.RefreshSpecialBar(2);
    EXPECT_TRUE(rig.log.calls.empty()) << "an empty inventory stays as it is";
    // Tremor was discarded, never used, so its flag stays off.
    EXPECT_FALSE(rig.state().Players[2].TremorActive) << "a discarded special has no effect";
}
