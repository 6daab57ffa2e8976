// A network game on the client: its start with the server's rules and start heights, pause
// and resume, the common level and the level steps, the server's stop, and game over with
// its winners and the statistics text, through the whole client; and the game alone, on a
// recording sender and view: the state it gives each game event.

#include "clienttest.h"
#include "engine/levels.h"
#include "net/clientstate.h"
#include "net/netgame.h"
#include "recordingsender.h"

#include <functional>

using namespace kalvon;
using namespace kalvon::testing;
namespace toClient = kalvon::wire::toClient;
namespace toServer = kalvon::wire::toServer;

TEST_F(ClientTest, GameStartTakesTheServersRulesAndStartHeight)
{
    struct Case {
        const char* name;
        int spot; // 0 watches
        bool hosting;
        bool samelevel;
        int addedLines;
        bool pauseEnabled;
    };
    for (const Case& c : { Case{ "spot 1", 1, false, false, 7, true },
             Case{ "spot 3", 3, false, true, 3, false }, Case{ "host in spot 3", 3, true, false, 3, true },
             Case{ "spectator", 0, false, false, 0, false } }) {
        SCOPED_TRACE(c.name);
        builtInServer.running = c.hosting;
        seat(c.spot);
        wire::HostRules rules;
        rules.startlevel = 5;
        rules.specials = 1;
        rules.maxspecials = 4;
        rules.samelevel = c.samelevel;
        rules.startheight = { 0, 7, 0, 3, 0, 0, 0 };
        EXPECT_EQ(startGame(rules), std::vector<Bytes>{});

        const bool playing = c.spot > 0;
        EXPECT_EQ(
            rig.effects.calls, std::vector<std::string>(static_cast<std::size_t>(c.addedLines), "AddLine 1"));
        EXPECT_EQ(state().Rules.maxspecials, 4);
        EXPECT_TRUE(state().Rules.specials);
        EXPECT_EQ(state().Players[1].Level, 5);
        EXPECT_EQ(state().ActiveLevel, 5);
        EXPECT_EQ(state().Players[1].FallSpeed, FallSpeedFor(5)) << "the smooth fall keeps gravity's pace";
        EXPECT_EQ(rig.log.label(LabelId::Level, 1), 5);
        EXPECT_EQ(rig.log.label(LabelId::ActiveLevel, 1), c.samelevel ? 5 : 0);
        EXPECT_EQ(view.activeLevelShown, c.samelevel);
        EXPECT_EQ(state().GameActive, playing);
        EXPECT_EQ(state().Players[1].PieceInPlay, playing);
        EXPECT_TRUE(state().GameStarted);
        EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "*** Server has started game." });
        EXPECT_EQ(view.screen, kFieldScreen);
        EXPECT_EQ(isOn(controls().game.pauseGame), c.pauseEnabled);
        EXPECT_FALSE(isOn(controls().lobby.teamButton, true));
        EXPECT_EQ(controls().game.startCaption, "Stop Game");
        EXPECT_EQ(rig.log.count("GameTimer on"), 1);
        EXPECT_EQ(view.count("PlayGameMusic"), 1);
        // Bob's and Cy's boards are cleared over a fresh background; every board is redrawn.
        const int bobBoard = c.spot == 3 ? 2 : 1;
        EXPECT_EQ(view.count("DrawNetPlayerBackground " + std::to_string(bobBoard)), 1);
        EXPECT_EQ(view.count("DrawNetPlayerBackground 3"), 1);
        for (int board = 1; board <= kInternetFields; ++board)
            EXPECT_GE(view.count("DrawNetPlayerField " + std::to_string(board)), 1);
        if (playing) {
            EXPECT_EQ(client.game().RevengeSlot().value(), c.spot);
        }
        client.disconnectFromServer();
    }
}

TEST_F(ClientTest, OptionsOfTheWrongLengthKeepTheLastRules)
{
    seat(1);
    wire::HostRules rules;
    rules.maxspecials = 9;
    rules.classic = 1;
    startGame(rules);
    deliver({ msg(toClient::MsgGameStarted, "short") }); // options of the wrong length
    EXPECT_EQ(state().Rules.maxspecials, 9);
    EXPECT_TRUE(state().Rules.classic);
    EXPECT_TRUE(state().GameActive);
}

