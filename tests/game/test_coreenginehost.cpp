// The game core's engine host as the engine meets it: every call it passes on reaches the
// window, the sounds, the music, the session, the event pump, the bot or internet play once,
// at the method of that name, with the engine's arguments as given; and the labels the engine
// writes during a game reach the window's labels.

#include "game/enginetexts.h"
#include "samplebot.h"
#include "support/game/gamerig.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

// Holds a name for the trace, the call made on the host, and the exact log lines it must produce,
// in order.
struct Forwarded {
    const char* what;
    std::function<void(EngineHost&)> call;
    std::vector<std::string> logged;
};

} // namespace

TEST(CoreEngineHost, EachCallReachesItsOwnMethodWithItsArguments)
{
    // LocalGameEnded must produce two log lines. showPaused writes the caption of the opposite
    // action: paused shows "Unpause Game".
    const Forwarded cases[] = {
        { "PauseMusic", [](EngineHost& h) { h.PauseMusic(); }, { "music pause" } },
        { "ResumeMusic", [](EngineHost& h) { h.ResumeMusic(); }, { "music resume" } },
        { "StopGameMusic", [](EngineHost& h) { h.StopGameMusic(); }, { "music stop" } },
        { "showPaused off", [](EngineHost& h) { h.showPaused(false); }, { "pauseCaption Pause Game" } },
        { "showPaused on", [](EngineHost& h) { h.showPaused(true); }, { "pauseCaption Unpause Game" } },
        { "FocusField", [](EngineHost& h) { h.FocusField(); }, { "FocusField" } },
        { "LocalGameEnded", [](EngineHost& h) { h.LocalGameEnded(); }, { "hideFileMenu", "ratioFramesOn" } },
    };
    for (const Forwarded& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig with its log cleared after setup means only the call's own lines are
        // compared.
        GameRig rig;
        rig.log.clear();
        c.call(rig.core.host());
        EXPECT_EQ(rig.log.calls, c.logged);
    }
}

TEST(CoreEngineHost, LocalGameEndedTurnsTheFileMenuBackToChoosingAMode)
{
    GameRig rig;
    GameSession& session = rig.session();
    // Set to the reverse of the expected end state, so both items are seen to flip.
    session.setFileItemEnabled(FileItem::PauseResume, true);
    session.setFileItemEnabled(FileItem::GameMode, false);
    rig.core.host().LocalGameEnded();
    EXPECT_FALSE(session.fileItemEnabled(int(FileItem::PauseResume)));
    EXPECT_TRUE(session.fileItemEnabled(int(FileItem::GameMode)));
}

TEST(CoreEngineHost, AnswersAndTimersComeFromTheirOwners)
{
    GameRig rig;
    EngineHost& host = rig.core.host();
    // The order true, false, true checks both directions rather than matching a default.
    for (bool on : { true, false, true }) {
        host.SetGameTimer(on);
        EXPECT_EQ(rig.session().gameTimerEnabled(), on);
    }
    host.SetGameTimer(false);

    const int64_t before = rig.clock.nowMs();
    // Wait moves the rig's clock forward by exactly the time asked, while Yield leaves it where it
    // is.
    host.Wait(250);
    EXPECT_EQ(rig.clock.nowMs() - before, 250) << "the pump's wait, for the time asked";
    host.Yield();
    EXPECT_EQ(rig.clock.nowMs() - before, 250);
    // Compared by address, so the host must hand back the rig's own drawing object.
    EXPECT_EQ(&host.drawing(), static_cast<EngineDrawing*>(&rig.drawing));
}

TEST(CoreEngineHost, EverySoundSlotPlaysItsOwnSound)
{
    GameRig rig;
    // Slot n must play the file named "sound" with n followed by ".wav", for example slot 3 plays
    // sound3.wav.
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        SCOPED_TRACE(slot);
        rig.log.clear();
        rig.core.host().playSound(SoundSlot(slot));
        EXPECT_EQ(rig.log.calls, std::vector<std::string>{ "sound sound" + std::to_string(slot) + ".wav" });
    }
}

TEST(CoreEngineHost, EveryLabelOfEveryPlayerReachesTheWindow)
{
    GameRig rig;
    const LabelId labels[] = { LabelId::Lines, LabelId::Quads, LabelId::Score, LabelId::Spec, LabelId::Level,
        LabelId::ActiveLevel };
    // Each label and player writes a value of its own, worded as the window shows it.
    const auto valueOf = [](LabelId label, int p) { return kFirstSpecialCode + int(label) * 3 + p - 1; };
    for (LabelId label : labels) {
        for (int p = 1; p <= 3; ++p)
            rig.core.host().setLabel(label, p, valueOf(label, p));
    }
    // One entry per label and player pair, 6 × 3 = 18, so no write may be lost or land under the
    // wrong key.
    ASSERT_EQ(rig.window.labels.size(), std::size(labels) * 3);
    // key.first is the label and key.second the player.
    for (const auto& [key, text] : rig.window.labels)
        EXPECT_EQ(text, labelText(key.first, valueOf(key.first, key.second)));
}

TEST(CoreEngineHost, TheBotHearsOfPlayerOnesPiecesOnly)
{
    GameRig rig(GameMode::OnePlayer, kSampleBotFolder);
    ASSERT_TRUE(rig.core.bot().BotLink("kalvonbot.dll"));
    // A piece update for field 2 must not reach the plug-in; one for field 1 must add exactly one.
    const int before = SampleStats::read().pieceUpdates;
    rig.core.host().BotPieceUpdate(2);
    EXPECT_EQ(SampleStats::read().pieceUpdates, before);
    rig.core.host().BotPieceUpdate(1);
    EXPECT_EQ(SampleStats::read().pieceUpdates, before + 1);
    rig.core.bot().BotUnlink();
}

// The labels the engine writes as games start and play, through the host, on the window.
TEST(CoreEngineHost, AGamesLabelsShowOnTheWindow)
{
    {
        SCOPED_TRACE("one player");
        GameRig rig(GameMode::OnePlayer);
        rig.startGame();
        const auto& labels = rig.window.labels;
        // At start the counts read zero and the level shows the state's own level. Score is shown
        // as a bare number.
        EXPECT_EQ(labels.at({ LabelId::Lines, 1 }), "Lines: 0");
        EXPECT_EQ(labels.at({ LabelId::Quads, 1 }), "Quads: 0");
        EXPECT_EQ(labels.at({ LabelId::Level, 1 }), "Level: " + std::to_string(rig.state().Level[1]));
        EXPECT_EQ(labels.at({ LabelId::Score, 1 }), "0");
        EXPECT_EQ(labels.count({ LabelId::Lines, 2 }), 0u) << "no second player";
    }
    {
        SCOPED_TRACE("two players");
        // Both players' count and level labels are written when the game starts.
        GameRig rig(GameMode::TwoPlayers);
        rig.startGame();
        const auto& labels = rig.window.labels;
        for (int p = 1; p <= 2; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(labels.at({ LabelId::Lines, p }), "Lines: 0");
            EXPECT_EQ(labels.at({ LabelId::Quads, p }), "Quads: 0");
            EXPECT_EQ(
                labels.at({ LabelId::Level, p }), "Level: " + std::to_string(rig.state().Level[size_t(p)]));
        }
    }
}
