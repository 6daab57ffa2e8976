// The engine's ports as the game core wires them: each reaches the part that does the work.
// The session runs the timer, the music and the File menu; the event pump waits; the sound
// player plays the theme's sounds; the bot bridge hears of player 1's pieces; the labels the
// engine writes during a game reach the window's labels. (The route of the pause requests is in
// test_internetpause.cpp; the window's wording of labels and the paused state in the window's
// tests.)

#include "game/gameoptions.h"
#include "samplebot.h"
#include "support/game/gamerig.h"

#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::testing;

namespace {

struct Reported {
    const char* what;
    std::function<void(EngineSession&)> call;
    std::vector<std::string> logged;
};

} // namespace

TEST(EnginePorts, TheSessionRunsTheMusicAndTheFileMenu)
{
    const Reported cases[] = {
        { "PauseMusic", [](EngineSession& s) { s.PauseMusic(); }, { "music pause" } },
        { "ResumeMusic", [](EngineSession& s) { s.ResumeMusic(); }, { "music resume" } },
        { "StopGameMusic", [](EngineSession& s) { s.StopGameMusic(); }, { "music stop" } },
        { "LocalGameEnded", [](EngineSession& s) { s.LocalGameEnded(); }, { "hideFileMenu" } },
    };
    for (const Reported& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig rig;
        rig.log.clear();
        c.call(rig.session());
        EXPECT_EQ(rig.log.calls, c.logged);
    }
}

// A lost local game turns the File menu back to choosing a mode, and frees the occurrence
// window's frames: the window follows the flags the engine tells it.
TEST(EnginePorts, ALostLocalGameTurnsTheFileMenuBackToChoosingAMode)
{
    GameRig rig;
    rig.startGame();
    GameSession& session = rig.session();
    ASSERT_TRUE(session.fileItemEnabled(int(FileItem::PauseResume)));
    ASSERT_FALSE(session.fileItemEnabled(int(FileItem::GameMode)));
    rig.core.engine().PlayerLost(1);
    EXPECT_FALSE(session.fileItemEnabled(int(FileItem::PauseResume)));
    EXPECT_TRUE(session.fileItemEnabled(int(FileItem::GameMode)));
    EXPECT_EQ(rig.log.count("hideFileMenu"), 1);
    EXPECT_EQ(rig.log.count("ratioFramesOn"), 1);
}

// The engine's calls out reach the parts the core wired: the session's timer and music and
// File menu, the sound player, the event pump's waits and the drawing the core draws with, which
// the tick draws with too.
TEST(EnginePorts, TheEnginesCallsReachTheCoresParts)
{
    GameRig rig;
    GameEngine& engine = rig.core.engine();
    rig.startGame();
    engine.PauseGame();
    EXPECT_FALSE(rig.core.ticker().isActive());
    engine.ResumeGame();
    EXPECT_TRUE(rig.core.ticker().isActive());
    EXPECT_EQ(rig.log.starting("music"), (std::vector<std::string>{ "music pause", "music resume" }));

    rig.log.clear();
    engine.PlayerLost(1);
    EXPECT_FALSE(rig.core.ticker().isActive());
    const std::string lost = "sound sound" + std::to_string(int(SoundSlot::Lose)) + ".wav";
    for (const std::string& call : { std::string("music stop"), lost, std::string("DrawHeightLed 1"),
             std::string("hideFileMenu"), std::string("ratioFramesOn") })
        EXPECT_EQ(rig.log.count(call), 1) << call;

    // The lost game's doors are shut; they open a frame at a time, waiting between the frames.
    constexpr int kDoorFrames = 24;
    constexpr int64_t kDoorFrameWaitMs = 20;
    rig.options.graphics.door = 1;
    engine.setOptions(engineOptionsFrom(rig.options));
    rig.log.clear();
    const int64_t before = rig.clock.nowMs();
    engine.FadeInField(1);
    EXPECT_EQ(rig.clock.nowMs() - before, kDoorFrames * kDoorFrameWaitMs) << "the pump's waits";
    EXPECT_EQ(rig.log.count("DrawDoorFrame 1"), kDoorFrames);

    rig.log.clear();
    rig.tick();
    EXPECT_EQ(rig.log.count("DrawHeightLed 1"), 1) << "the tick's drawing";
}

TEST(EnginePorts, EverySoundSlotPlaysItsOwnSound)
{
    GameRig rig;
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        SCOPED_TRACE(slot);
        rig.log.clear();
        rig.core.sounds().playSound(SoundSlot(slot));
        EXPECT_EQ(rig.log.calls, std::vector<std::string>{ "sound sound" + std::to_string(slot) + ".wav" });
    }
}

