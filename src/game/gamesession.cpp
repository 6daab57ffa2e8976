/*
 * Runs the start, stop and pause flow and the File and game-mode menus for the window. StartGame
 * and StopGame branch on the engine's game mode. In internet play they only ask the client or the
 * server, and the server's messages do the rest. In local play they set the engine up from the
 * options, start it, stamp the held keys, fade the fields in and start the ticker and the music.
 * Each menu click and hover is checked against the offers of the window's controls, asked afresh
 * on every call. The two hover fields keep the rows the menus draw highlighted.
 */
#include "game/gamesession.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/music/gamemusic.h"
#include "engine/gameengine.h"
#include "game/gamedrawing.h"
#include "game/gameoptions.h"
#include "game/gametick.h"
#include "game/gamewindow.h"
#include "game/heldkeys.h"
#include "game/internetparts.h"
#include "game/soundplayer.h"
#include "platform/gameticker.h"
#include "render/themerecord.h"

namespace kalvon {

namespace {

// Markers 5 and 6 are second hot areas of items 0 and 1.
int fileItemOf(int marker)
{
    // Example: marker 5 gives item 0 (Start/Stop) and marker 6 gives item 1; marker 3 passes
    // through as High Scores.
    if (marker == 5)
        return 0;
    if (marker == 6)
        return 1;
    // Markers outside 0..6 pass through unchanged and fall to fileItemEnabled's default, so they
    // stay disabled.
    return marker;
}

MusicOptions musicOptions(const Options& options)
{
    return { options.sound.playMusic, options.sound.useThemeMusic };
}

} // namespace

GameSession::GameSession(const GameSessionParts& parts)
    : m(parts)
{
}

void GameSession::StartGame()
{
    // Trails are cleared before the mode branch, so internet and local starts both lose the old
    // ones.
    m.drawing.field().ClearTrails();
    m.pages.showFileMenu(false);
    if (m.engine.state().GameMode == GameMode::Internet) {
        startInternetGame();
        return;
    }
    m.engine.requestStart();
    startLocalGame();
}

void GameSession::startInternetGame()
{
    const InternetParts& net = m.internet.parts();
    // Counts the playing spots the client's roster has filled; only a count of zero changes the
    // flow.
    int players = 0;
    for (const Spot slot : kPlayingSpots)
        if (net.roster.spotPlayer(slot) != kNoPlayer)
            ++players;
    // A start refused leaves no game counted as started.
    if (players == 0) {
        // Topmost is cleared while the message box is up and applied again after it closes.
        m.stayOnTop.ClearTopmost();
        m.dialogs.messageBox("No players available, can't start game!", "Error", MessageIcon::Critical);
        m.stayOnTop.ApplyStayOnTop();
        return;
    }
    // The server is asked if this program hosts it, otherwise the client if it is connected; with
    // neither, only requestStart and askedToStart have run.
    m.engine.requestStart();
    // The game itself starts when the server's start message arrives.
    net.client.askedToStart();
    if (net.server.isRunning())
        net.server.ServerStartGame(kHostSender);
    else if (net.session.Connected())
        net.client.requestStartGame();
}

void GameSession::startLocalGame()
{
    const EngineState& s = m.engine.state();
    const bool twoPlayers = s.GameMode == GameMode::TwoPlayers;
    const int players = twoPlayers ? 2 : 1;
    if (twoPlayers) {
        m.texts.showActiveLevels(m.options.gameOptions.sameLevel != 0);
        // A two-player game plays by the rules of the server page, as a hosted one would.
        GameRules rules = s.Rules;
        BlockOccurancy inetOccurancy = s.InetBlockOccurancy;
        // The engine takes the rebuilt rules only when ApplyGameOptions returns true; otherwise it
        // keeps its current ones.
        if (wire::ApplyGameOptions(wire::BuildGameOptions(hostRulesFrom(m.options)), rules, inetOccurancy))
            m.engine.setRules(rules, inetOccurancy);
    }
    m.engine.setOptions(engineOptionsFrom(m.options));
    m.engine.setBlockOccurancy(m.options.blockOccurancy);
    m.engine.startGame(m.clock.nowMs());
    // A key already held at the start waits one delay before it acts.
    for (LocalField p : localPlayerFields(players))
        for (KeyAction action : kMovementActions)
            m.keys.lastTime(p, action) = m.clock.nowMs();

    m.sounds.playSound(SoundSlot::StartGame);
    // Field 2 fades in only in two-player games.
    m.engine.FadeInField(1);
    if (twoPlayers)
        m.engine.FadeInField(2);
    // The music box's text goes in as a copy: the theme's music only stands in for it here.
    std::filesystem::path music = m.options.sound.lastMusic;
    PlayGameMusic(m.music, musicOptions(m.options), m.themes.ThemeMusic, music);
    // The ticker starts only after the engine, the keys and the sounds are set, so the first tick
    // runs on a started game.
    SetGameTimer(true);
    m.focus.FocusField();
}

void GameSession::StopGame()
{
    m.drawing.field().ClearTrails();
    // requestStop runs in both modes, before the mode branch.
    m.engine.requestStop();
    m.pages.showFileMenu(false);
    if (m.engine.state().GameMode == GameMode::Internet) {
        // The server's stop message resets the rest.
        const InternetParts& net = m.internet.parts();
        net.client.askedToStop();
        // A connected client asks the server to stop; otherwise this program's own server is told
        // to stop.
        if (net.session.Connected())
            net.client.requestStopGame();
        else
            net.server.ServerStopGame();
        return;
    }
    // The tick writes the game time into the caption, so the caption is set back to the program's
    // name here.
    m.caption.setCaption(kProgramCaption);
    m.engine.stopGame();
    SetGameTimer(false);
    // Both fields close and fill, the hidden second one of a one-player game too.
    m.engine.FadeOutField(1);
    m.engine.FadeOutField(2);
    m.engine.FillFieldRandom(1);
    m.engine.FillFieldRandom(2);
    StopGameMusic();
    m.sounds.playSound(SoundSlot::Lose);
}

void GameSession::SetGameTimer(bool enabled)
{
    if (enabled)
        m.ticker.start();
    else
        m.ticker.stop();
}

void GameSession::PauseMusic()
{
    m.music.PauseMusic();
}

void GameSession::ResumeMusic()
{
    m.music.ResumeMusic();
}

void GameSession::StopGameMusic()
{
    kalvon::StopGameMusic(m.music);
}

GameOffers GameSession::offers() const
{
    return m_controls ? m_controls->offers() : GameOffers{};
}

bool GameSession::fileItemEnabled(int marker) const
{
    const GameOffers offered = offers();
    // High Scores and Exit always take clicks, start, pause and game mode follow the offers, and
    // any other item is disabled.
    switch (fileItemOf(marker)) {
    case int(FileItem::StartStop): return offered.start;
    case int(FileItem::PauseResume): return offered.pause;
    case int(FileItem::GameMode): return offered.gameMode;
    case int(FileItem::HighScores):
    case int(FileItem::Exit): return true;
    default: return false;
    }
}

void GameSession::fileMenuItemClicked(int marker)
{
    // A disabled item takes no clicks.
    if (!fileItemEnabled(marker))
        return;
    m.sounds.playSound(SoundSlot::Click);
    const GameOffers offered = offers();
    switch (FileItem(fileItemOf(marker))) {
    case FileItem::StartStop:
        // startStops tells that the item now stops a running game; otherwise the same click starts
        // one. pauseResumes works the same way for pause.
        if (offered.startStops)
            StopGame();
        else
            StartGame();
        break;
    case FileItem::PauseResume:
        if (offered.pauseResumes)
            m.engine.ResumeGame();
        else
            m.engine.PauseGame();
        break;
    case FileItem::HighScores:
        // The menu closes on the choice, before the table's window comes up over it.
        closeMenus();
        m.pages.showHighScores();
        // Returns before the submenu line below, so the menus stay as closeMenus left them.
        return;
    case FileItem::Exit: m.pages.closeWindow(); break;
    case FileItem::GameMode: break;
    }
    // The game-mode submenu shows only after a Game Mode click and is hidden after every other
    // item.
    m.pages.showGameModeMenu(fileItemOf(marker) == int(FileItem::GameMode));
}

void GameSession::closeMenus()
{
    m.pages.showGameModeMenu(false);
    m.pages.showFileMenu(false);
}

void GameSession::fileMenuItemHovered(int marker)
{
    if (!fileItemEnabled(marker))
        return;
    // A disabled item leaves the old hover and the drawing as they were.
    m_fileMenuHover = fileItemOf(marker);
    if (m_fileMenuHover == int(FileItem::GameMode)) {
        m_gameModeMenuHover = -1;
        m.pages.DrawGameModeMenu(m_gameModeMenuHover);
        m.pages.showGameModeMenu(true);
    } else {
        m.pages.showGameModeMenu(false);
    }
    m.pages.DrawFileMenu(m_fileMenuHover);
}

void GameSession::gameModeChosen(int row)
{
    // Rows outside 0..2 are ignored. Row 0 gives the mode of value 1, and row 2 the mode of value
    // 3.
    if (row < 0 || row > 2)
        return;
    const auto mode = GameMode(row + 1);
    m.engine.setGameMode(mode);
    m.sounds.playSound(SoundSlot::Click);
    closeMenus();
    m.pages.layOutFieldsPage(mode);
    // After the layout, both fields fade out and both game-over pictures are hidden, whatever the
    // new mode.
    m.engine.FadeOutField(2);
    m.engine.FadeOutField(1);
    m.engine.hideGameOverPicture(1);
    m.engine.hideGameOverPicture(2);
}

void GameSession::gameModeItemHovered(int row)
{
    // Hovering the submenu clears the File menu's hover, and both menus are drawn again.
    m_fileMenuHover = -1;
    m_gameModeMenuHover = row;
    m.pages.DrawGameModeMenu(m_gameModeMenuHover);
    m.pages.DrawFileMenu(m_fileMenuHover);
}

void GameSession::LocalGameEnded()
{
    m.pages.showFileMenu(false);
}

} // namespace kalvon
