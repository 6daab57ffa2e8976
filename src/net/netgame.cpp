// A network game on the client: the requests of its start, stop, pause and resume and of the
// own loss, its start with the server's rules and start heights, joining one already running,
// its stop, the server's settings, common level, pause and resume, the lines added to all, the
// level steps the player's lines earn, and game over with the winners and the statistics.

#include "net/netgame.h"

#include "common/clock.h"
#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/clientstate.h"
#include "net/clientview.h"
#include "net/wire/gameoptions.h"
#include "net/wire/toserver.h"

namespace kalvon {

using namespace wire;

NetGame::NetGame(NetGameParts parts)
    : m(parts)
{
}

void NetGame::requestStartGame()
{
    send(m.sender, toServer::StartGame{});
}

void NetGame::requestStopGame()
{
    send(m.sender, toServer::StopGame{});
}

// Only marks the request in the state; nothing goes to the server from here.
void NetGame::askedToStart()
{
    m.status.change([](ClientState& s) { s.startAsked = true; });
}

void NetGame::askedToStop()
{
    m.status.change([](ClientState& s) { s.stopAsked = true; });
}

void NetGame::sendPauseGame()
{
    send(m.sender, toServer::PauseGame{});
}

void NetGame::sendResumeGame()
{
    send(m.sender, toServer::ResumeGame{});
}

void NetGame::sendPlayerLost()
{
    send(m.sender, toServer::PlayerLost{});
}

void NetGame::ClientMsgGameStarted(const toClient::GameStarted& message)
{
    // Board 1 is cleared first; every held spot's board is cleared again in the loop below.
    ClearNetBoard(Board{ 1 });
    // A stop request from the last game no longer applies once a new game starts.
    m.status.change([](ClientState& s) {
        s.game = ClientGame::Started;
        s.stopAsked = false;
    });
    m.ports.fieldDrawing.ClearTrails();
    // Per-game statistics restart here and are read back by printStatistics at game over.
    m_stats = GameStats{};
    m.view.PlayGameMusic();
    // Options of the wrong length keep the rules of the last game.
    if (message.options) {
        const EngineState& s = m.engine.state();
        GameRules rules = s.Rules;
        BlockOccurancy occurancy = s.InetBlockOccurancy;
        ApplyGameOptions(*message.options, rules, occurancy);
        m.engine.setRules(rules, occurancy);
    }
    const bool playing = m.roster.isPlaying();
    // startGame gets whether this client plays, so a spectator's engine runs without a field of
    // its own.
    m.engine.startGame(m.clock.nowMs(), playing);
    // The spot held at the start is remembered here, even if the seat changes later.
    m_revengeSlot = m.roster.MySpot();
    const GameRules& rules = m.engine.state().Rules;
    m.view.showActiveLevel(rules.samelevel);

    for (const Spot spot : kPlayingSpots) {
        const PlayerIndex holder = m.roster.spotPlayer(spot);
        // Holders unknown to the roster are skipped; known ones get a clean board and come back
        // alive.
        if (!m.roster.player(holder))
            continue;
        if (const std::optional<Board> board = m.roster.boardOf(spot)) {
            m.boards.DrawNetPlayerBackground(board->value());
            ClearNetBoard(*board);
        }
        m.roster.setDead(holder, false);
    }
    // Markers are cleared on every board, held or not.
    for (int board = 1; board <= kInternetFields; ++board) {
        m.opponents.clearMarkers(board);
        m.boards.DrawNetPlayerField(board);
    }
    if (playing) {
        // The start height is indexed by this client's own spot; a height of 3 applies three
        // AddLine specials to the own field.
        const int height = rules.startheight[m.roster.MySpot().slot()];
        for (int row = 0; row < height; ++row)
            m.ports.effects.applySpecial(SpecialType::AddLine, 1);
    }
    m.ports.sideWindows.DrawHeightLed(1);
    m.chat.AddChatText("\r\n*** Server has started game.", true, ChatColour::Server);
    if (m.pages.shownScreen() != kFieldScreen)
        m.pages.ShowFieldScreen();
    playSound(SoundSlot::StartGame);
    // The big field fades in when this client plays or when spot 1 has a holder to show.
    if (m.roster.spotPlayer(Spot{ 1 }) != kNoPlayer || playing)
        m.engine.FadeInField(1);
    // The timer starts last, after the field and boards are ready.
    setGameTimer(true);
}

void NetGame::ClientMsgGameStopped()
{
    m.view.StopMusic();
    // The timer is stopped before the doors are finished, so no tick moves them afterwards.
    setGameTimer(false);
    shutClosingDoors();
    m.chat.AddChatText("\r\n*** Server Stopped Game", true, ChatColour::Server);
    m.engine.FillFieldRandom(1);
    m.engine.FadeOutField(1);
    playSound(SoundSlot::Lose);
    if (m.pages.shownScreen() != kChatScreen)
        m.pages.ShowChatScreen();
    m.engine.stopGame();
    endGame(ClientGame::Stopped);
    // The window caption goes back to the game name and version once the game is over.
    m.caption.setCaption("Kalvon v" + Bytes(kGameVersion));
}

void NetGame::shutClosingDoors()
{
    // The game's tick moves the doors; without it a door still closing (a spot emptied in the
    // game's last moments) would stay open over the board of a player who left it.
    for (int board = 1; board <= kInternetFields; ++board)
        m.boards.finishLostFieldAnimation(board);
}

void NetGame::PrepareClientGame()
{
    // Watching a running game clears both pending requests, since this client asked for neither.
    m.status.change([](ClientState& s) {
        s.game = ClientGame::Watched;
        s.startAsked = false;
        s.stopAsked = false;
    });
    m.ports.fieldDrawing.ClearTrails();
    m.view.PlayGameMusic();
    m.engine.watchRunningGame(m.clock.nowMs());
    m.view.showActiveLevel(m.engine.state().Rules.samelevel);
    // Servers with rooms answer with the fields; the built-in one sent them after its welcome.
    for (const Spot spot : kPlayingSpots)
        send(m.sender, toServer::RequestField{ m.roster.spotPlayer(spot) });
    setGameTimer(true);
}

void NetGame::CheckLevelUp()
{
    // A linelevel of zero or less turns off line-earned levels.
    if (m.engine.state().Rules.linelevel <= 0)
        return;
    m.engine.stepNetworkLevel();
    // The server echoes the common level to everybody, this client included.
    const EngineState& s = m.engine.state();
    // The new level is sent only when common level is on and this client's level passed the shared
    // one; active 3 and own 4 sends 4.
    if (s.ActiveLevel < s.Players[1].Level && s.Rules.samelevel)
        send(m.sender, toServer::CommonLevel{ s.Players[1].Level });
}

void NetGame::ClientMsgGameOver(const toClient::GameOver& message)
{
    // Only a game that runs and is not paused ends here.
    if (!m_gameTimerOn)
        return;
    const bool spectating = m.roster.Spectating();
    for (const Spot spot : kPlayingSpots) {
        const PlayerIndex holder = m.roster.spotPlayer(spot);
        if (holder == kNoPlayer || m.roster.isMe(holder))
            continue;
        const std::optional<Board> board = m.roster.boardOf(spot);
        if (board)
            m.boards.FillLostFieldRandom(board->value());
        // Unless spectating, the own field is filled for each other holder; a spectator fills the
        // big field only for spot 1.
        if (!spectating || spot == Spot{ 1 })
            m.engine.FillFieldRandom(1);
    }

    bool won = false;
    // Paints a winner: this client's own field gets the picture and counts as a win; a spectator's
    // spot 1 is pictured on the big field; anyone else's board is reset.
    const auto paint = [&](PlayerIndex index) {
        const RosterPlayer* info = m.roster.player(index);
        if (m.roster.isMe(index)) {
            m.engine.FillFieldPicture(1);
            won = true;
        } else if (info && m.roster.Spectating() && info->Slot == Spot{ 1 }) {
            m.engine.FillFieldPicture(1);
        } else if (const std::optional<Board> board = m.roster.boardOf(info ? info->Slot : kSpectatorsSpot)) {
            m.boards.ResetNetBoard(board->value());
        }
    };
    Bytes text;
    // Winners missing from the roster are skipped. Solo winners are joined with commas, such as
    // "Ann,Bob".
    for (const PlayerIndex winner : message.winners) {
        const PlayerInfo* info = m.roster.player(winner);
        if (!info)
            continue;
        // The first winner with a team replaces any names gathered so far with "<T> team", paints
        // every spot holder on that team, and stops the loop.
        if (!isNoTeam(info->Team)) {
            // A team wins whole: everybody in a spot on that team is painted.
            const Bytes team = info->Team;
            for (const Spot spot : kPlayingSpots) {
                const PlayerIndex holder = m.roster.spotPlayer(spot);
                const PlayerInfo* mate = m.roster.player(holder);
                if (mate && mate->Team == team)
                    paint(holder);
            }
            text = "<T> " + team;
            break;
        }
        if (!text.empty())
            text += ',';
        text += info->Name;
        paint(winner);
    }

    m.ports.session.StopGameMusic();
    // The timer is stopped before shutClosingDoors, which finishes what the tick would have moved.
    setGameTimer(false);
    shutClosingDoors();
    m.engine.stopGame();
    m.chat.AddChatText("\r\n*** Game Over - Winner(s): " + text, true, ChatColour::Server);
    // Statistics describe the own play, so spectators get none.
    if (!m.roster.Spectating())
        printStatistics(text);
    if (m.pages.shownScreen() != kChatScreen)
        m.pages.ShowChatScreen();
    m.chat.scrollChatToEnd();
    endGame(ClientGame::Over);
    playSound(won ? SoundSlot::Win : SoundSlot::Lose);
}

void NetGame::printStatistics(BytesView winners)
{
    const EngineState& s = m.engine.state();
    StatisticsInput in;
    in.stats = m_stats;
    // Game counters kept by the engine are copied over those in m_stats.
    in.stats.SpecialsGained = s.SpecialsGained;
    in.stats.LinesAddedToAll = s.LinesAddedToAll;
    in.lines = s.Players[1].Lines;
    in.quads = s.Players[1].FourLineClears;
    in.time = gameTimeOf(m.engine.playedTime(m.clock.nowMs()));
    in.winners = Bytes(winners);
    in.specials = s.Rules.specials;
    in.onTeam = !isNoTeam(m.roster.MyTeam());
    bool header = true;
    for (const Bytes& line : GameStatisticsLines(in)) {
        // Only the first line is printed with the header flag set.
        m.chat.AddChatText("\r\n" + line, header, ChatColour::Stat);
        header = false;
    }
}

SettingValues NetGame::ruleValues() const
{
    const EngineState& s = m.engine.state();
    return gameRuleValues(s.Rules, s.InetBlockOccurancy);
}

void NetGame::ClientMsgGameSettings(const toClient::GameSettings& message)
{
    GameRules rules = m.engine.state().Rules;
    BlockOccurancy occurancy = m.engine.state().InetBlockOccurancy;
    // Settings apply to copies of the current rules, then go to the engine. For example, specials
    // on, multiplier off, classic on and common level off print "Special Blocks Enabled, Special
    // Multiplier Disabled, Classic Mode Enabled, Common Level Disabled".
    ApplyGameOptions(message.options, rules, occurancy);
    m.engine.setRules(rules, occurancy);
    Bytes text = "\r\n*** Game Settings - ";
    if (!rules.specials)
        text += "Special Blocks Disabled,";
    else if (rules.linespecial)
        text += "Special Blocks Enabled, Special Multiplier Enabled,";
    else
        text += "Special Blocks Enabled, Special Multiplier Disabled,";
    text += rules.classic ? " Classic Mode Enabled," : " Classic Mode Disabled,";
    text += rules.samelevel ? " Common Level Enabled" : " Common Level Disabled";
    m.chat.AddChatText(text, false, ChatColour::Server);
}

void NetGame::ClientMsgCommonLevel(const toClient::CommonLevel& message)
{
    m.engine.setCommonLevel(message.level);
}

void NetGame::ClientMsgPaused()
{
    // Only the game this client is in pauses; told twice, it stays paused once.
    if (m.status.state().gameRuns()) {
        m.engine.serverPaused(m.clock.nowMs());
        setGameTimer(false);
        m.ports.session.PauseMusic();
    }
    m.chat.AddChatText("\r\n*** Server paused game.", true, ChatColour::Server);
}

void NetGame::ClientMsgResumed()
{
    if (m.status.state().gameRuns()) {
        m.engine.serverResumed(m.clock.nowMs());
        setGameTimer(true);
        m.ports.session.ResumeMusic();
    }
    m.chat.AddChatText("\r\n*** Server unpaused game.", true, ChatColour::Server);
}

void NetGame::addLinesToAll(int lines)
{
    send(m.sender, toServer::LinesToAll{ lines });
    // A local echo as a relay from this client's own index prints the chat line; the relay handler
    // returns before applying lines to the sender.
    ClientMsgLinesAdded(toClient::LinesRelay{ m.roster.MyIndex(), lines });
}

void NetGame::ClientMsgLinesAdded(const toClient::LinesRelay& message)
{
    const PlayerInfo* from = m.roster.player(message.sender);
    if (!from)
        return;
    const int count = message.lines;
    const Bytes senderName = from->Name;
    const Bytes senderTeam = from->Team;
    m.chat.AddChatText("\r\n" + vb::formatInt(count) + (count < 2 ? " line added" : " lines added"), true,
        ChatColour::SpecialBad);
    m.chat.AddChatText(" to ", false, ChatColour::Normal);
    m.chat.AddChatText("all", true, ChatColour::SpecialTarget);
    m.chat.AddChatText(" from ", false, ChatColour::Normal);
    m.chat.AddChatText(senderName, true, ChatColour::SpecialUser);

    // useTypedTeam runs before the team comparison below and before the early return.
    m.roster.useTypedTeam();
    if (m.roster.isMe(message.sender) || !m.roster.isPlaying())
        return;
    // Teams compare case-insensitively; a sender with no team hits everyone. A count of 2 applies
    // two AddLine specials, then sends one field update.
    if (isNoTeam(senderTeam) || toLower(senderTeam) != toLower(m.roster.TeamName())) {
        for (int i = 0; i < count; ++i)
            m.ports.effects.applySpecial(SpecialType::AddLine, 1);
        SendFieldUpdate();
    }
}

void NetGame::ClientMsgPlayerLost(const toClient::PlayerOut& message)
{
    const RosterPlayer* info = m.roster.player(message.player);
    if (!info)
        return;
    // The dead flag is set before the field is filled; the field is filled randomly only when the
    // player isn't this client's own playing spot.
    m.roster.setDead(message.player, true);
    // The own spot is left alone: the engine fills the own field when this client loses.
    if (m.roster.Spectating() && info->Slot == Spot{ 1 })
        m.engine.FillFieldRandom(1);
    else if (const std::optional<Board> board = m.roster.boardOf(info->Slot))
        m.boards.FillLostFieldRandom(board->value());
}

void NetGame::MarkMyPlayerDead()
{
    m.roster.setDead(m.roster.MyIndex(), true);
}

void NetGame::lossAcknowledged()
{
    m.engine.stopPlaying();
}

void NetGame::leaveRoomGame()
{
    // The music and timer stop before the engine, and the client state is marked Left before the
    // engine's game stops.
    m.view.StopMusic();
    setGameTimer(false);
    m.engine.stopPlaying();
    m.engine.FadeOutField(1);
    endGame(ClientGame::Left);
    m.engine.stopGame();
}

void NetGame::endOnDisconnect(bool hosting)
{
    // Either an active engine game or a running timer counts as a game to abandon.
    if (m.engine.state().GameActive || m_gameTimerOn) {
        setGameTimer(false);
        m.view.StopMusic();
        // The game ends here: a step of it that waited must not go on.
        m.engine.abandonGame();
        m.engine.FillFieldRandom(1);
    }
    // A hosting copy keeps its game and the start it asked: its own server still runs the game.
    if (hosting)
        return;
    // Only a non-hosting copy forgets that a game was started and clears its state to no game.
    m.engine.clearGameStarted();
    endGame(ClientGame::None);
}

void NetGame::hostedGameEnded()
{
    m.status.change([](ClientState& s) {
        // startAsked is cleared only while offline; a connected copy keeps its request.
        if (s.phase == ClientPhase::Offline)
            s.startAsked = false;
    });
}

// --- small helpers ---

void NetGame::endGame(ClientGame end)
{
    // Every end clears startAsked but leaves stopAsked, which only a new start clears.
    m.status.change([end](ClientState& s) {
        s.game = end;
        s.startAsked = false;
    });
}

void NetGame::playSound(SoundSlot slot)
{
    if (m.engine.state().Options.sounds)
        m.ports.sounds.playSound(slot);
}

void NetGame::setGameTimer(bool running)
{
    // The flag mirrors the session timer; ClientMsgGameOver and endOnDisconnect read it.
    m_gameTimerOn = running;
    m.ports.session.SetGameTimer(running);
}

} // namespace kalvon