TEST_F(ClientTest, PauseResumeAndTheCommonLevel)
{
    seat(1);
    startGame();
    clock.advance(4000);
    deliver({ encode(toClient::GamePaused{}) });
    EXPECT_FALSE(state().GameActive);
    EXPECT_EQ(state().PlayTimeTotal, 4000);
    EXPECT_EQ(rig.log.count("GameTimer off"), 1);
    EXPECT_EQ(rig.log.count("PauseMusic"), 1);
    clock.advance(9000);
    deliver({ encode(toClient::GameResumed{}) });
    EXPECT_TRUE(state().GameActive);
    EXPECT_EQ(state().PlayTimeStart, clock.nowMs());
    EXPECT_EQ(rig.log.count("ResumeMusic"), 1);
    EXPECT_EQ(view.chatLines(),
        (std::vector<Bytes>{
            "*** Server has started game.", "*** Server paused game.", "*** Server unpaused game." }));

    // The common level only rises, and at most to 100.
    struct Case {
        int level;
        int active;
    };
    for (const Case& c : { Case{ 7, 7 }, Case{ 3, 7 }, Case{ 120, 100 }, Case{ 99, 100 } }) {
        SCOPED_TRACE(c.level);
        deliver({ encode(toClient::CommonLevel{ c.level }) });
        EXPECT_EQ(state().ActiveLevel, c.active);
        EXPECT_EQ(state().Players[1].FallSpeed, FallSpeedFor(c.active));
        EXPECT_EQ(rig.log.label(LabelId::ActiveLevel, 1), c.active);
    }
}

// The server's pause is the game's, in every program that takes part: the game counts as
// paused (the pause button resumes), the time played stops once however often the server says
// so, and goes on after the resume without the pause; a spectator's and a loser's game stays
// inactive through the resume. Outside a game the lines only print their notice.
TEST_F(ClientTest, TheServersPauseIsTheGamesWhoeverAskedForIt)
{
    struct Case {
        const char* what;
        int spot; // 0 watches
        bool lost;
    };
    for (const Case& c : { Case{ "playing in spot 2", 2, false }, Case{ "watching", 0, false },
             Case{ "out of the game", 3, true } }) {
        SCOPED_TRACE(c.what);
        seat(c.spot);
        startGame();
        if (c.lost) {
            state().GameActive = true;
            rig.engine.PlayerLost(1);
        }
        const bool active = state().GameActive;
        clock.advance(4000);
        deliver({ encode(toClient::GamePaused{}) });
        EXPECT_TRUE(state().GamePaused);
        EXPECT_FALSE(state().GameActive);
        EXPECT_TRUE(controls().game.pauseResumes);
        EXPECT_EQ(controls().game.pauseCaption, "Unpause Game");
        EXPECT_EQ(state().PlayTimeTotal, 4000);
        clock.advance(9000);
        deliver({ encode(toClient::GamePaused{}) }); // the host asked too
        EXPECT_EQ(state().PlayTimeTotal, 4000) << "a pause counts once";
        clock.advance(1000);
        deliver({ encode(toClient::GameResumed{}) });
        EXPECT_FALSE(state().GamePaused);
        EXPECT_EQ(state().GameActive, active);
        EXPECT_FALSE(controls().game.pauseResumes);
        EXPECT_EQ(rig.engine.playedTime(clock.nowMs()), 4000);
        clock.advance(500);
        deliver({ encode(toClient::GameResumed{}) });
        EXPECT_EQ(rig.engine.playedTime(clock.nowMs()), 4500) << "a resume of a running game loses nothing";
        EXPECT_EQ(rig.log.count("GameTimer off"), 2);
        client.disconnectFromServer();
        rig.log.clear();
    }

    // Without a game the server's lines change nothing but the chat.
    seat(1);
    deliver({ encode(toClient::GamePaused{}), encode(toClient::GameResumed{}) });
    EXPECT_FALSE(state().GamePaused);
    EXPECT_FALSE(state().GameActive);
    EXPECT_EQ(rig.log.count("GameTimer on"), 0);
    EXPECT_EQ(
        view.chatLines(), (std::vector<Bytes>{ "*** Server paused game.", "*** Server unpaused game." }));
}

