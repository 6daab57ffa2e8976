/*
 * Runs one game tick. It refreshes the engine's options, keeps the music looping and writes the
 * played time into the caption. Then, for each local field, it shows lines per minute, lets the
 * bot think, fires held keys, applies gravity, ends timed effects, steps the warning and bomb
 * animations and redraws when anything changed. After the fields it steps the theme's shared
 * frames, the opponents' boards in internet play, and the side windows. The free functions build
 * the caption and the lines-per-minute text.
 */
#include "game/gametick.h"

#include "common/clock.h"
#include "common/music/musicmodule.h"
#include "common/vbconv.h"
#include "engine/boarddoors.h"
#include "engine/gameengine.h"
#include "engine/levels.h"
#include "engine/specials.h"
#include "game/botbridge.h"
#include "game/gamedrawing.h"
#include "game/gameoptions.h"
#include "game/gamewindow.h"
#include "game/heldkeys.h"
#include "game/internetparts.h"
#include "render/fieldanimations.h"
#include "render/themeanimation.h"
#include "render/themerecord.h"

#include <algorithm>
#include <cmath>

namespace kalvon {

namespace {

// Drop waits this much longer than the other keys between repeats: the repeat delay plus 50 ms.
constexpr int kDropExtraDelayMs = 50;

} // namespace

Bytes gameTimeCaption(int64_t elapsedMs)
{
    // Minutes are rounded, not floored, so the rest can come out negative. Example: 90000 ms gives
    // 90 s, 1.5 min rounds half-even to 2, and the rest is 90 - 120 = -30.
    const double seconds = vb::roundHalfEven(double(elapsedMs) / 1000.0);
    double minutes = vb::roundHalfEven(seconds / 60.0);
    double rest = seconds - 60.0 * minutes;
    // Continuing the example: -30 becomes 30 and the minutes drop to 1, giving "1 min 30 sec".
    if (rest < 0) {
        rest += 60;
        minutes -= 1;
    }
    return Bytes(kProgramCaption) + " - Game Time: " + vb::formatGeneral(minutes) + " min "
        + vb::formatGeneral(rest) + " sec";
}

Bytes linesPerMinuteText(int lines, int64_t elapsedMs)
{
    // A zero or negative time gives "LPM: 0" and no division. Example: 12 lines in 90000 ms give
    // 12 / 90000 * 60000 = 8.
    if (elapsedMs <= 0)
        return "LPM: 0";
    return "LPM: " + vb::formatGeneral(vb::roundHalfEven(double(lines) / double(elapsedMs) * 60000.0, 2));
}

GameTick::GameTick(const GameTickParts& parts)
    : m(parts)
{
}

void GameTick::runTick()
{
    const int64_t now = m.clock.nowMs();
    const EngineState& s = m.engine.state();
    // Refreshed on every tick, so a change on the options page reaches the engine by the next
    // tick.
    m.engine.setOptions(engineOptionsFrom(m.options));
    if (isChecked(m.options.sound.playMusic))
        m.music.CheckMusicLoop();

    const int64_t elapsed = m.engine.playedTime(now);
    // While the options screen is shown, the caption is left alone.
    if (m.pages.CurrentScreen() != Screen::Options)
        m.caption.setCaption(gameTimeCaption(elapsed));

    // Once anything in this tick asked for a redraw, every later local field is redrawn too.
    bool redraw = false;
    // The fields run in kLocalPlayerFields' order and share one redraw flag.
    for (LocalField p : kLocalPlayerFields)
        tickPlayer(p, now, elapsed, redraw);

    sharedAnimations(now);
    if (s.GameMode == GameMode::Internet)
        remoteBoards(now);
    sideWindows(now);
}

void GameTick::tickPlayer(LocalField p, int64_t now, int64_t elapsed, bool& redraw)
{
    const EngineState& s = m.engine.state();
    const GraphicsSettings& g = m.options.graphics;
    m.texts.setLinesPerMinute(p, linesPerMinuteText(s.Players[p.slot()].Lines, elapsed));

    const int interval = m.engine.fallInterval(p.value());

    m.engine.updateResting(p.value());
    // Only field 1 is played by the bot, and only while it is linked.
    if (p == LocalField{ 1 } && m.bot.BotLinked())
        m.bot.BotThink(LocalField{ 1 });
    // A spectator in internet play gets no key moves and no gravity, but the rest of the pass
    // still runs.
    if (!(s.GameMode == GameMode::Internet && m.internet.parts().roster.Spectating())) {
        heldKeyActions(p, now, interval, redraw);
        gravity(p, now, interval, redraw);
    }
    // Outside two-player games the second player's pass ends here.
    if (s.GameMode != GameMode::TwoPlayers && p == LocalField{ 2 })
        return;

    // Timed effects end only for the fields that get past the early return.
    m.engine.endTimedEffects(p.value(), now);

    FieldAnimation& animation = m.fieldAnimations[p.value()];
    // The warning pulses only in an active game, with blocks in the top rows and the option
    // checked.
    if (s.GameActive && m.engine.HasBlocksInTopRows(p.value()) && isChecked(g.warning)) {
        animation.pulseWarning();
        redraw = true;
    }
    const ThemeRecord& theme = m.themes.CurrentTheme;
    animation.stepBombs(
        p.value(), now, { theme.bombdelaybetweenframes, theme.bombframecount }, m.drawing.animations());
    if (animationNeedsRedraw(p))
        redraw = true;
    if (redraw)
        m.drawing.field().DrawField(p.value());
    // The height LED is drawn on every pass that gets here, with or without a redraw.
    m.drawing.sideWindows().DrawHeightLed(p.value());
}

void GameTick::heldKeyActions(LocalField p, int64_t now, int interval, bool& redraw)
{
    // The delay is read afresh for each action: the moves let events run, and a handler may
    // change the options meanwhile.
    auto fires = [&](KeyAction action, int extra) {
        // Example: with a 100 ms delay, a held Left that last fired at 1000 fires again at 1100 or
        // later, and Drop at 1150 or later.
        if (!m.keys.wanted(p, action) || now - m.keys.lastTime(p, action) < keyRepeatDelay(m.options) + extra)
            return false;
        // Set before the move, so a tick run inside the move's waits does not repeat it.
        m.keys.lastTime(p, action) = now;
        m.keys.tapped(p, action) = false;
        redraw = true;
        return true;
    };
    // The actions are checked in this fixed order, and several can fire in the same tick; the turn
    // by 2 comes before the single turn.
    if (fires(KeyAction::Rotate2, 0))
        m.engine.RotatePiece(p.value(), 2);
    if (fires(KeyAction::Rotate, 0))
        m.engine.RotatePiece(p.value(), 1);
    if (fires(KeyAction::Left, 0))
        m.engine.MovePieceLeft(p.value());
    if (fires(KeyAction::Right, 0))
        m.engine.MovePieceRight(p.value());
    if (fires(KeyAction::Drop, kDropExtraDelayMs))
        m.engine.HardDrop(p.value());
    if (fires(KeyAction::Down, 0)) {
        m.engine.MovePieceDown(p.value());
        // After a held Down moves the piece, the engine restarts the field's fall timing from now,
        // with the repeat delay and the fall interval.
        m.engine.heldDownRestart(p.value(), now, keyRepeatDelay(m.options), interval);
    }
    if (fires(KeyAction::UseSelf, 0))
        m.engine.UseSpecial(p.value(), specialTarget(p.value(), false));
    if (fires(KeyAction::UseOther, 0))
        m.engine.UseSpecial(p.value(), specialTarget(p.value(), true));
}

void GameTick::gravity(LocalField p, int64_t now, int interval, bool& redraw)
{
    // The engine's fall step is told whether smooth falling is on and how the Down key stands, so
    // it can weigh the key's last firing against the fall interval.
    const SmoothFall smooth{ .enabled = isChecked(m.options.graphics.smoothBlock),
        .downHeld = m.keys.held(p, KeyAction::Down),
        .downLastFired = m.keys.lastTime(p, KeyAction::Down),
        .repeatDelay = keyRepeatDelay(m.options),
        .fallInterval = interval };
    if (m.engine.fallStep(p.value(), now, smooth))
        redraw = true;
}

bool GameTick::animationNeedsRedraw(LocalField p) const
{
    const EngineState& s = m.engine.state();
    const FieldAnimation& animation = m.fieldAnimations[p.value()];
    // While the field hard-drops or an explosion runs, this check asks for no redraw; the tick's
    // other checks can still set it.
    if (s.Players[p.slot()].HardDropping || animation.ExplodeRunning)
        return false;
    const ThemeRecord& theme = m.themes.CurrentTheme;
    const GraphicsSettings& g = m.options.graphics;
    const bool animatedSheets = (theme.animateblocks && isChecked(g.animateBlocks))
        || (theme.background.animated && isChecked(g.animateBg));
    // Any one of these keeps the field redrawing every tick. Animated sheets count only when
    // themetype is 1.
    return (animatedSheets && theme.themetype == 1) || (theme.animatespecials && isChecked(g.animateSpecials))
        || animation.WarningFalling || isChecked(g.smoothBlock) || isChecked(g.dropTrail)
        || m.drawing.field().fieldShaking(p.value());
}

void GameTick::sharedAnimations(int64_t now)
{
    const ThemeRecord& t = m.themes.CurrentTheme;
    ThemeAnimation& frames = m.themeFrames;
    const GraphicsSettings& g = m.options.graphics;
    if (isChecked(g.animateBg) && t.background.animated)
        frames.background.step(now, t.background);
    // The block frames step on every tick; the two backgrounds step only when the theme animates
    // them and the option is checked.
    frames.blocks.step(now, t.blocks);
    if (isChecked(g.animateInetBg) && t.internetBackground.animated)
        frames.internetBackground.step(now, t.internetBackground);
}

void GameTick::remoteBoards(int64_t now)
{
    const InternetParts& net = m.internet.parts();
    const GraphicsSettings& g = m.options.graphics;
    bool redrawAll = false;
    // Each closing door that moved redraws its own board, and any opening door that moved redraws
    // every opponent's board below.
    if (isChecked(g.door)) {
        const DoorSteps steps = stepDoors(m.doors, now);
        for (int board : steps.closingMoved)
            net.boardDrawing.DrawNetPlayerField(board);
        redrawAll = steps.openingMoved;
    }

    const ThemeRecord& t = m.themes.CurrentTheme;
    if ((t.internetBackground.animated && isChecked(g.animateInetBg))
        || (t.animateinetspecials && isChecked(g.animateInetSpecials))
        || (t.animateinetblocks && isChecked(g.animateInetBlocks)) || redrawAll) {
        const ClientRoster& roster = net.roster;
        for (const Spot slot : kPlayingSpots) {
            // Skips empty spots and the player's own spot, and skips spot 1 while spectating.
            if (roster.spotPlayer(slot) == kNoPlayer || slot == roster.MySpot()
                || (roster.Spectating() && slot == Spot{ 1 }))
                continue;
            if (const std::optional<Board> board = roster.boardOf(slot))
                net.boardDrawing.DrawNetPlayerField(board->value());
        }
    }

    for (int board = 1; board <= kInternetFields; ++board) {
        for (RemoteEffect effect : kRemoteEffects) {
            if (!net.boards.effectActive(board, effect))
                continue;
            // An effect ends once kTimedSpecialMs have passed since its start. Its markers update
            // on every tick it is active, and its board is redrawn only on the tick it ends.
            const bool ended = now - net.boards.effectStart(board, effect) >= kTimedSpecialMs;
            if (ended)
                net.boards.endEffect(board, effect);
            net.boardMarkers.UpdateNetBoardMarkers(board);
            if (ended)
                net.boardDrawing.DrawNetPlayerField(board);
        }
    }
}

void GameTick::sideWindows(int64_t now)
{
    const ThemeRecord& t = m.themes.CurrentTheme;
    ThemeAnimation& frames = m.themeFrames;
    const GraphicsSettings& g = m.options.graphics;
    // The side windows animate only for themetype 1.
    if (t.themetype != 1)
        return;
    if (t.specialWindow.animated && isChecked(g.animateSpecialWindow)
        && frames.specialWindow.step(now, t.specialWindow))
        drawSpecialWindows();
    if (isChecked(g.animateNextBlock) && frames.nextBlocks.step(now, t.nextBlocks))
        drawNextPieces();
}

void GameTick::drawSpecialWindows()
{
    m.drawing.sideWindows().DrawSpecialWindow(1);
    // The second window is drawn only in two-player games.
    if (m.engine.state().GameMode == GameMode::TwoPlayers)
        m.drawing.sideWindows().DrawSpecialWindow(2);
}

void GameTick::drawNextPieces()
{
    m.drawing.sideWindows().DrawNextPiece(1);
    if (m.engine.state().GameMode == GameMode::TwoPlayers)
        m.drawing.sideWindows().DrawNextPiece(2);
}

} // namespace kalvon
