// Starting a game in every mode, stopping, pausing and losing it, and the gravity of the tick.

#include "common/vbconv.h"
#include "engine/gameengine.h"
#include "engine/levels.h"

#include <algorithm>

namespace kalvon {

// Marks the game started and unpaused and zeroes the special-line count; unlike startGame it
// leaves GameGeneration, the players' fields and the timer as they are.
void GameEngine::requestStart()
{
    auto& s = m_state;
    s.GameStarted = true;
    s.GamePaused = false;
    s.SpecialLineCount = 0;
    showFlags();
}

// Clears only the started and paused flags; GameActive and NetPlaying stay as they were, which
// stopGame also clears.
void GameEngine::requestStop()
{
    m_state.GameStarted = false;
    m_state.GamePaused = false;
    showFlags();
}

// GamePaused is left as it is here.
void GameEngine::clearGameStarted()
{
    m_state.GameStarted = false;
    showFlags();
}

void GameEngine::startGame(int64_t now, bool playsHere)
{
    auto& s = m_state;
    const bool internet = s.GameMode == GameMode::Internet;
    // Only TwoPlayers resets two fields; one-player and internet games reset field 1 alone.
    const int players = s.GameMode == GameMode::TwoPlayers ? 2 : 1;
    if (!internet) {
        for (int p = 1; p <= players; ++p)
            sideWindows().ClearHeightLed(p);
    }
    ++s.GameGeneration;
    s.GameStarted = true;
    // A pause of the game before does not carry over.
    s.GamePaused = false;
    s.PlayTimeStart = now;
    s.PlayTimeTotal = 0;
    s.PlayTimePaused = false;
    s.SpecialsGained = 0;
    s.LinesAddedToAll = 0;
    // On the internet, score, special lines and piece flags are not reset here; only whether this
    // client plays is recorded.
    if (internet) {
        s.NetPlaying = playsHere;
    } else {
        // Nor do the special lines and the score of a local game before.
        s.SpecialLineCount = 0;
        s.Score = 0;
        labels().setLabel(LabelId::Score, 1, 0);
        // Nor does a player 2 of an earlier two-player game.
        for (int p = 1; p <= kLocalPlayers; ++p) {
            s.Players[p].PieceInPlay = false;
            s.Players[p].PieceLanding = false;
            s.Players[p].HardDropping = false;
        }
    }
    // Local games are always active; an internet game only when this client plays, so a spectator
    // gets a reset field but no pieces dealt.
    s.GameActive = !internet || playsHere;
    showFlags();
    // One-player games always start at level 1; the other modes take the rules' start level
    // through clampLevel.
    const int startLevel = s.GameMode == GameMode::OnePlayer ? 1 : clampLevel(s.Rules.startlevel);
    s.ActiveLevel = startLevel;
    // Internet play shows the active level only when all players share it.
    const int activeLevelShown = internet && !s.Rules.samelevel ? 0 : startLevel;
    for (int p = 1; p <= players; ++p) {
        resetPlayer(p, startLevel, activeLevelShown);
        RedrawField(p);
        if (s.GameActive)
            dealFirstPieces(p);
    }
}

// Follows a game already running without playing: the timer restarts at now, field 1 is reset at
// level 0 with no pieces dealt, and play stays inactive.
void GameEngine::watchRunningGame(int64_t now)
{
    auto& s = m_state;
    s.PlayTimeTotal = 0;
    s.PlayTimeStart = now;
    s.PlayTimePaused = false;
    s.GameStarted = true;
    s.ActiveLevel = 0;
    resetPlayer(1, 0, 0);
    s.GameActive = false;
    s.NetPlaying = false;
    showFlags();
}

void GameEngine::resetPlayer(int p, int level, int activeLevelShown)
{
    auto& s = m_state;
    labels().setLabel(LabelId::Spec, p, kNoSpecialAtHand);
    s.Players[p].lstSpecials.clear();
    // A negative maxspecials is clamped to 0 before the cast, so it never turns into a huge
    // reserve.
    s.Players[p].lstSpecials.reserve(static_cast<size_t>(std::max<int16_t>(s.Rules.maxspecials, 0)));
    sideWindows().UpdateSpecialsWindow(p);
    sideWindows().DrawSpecialWindow(p);
    s.Players[p].Level = level;
    s.Players[p].LastFallTime = 0;
    s.Players[p].FourLineClears = 0;
    s.Players[p].Lines = 0;
    s.Players[p].FallSpeed = FallSpeedFor(level);
    s.Players[p].GameOverShown = false;
    s.Players[p].PieceInPlay = false;
    s.Players[p].PieceLanding = false;
    // The first piece is drawn without the effects of a game before.
    s.Players[p].ShieldActive = false;
    s.Players[p].ShieldStart = 0;
    s.Players[p].TremorStart = 0;
    s.Players[p].FlashStart = 0;
    labels().setLabel(LabelId::Level, p, level);
    labels().setLabel(LabelId::ActiveLevel, p, activeLevelShown);
    labels().setLabel(LabelId::Lines, p, 0);
    labels().setLabel(LabelId::Quads, p, 0);
}

void GameEngine::dealFirstPieces(int p)
{
    auto& s = m_state;
    // The first draw is the piece to play, the second the next piece shown.
    const int piece = GenerateNextBlock().value_or(0);
    // NextPiece briefly holds the piece in play; SetNextPiece then replaces it with the second
    // draw and tells the bot.
    s.NextPiece[p] = static_cast<int16_t>(piece);
    SetNextPiece(p, GenerateNextBlock().value_or(0));
    sideWindows().DrawNextPiece(p);
    SpawnPiece(p, piece, kSpawnColumn, 0);
}

void GameEngine::stopGame()
{
    auto& s = m_state;
    ++s.GameGeneration;
    s.GameActive = false;
    s.GameStarted = false;
    s.GamePaused = false;
    s.NetPlaying = false;
    showFlags();
}

void GameEngine::stopPlaying()
{
    m_state.GameActive = false;
    m_state.NetPlaying = false;
    showFlags();
}

// Unlike stopGame, GameStarted and GamePaused are kept; unlike stopPlaying, GameGeneration is
// bumped.
void GameEngine::abandonGame()
{
    auto& s = m_state;
    ++s.GameGeneration;
    s.GameActive = false;
    s.NetPlaying = false;
    showFlags();
}

void GameEngine::pausePlay(int64_t now)
{
    auto& s = m_state;
    // The guard keeps a repeated pause from counting the same interval twice: started at 1000,
    // paused at 4000 adds 3000, and a second pause at 5000 adds nothing.
    if (!s.PlayTimePaused) {
        s.PlayTimeTotal += now - s.PlayTimeStart;
        s.PlayTimePaused = true;
    }
    s.GameActive = false;
    showFlags();
}

void GameEngine::resumePlay(int64_t now)
{
    auto& s = m_state;
    // The paused span is never added to PlayTimeTotal, because counting restarts from now.
    if (s.PlayTimePaused) {
        s.PlayTimeStart = now;
        s.PlayTimePaused = false;
    }
    s.GameActive = s.GameMode != GameMode::Internet || s.NetPlaying;
    showFlags();
}

void GameEngine::serverPaused(int64_t now)
{
    // The flag is set first so that the showFlags inside pausePlay already shows the pause.
    m_state.GamePaused = true;
    pausePlay(now);
}

void GameEngine::serverResumed(int64_t now)
{
    m_state.GamePaused = false;
    resumePlay(now);
}

void GameEngine::hideGameOverPicture(int p)
{
    if (isPlayer(p))
        m_state.Players[p].GameOverShown = false;
}

void GameEngine::forgetNextPiece(int p)
{
    if (isField(p))
        m_state.NextPiece[p] = kNoNextPiece;
}

void GameEngine::PlayerLost(int p)
{
    auto& s = m_state;
    if (!isPlayer(p))
        return;
    ++s.GameGeneration;
    fieldDrawing().ClearTrails();
    s.Players[p].ShieldActive = false;
    s.GameActive = false;
    showFlags();
    // Pieces stop for both local players, even in a one-player game.
    for (int q = 1; q <= kLocalPlayers; ++q) {
        s.Players[q].PieceInPlay = false;
        s.Players[q].PieceLanding = false;
    }
    // On the internet the lost field is always field 1, this client's own, and the game stays
    // started locally.
    if (s.GameMode == GameMode::Internet) {
        // The server decides the game; the timer keeps running for the others' fields.
        network().MarkMyPlayerDead();
        s.NetPlaying = false;
        network().sendPlayerLost();
        FadeOutField(1);
        FillFieldRandom(1);
        sideWindows().DrawHeightLed(1);
        playSound(SoundSlot::Lose);
        return;
    }
    s.GameStarted = false;
    s.GamePaused = false;
    showFlags();
    session().SetGameTimer(false);
    session().StopGameMusic();
    FadeOutField(p);
    FillFieldRandom(p);
    playSound(SoundSlot::Lose);
    if (s.GameMode == GameMode::OnePlayer) {
        highScores().CheckHighScore(s.Score);
    } else {
        // In a two-player game the other player's field gets the picture, and field p gets the
        // random fill.
        FillFieldPicture(OtherPlayer(p));
    }
    sideWindows().DrawHeightLed(p);
    session().LocalGameEnded();
}

bool GameEngine::gravityStep(int p, int64_t now)
{
    auto& s = m_state;
    // The piece falls one row once the level's interval has passed; with an interval of 500 and
    // LastFallTime 1000, now 1400 returns false and 1500 moves the piece and sets LastFallTime to
    // 1500.
    if (!isPlayer(p) || now - s.Players[p].LastFallTime < FallIntervalMs(gravityLevel(p)))
        return false;
    s.Players[p].LastFallTime = now;
    if (s.Players[p].PieceInPlay)
        MovePieceDown(p);
    // True whenever the interval has passed, even when no piece is in play.
    return true;
}

} // namespace kalvon