TEST(EnginePorts, TheBotHearsOfPlayerOnesPiecesOnly)
{
    GameRig rig(GameMode::OnePlayer, kSampleBotFolder);
    ASSERT_TRUE(rig.core.bot().BotLink("kalvonbot.dll"));
    EngineBot& bot = rig.core.bot();
    const int before = SampleStats::read().pieceUpdates;
    bot.BotPieceUpdate(LocalField{ 2 });
    EXPECT_EQ(SampleStats::read().pieceUpdates, before);
    bot.BotPieceUpdate(LocalField{ 1 });
    EXPECT_EQ(SampleStats::read().pieceUpdates, before + 1);
    // The engine's next piece reaches the same bot.
    rig.core.engine().SetNextPiece(2, int(PieceType::Square));
    EXPECT_EQ(SampleStats::read().pieceUpdates, before + 1);
    rig.core.engine().SetNextPiece(1, int(PieceType::Square));
    EXPECT_EQ(SampleStats::read().pieceUpdates, before + 2);
    rig.core.bot().BotUnlink();
}

// The label values the engine writes as games start and play reach the window.
TEST(EnginePorts, AGamesLabelsReachTheWindow)
{
    {
        SCOPED_TRACE("one player");
        GameRig rig(GameMode::OnePlayer);
        rig.startGame();
        const auto& labels = rig.window.labels;
        EXPECT_EQ(labels.at({ LabelId::Lines, 1 }), 0);
        EXPECT_EQ(labels.at({ LabelId::Quads, 1 }), 0);
        EXPECT_EQ(labels.at({ LabelId::Level, 1 }), rig.state().Players[1].Level);
        EXPECT_EQ(labels.at({ LabelId::Score, 1 }), 0);
        EXPECT_EQ(labels.count({ LabelId::Lines, 2 }), 0u) << "no second player";
    }
    {
        SCOPED_TRACE("two players");
        GameRig rig(GameMode::TwoPlayers);
        rig.startGame();
        const auto& labels = rig.window.labels;
        for (int p = 1; p <= 2; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(labels.at({ LabelId::Lines, p }), 0);
            EXPECT_EQ(labels.at({ LabelId::Quads, p }), 0);
            EXPECT_EQ(labels.at({ LabelId::Level, p }), rig.state().Players[size_t(p)].Level);
        }
    }
}

// Every change of the game's mode, started, paused or active flag reaches the window as it
// happens: after each step of a local and an internet game, what the window was told is the
// engine's own.
TEST(EnginePorts, TheWindowIsToldTheGamesFlagsAsTheyChange)
{
    struct Step {
        const char* what;
        std::function<void(GameRig&)> act;
    };
    const auto now = [](GameRig& rig) { return rig.clock.nowMs(); };
    const std::vector<std::vector<Step>> games = {
        {
            { "start", [](GameRig& r) { r.session().StartGame(); } },
            { "pause", [](GameRig& r) { r.core.engine().PauseGame(); } },
            { "resume", [](GameRig& r) { r.core.engine().ResumeGame(); } },
            { "player 1 loses", [](GameRig& r) { r.core.engine().PlayerLost(1); } },
            { "start again", [](GameRig& r) { r.session().StartGame(); } },
            { "stop", [](GameRig& r) { r.session().StopGame(); } },
            { "two players", [](GameRig& r) { r.session().gameModeChosen(1); } },
        },
        {
            { "internet", [](GameRig& r) { r.session().gameModeChosen(2); } },
            { "asked to start", [](GameRig& r) { r.core.engine().requestStart(); } },
            { "playing", [now](GameRig& r) { r.core.engine().startGame(now(r), true); } },
            { "pause asked", [](GameRig& r) { r.core.engine().PauseGame(); } },
            { "paused by the server", [now](GameRig& r) { r.core.engine().pausePlay(now(r)); } },
            { "resumed", [](GameRig& r) { r.core.engine().ResumeGame(); } },
            { "playing on", [now](GameRig& r) { r.core.engine().resumePlay(now(r)); } },
            { "out", [](GameRig& r) { r.core.engine().PlayerLost(1); } },
            { "game over", [](GameRig& r) { r.core.engine().stopGame(); } },
            { "watching", [now](GameRig& r) { r.core.engine().watchRunningGame(now(r)); } },
            { "left", [](GameRig& r) { r.core.engine().abandonGame(); } },
            { "not started", [](GameRig& r) { r.core.engine().clearGameStarted(); } },
            { "asked to stop", [](GameRig& r) { r.core.engine().requestStop(); } },
            { "spectating", [now](GameRig& r) { r.core.engine().startGame(now(r), false); } },
            { "stopped playing", [](GameRig& r) { r.core.engine().stopPlaying(); } },
        },
    };
    for (const std::vector<Step>& game : games) {
        GameRig rig;
        EXPECT_EQ(rig.window.flags, rig.core.engine().gameFlags()) << "as wired";
        for (const Step& step : game) {
            SCOPED_TRACE(step.what);
            step.act(rig);
            EXPECT_EQ(rig.window.flags, rig.core.engine().gameFlags());
        }
    }
}