TEST_F(ClientTest, LevelStepsOverTheLinesOfInternetPlay)
{
    seat(1);
    wire::HostRules rules;
    rules.linelevel = 2;
    rules.raiselevel = 3;
    rules.samelevel = 1;
    rules.startlevel = 98;
    startGame(rules);
    ASSERT_EQ(state().Players[1].Level, 98);

    state().ActiveLevel = 90;
    state().LevelLineCount = 5;
    client.game().CheckLevelUp();
    EXPECT_EQ(state().Players[1].Level, 100);
    EXPECT_EQ(state().LevelLineCount, 1);
    EXPECT_EQ(rig.log.label(LabelId::Level, 1), 100);
    // The server echoes the common level to everybody; the level of the game is not touched here.
    EXPECT_LINE(&server, encode(toServer::CommonLevel{ 100 }));
    EXPECT_EQ(state().ActiveLevel, 90);

    // With the common level already there, or levels that never rise, nothing is sent.
    state().ActiveLevel = 100;
    state().LevelLineCount = 2;
    client.game().CheckLevelUp();
    state().Rules.linelevel = 0;
    state().LevelLineCount = 50;
    client.game().CheckLevelUp();
    EXPECT_EQ(state().LevelLineCount, 50);
    EXPECT_EQ(deliver({}), std::vector<Bytes>{});
}

TEST_F(ClientTest, TheGamesRequestsReachTheServerAsTheirLines)
{
    seat(1);
    startGame();
    server.clear();
    struct Case {
        const char* name;
        std::function<void()> request;
        Bytes line;
    };
    const Case cases[] = {
        { "start", [this] { client.game().requestStartGame(); }, "M" },
        { "stop", [this] { client.game().requestStopGame(); }, "N" },
        { "the engine's pause", [this] { rig.engine.PauseGame(); }, "O" },
        { "the engine's resume", [this] { rig.engine.ResumeGame(); }, "P" },
        { "lines to all", [this] { client.game().addLinesToAll(2); }, "F;\x98" },
        { "the engine's lost game", [this] { rig.engine.PlayerLost(1); }, "G" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.request();
        EXPECT_LINE(&server, c.line);
    }
    // The server relays the lines to the others only: the own log has them already.
    EXPECT_NE(view.chatText().find("2 lines added to all from Ann"), Bytes::npos);
}

TEST_F(ClientTest, ServerStopsTheGame)
{
    seat(1);
    startGame();
    state().Options.sounds = true;
    view.clear();
    deliver({ encode(toClient::GameStopped{}) });
    EXPECT_EQ(view.chatLines(), std::vector<Bytes>{ "*** Server Stopped Game" });
    EXPECT_FALSE(state().GameActive);
    EXPECT_FALSE(state().GameStarted);
    EXPECT_EQ(controls().game.startCaption, "Start Game");
    EXPECT_FALSE(isOn(controls().game.pauseGame, true));
    EXPECT_TRUE(isOn(controls().lobby.teamButton));
    EXPECT_EQ(view.screen, kChatScreen);
    EXPECT_EQ(view.windowCaption, "Kalvon v1.91");
    EXPECT_EQ(rig.log.sounds, std::vector<SoundSlot>{ SoundSlot::Lose });
    EXPECT_EQ(rig.log.count("GameTimer off"), 1);
    EXPECT_EQ(view.count("StopMusic"), 1);
}

TEST_F(ClientTest, GameOverNamesTheWinnersAndPrintsTheStatistics)
{
    seat(1);
    wire::HostRules rules;
    rules.specials = 1;
    rules.maxspecials = 5;
    startGame(rules);
    state().Options.sounds = true;

    // Two specials used (Add Line on teammate Bob, Clear Line on oneself), three received.
    state().Players[1].lstSpecials = { 7, 6 };
    client.game().SendSpecial(Spot{ 2 });
    client.game().SendSpecial(Spot{ 1 });
    deliver({ encode(toClient::SpecialRelay{ SpecialType::FlashScreen, PlayerIndex{ 2 }, PlayerIndex{ 1 } }),
        encode(toClient::SpecialRelay{ SpecialType::Tremor, PlayerIndex{ 3 }, PlayerIndex{ 1 } }) });
    state().Players[1].Lines = 25;
    state().Players[1].FourLineClears = 2;
    state().LinesAddedToAll = 3;
    state().SpecialsGained = 4;
    clock.advance(150000);
    view.clear();
    rig.log.clear();

    deliver({ encode(toClient::GameOver{ { PlayerIndex{ 1 } } }) });
    EXPECT_EQ(view.chatLines(),
        (std::vector<Bytes>{
            "*** Game Over - Winner(s): <T> red",
            "---- Game Statisitics ----",
            "Game Time: 2 min 30 sec",
            "Winner(s): <T> red",
            "Number of lines: 25",
            "Lines per minute: 10",
            "Number of quads: 2",
            "Quads per minute: 0.8",
            "Number of lines added to all: 3",
            "Number of specials gained: 4",
            "Number of specials used: 2",
            "Number of specials used on self: 1",
            "Number of good specials used: 1",
            "Number of bad specials used: 1",
            "Number of specials received: 3",
            "Number of specials used on teammates: 2",
            "Number of specials received from teammates: 1",
            "Specials used per minute: 0.8",
            "Specials received per minute: 1.2",
        }));
    EXPECT_EQ(view.chat[0], (ChatRun{ "\r\n*** Game Over - Winner(s): <T> red", true, ChatColour::Server }));
    EXPECT_EQ(view.chat[1], (ChatRun{ "\r\n---- Game Statisitics ----", true, ChatColour::Stat }));
    EXPECT_EQ(view.chat[2], (ChatRun{ "\r\nGame Time: 2 min 30 sec", false, ChatColour::Stat }));
    // The losers' boards are filled; the team wins whole: this client's field and Bob's board.
    for (const char* call : { "FillLostFieldRandom 1", "FillLostFieldRandom 3", "ResetNetBoard 1",
             "ShowChatScreen", "scrollChatToEnd" })
        EXPECT_EQ(view.count(call), 1) << call;
    EXPECT_EQ(view.count("ResetNetBoard 3"), 0);
    EXPECT_TRUE(state().Players[1].GameOverShown);
    EXPECT_EQ(rig.log.sounds, std::vector<SoundSlot>{ SoundSlot::Win });
    EXPECT_FALSE(state().GameStarted);
    EXPECT_EQ(controls().game.startCaption, "Start Game");
    EXPECT_TRUE(isOn(controls().game.teamBox));

    // Over already: a second game-over line changes nothing.
    view.clear();
    deliver({ encode(toClient::GameOver{ { PlayerIndex{ 1 } } }) });
    EXPECT_TRUE(view.chat.empty());
}

TEST_F(ClientTest, GameOverTextsOfSingleWinnersSpectatorsAndPausedGames)
{
    struct Case {
        const char* name;
        int spot;
        std::vector<Bytes> before; // lines before the game over
        Bytes gameOver; // the game-over line
        std::vector<Bytes> chat; // the game-over line and the first line after it; none: ignored
        std::vector<SoundSlot> sounds;
    };
    const Bytes noTeams = encode(toClient::TeamChanged{ PlayerIndex{ 2 }, "\r" });
    const std::vector<Case> cases = {
        { "two winners without a team", 1,
            { noTeams, encode(toClient::TeamChanged{ PlayerIndex{ 1 }, "\r" }) },
            encode(toClient::GameOver{ { PlayerIndex{ 1 }, PlayerIndex{ 2 } } }),
            { "*** Game Over - Winner(s): Ann,Bob", "---- Game Statisitics ----" }, { SoundSlot::Win } },
        // A list element that is not one player is skipped; an unknown player is too.
        { "lost to Cy", 1, {}, msg(toClient::MsgGameOver, pc(3) + ",xx," + pc(50)),
            { "*** Game Over - Winner(s): Cy", "---- Game Statisitics ----" }, { SoundSlot::Lose } },
        { "spectator", 0, {}, encode(toClient::GameOver{ { PlayerIndex{ 2 } } }),
            { "*** Game Over - Winner(s): <T> red" }, { SoundSlot::Lose } },
        { "paused", 1, { encode(toClient::GamePaused{}) }, encode(toClient::GameOver{ { PlayerIndex{ 2 } } }),
            {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seat(c.spot);
        startGame();
        state().Options.sounds = true;
        deliver(c.before);
        view.clear();
        rig.log.sounds.clear();
        deliver({ c.gameOver });
        std::vector<Bytes> lines = view.chatLines();
        // A spectator prints no statistics.
        if (c.spot > 0)
            lines.resize(std::min(lines.size(), c.chat.size()));
        EXPECT_EQ(lines, c.chat);
        EXPECT_EQ(rig.log.sounds, c.sounds);
        client.disconnectFromServer();
    }
}

namespace {

// The game alone over an engine in internet mode: what it sends goes to a recording sender,
// what it shows and its state to a recording view.
struct NetGameTest : ::testing::Test {
    FakeClock clock;
    NetEngineRig rig{ clock };
    RecordingSender sender;
    RecordingClientView view;
    ClientRoster roster;
    ClientStatus status{ view, roster };
    bool hosting = false;
    OpponentBoards boards;
    NetGame game{ NetGameParts{ sender, status, roster, rig.engine, netGamePorts(rig), clock, view, view,
        view, view, view, boards } };

    // A server welcomes this client (index 1) and the lobby seats it in `spot`.
    void takeSpot(int spot)
    {
        wire::toClient::SlotHolders holders{};
        holders.fill(kNoPlayer);
        holders[size_t(spot)] = PlayerIndex{ 1 };
        roster.welcome(PlayerIndex{ 1 }, holders);
        status.change([](ClientState& s) {
            s.phase = ClientPhase::Lobby;
            s.connected = true;
        });
    }
    // The window's controls of the state, the flags the engine told and the hosting.
    ClientControls controls() const
    {
        return controlsFor({ rig.ports.window.flags, view.state, HostingState{ hosting, false } });
    }
};

std::string shown(bool offer)
{
    return offer ? "on" : "off";
}

} // namespace

// Each game event names the game the state is at and what it decides of pausing: the pause
// button and the File menu's pause item (F3) alike, only for the host and for spot 1, whose
// pauses the server obeys, whoever started the game, and for a start this program asked; the
// team while no game runs.
TEST_F(NetGameTest, EveryGameEventGivesTheStateItsGameAndPauseOffers)
{
    struct Step {
        const char* what;
        std::function<void(NetGameTest&)> act;
        ClientGame game;
        const char* pause; // the pause button, the pause item, the team button
        const char* item;
        const char* team;
        const char* start; // the start button's caption
    };
    const auto started = [](int spot, bool hosting) {
        return [spot, hosting](NetGameTest& t) {
            t.takeSpot(spot);
            t.hosting = hosting;
            t.game.ClientMsgGameStarted(toClient::GameStarted{ wire::HostRules{} });
        };
    };
    const auto asked = [](NetGameTest& t) {
        t.takeSpot(1);
        t.rig.engine.requestStart();
        t.game.askedToStart();
    };
    const Step steps[] = {
        { "asked in spot 1", asked, ClientGame::None, "on", "on", "on", "Stop Game" },
        { "started in spot 1", started(1, false), ClientGame::Started, "on", "on", "off", "Stop Game" },
        { "stopped", [](NetGameTest& t) { t.game.ClientMsgGameStopped(); }, ClientGame::Stopped, "off", "off",
            "on", "Start Game" },
        { "started in spot 3", started(3, false), ClientGame::Started, "off", "off", "off", "Stop Game" },
        { "over", [](NetGameTest& t) { t.game.ClientMsgGameOver({}); }, ClientGame::Over, "off", "off", "on",
            "Start Game" },
        { "started by the host in spot 3", started(3, true), ClientGame::Started, "on", "on", "off",
            "Stop Game" },
        { "the room left", [](NetGameTest& t) { t.game.leaveRoomGame(); }, ClientGame::Left, "off", "off",
            "on", "Start Game" },
        { "watched",
            [](NetGameTest& t) {
                t.hosting = false;
                t.game.PrepareClientGame();
            },
            ClientGame::Watched, "off", "off", "off", "Stop Game" },
        // The host's own server obeys its pauses, whichever seat its client has.
        { "watched by the host", [](NetGameTest& t) { t.hosting = true; }, ClientGame::Watched, "on", "on",
            "off", "Stop Game" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        EXPECT_EQ(view.state.game, step.game);
        const ClientControls c = controls();
        EXPECT_EQ(shown(c.game.pauseGame), step.pause);
        EXPECT_EQ(shown(c.game.menuPause), step.item);
        EXPECT_EQ(shown(c.lobby.teamButton), step.team);
        EXPECT_EQ(c.game.startCaption, step.start);
    }
}
