/*
 * Carries out the main window's start-up, options, audio and shut-down requests on the real parts
 * collected in CoreGameSideParts. Options changes flow one way: drawOptionsFrom rebuilds the
 * renderer's shared DrawOptions and engineOptionsFrom the engine's, and GenerateTrail and
 * resetGameOptions run that step before they redraw. The audio methods start and close the audio
 * program, load music only for a nonzero mixer output, and awaitAnswer waits a bounded time for
 * the program's answer.
 */
#include "game/coregameside.h"

#include "common/clock.h"
#include "common/eventpump.h"
#include "common/music/gamemusic.h"
#include "engine/state.h"
#include "engine/store/options.h"
#include "game/gamecore.h"
#include "game/gameoptions.h"
#include "platform/audioclient.h"
#include "render/boarddrawing.h"
#include "render/drawinglibrary.h"
#include "render/gamerenderer.h"

#include <algorithm>

namespace kalvon {

// Only the graphics switches are overwritten; every other field, such as the preview switches,
// comes through from `draw` unchanged.
DrawOptions drawOptionsFrom(const Options& options, DrawOptions draw)
{
    const GraphicsSettings& g = options.graphics;
    draw.doors = isChecked(g.door);
    draw.guides[1] = isChecked(g.p1Guide);
    draw.guides[2] = isChecked(g.p2Guide);
    draw.animateBackground = isChecked(g.animateBg);
    draw.animateBlocks = isChecked(g.animateBlocks);
    draw.animateSpecials = isChecked(g.animateSpecials);
    draw.animateNextPiece = isChecked(g.animateNextBlock);
    draw.animateInternetBackground = isChecked(g.animateInetBg);
    draw.animateInternetBlocks = isChecked(g.animateInetBlocks);
    draw.animateInternetSpecials = isChecked(g.animateInetSpecials);
    draw.shadows = isChecked(g.shadows);
    draw.warning = isChecked(g.warning);
    draw.leds = isChecked(g.leds);
    draw.dropTrail = isChecked(g.dropTrail);
    draw.dropTrailColor = g.dropColor;
    return draw;
}

CoreGameSide::CoreGameSide(const CoreGameSideParts& parts)
    : m(parts)
{
}

void CoreGameSide::KalvonGenerateFontTable()
{
    m.library.KalvonGenerateFontTable();
}

void CoreGameSide::optionsChanged()
{
    // The current drawOptions go back in, so switches not taken from the options model survive.
    m.drawOptions = drawOptionsFrom(m.options, m.drawOptions);
    m.core.engine().setOptions(engineOptionsFrom(m.options));
}

void CoreGameSide::GenerateTrail()
{
    // The options are refreshed first, so drawOptions hold the current drop-trail colour before
    // the renderer makes the trail.
    optionsChanged();
    m.renderer.GenerateTrail();
}

void CoreGameSide::resetGameOptions()
{
    // The engine's options hold before any game too: the client's chat sound asks them.
    optionsChanged();
    GameEngine& engine = m.core.engine();
    engine.forgetNextPiece(3);
    for (int p = 1; p <= kLocalPlayers; ++p)
        engine.RedrawField(p);
    for (int p = 1; p <= kLocalPlayers; ++p)
        m.renderer.DrawField(p);
    // Clears every bomb slot of both local players.
    for (int slot = 0; slot < DrawingLibrary::kBombSlots; ++slot) {
        m.renderer.BombKill(1, slot);
        m.renderer.BombKill(2, slot);
    }
    // Every opponent's board starts behind a closed door.
    for (int board = 1; board <= kInternetFields; ++board) {
        m.boards.DrawNetPlayerField(board);
        // Boards are numbered from 1; each door goes back to its default state.
        m.core.netDoors()[size_t(board)] = NetDoor{};
    }
}

void CoreGameSide::setGameMode(GameMode mode)
{
    m.core.engine().setGameMode(mode);
}

void CoreGameSide::InitSound()
{
    const SoundMixer& mixer = m.options.mixer;
    // Out-of-range values are pulled to the nearest bound: a frequency of 4000 opens at 8000, one
    // channel opens as 2.
    m.audio.start(std::clamp(mixer.frequency, 8000, 192000), std::clamp(mixer.numchannels, 2, 64));
}

bool CoreGameSide::awaitAnswer(const std::function<bool()>& stop)
{
    // The loop pumps events 1 ms at a time and stops on an answer, on stop() or at the deadline;
    // the result is false on a timeout or a stop without answer.
    const int64_t until = m.clock.nowMs() + kAnswerWaitMs;
    while (!m.audio.answered() && !stop() && m.clock.nowMs() < until)
        m.pump.Wait(1);
    return m.audio.answered();
}

void CoreGameSide::LoadGameMusic(const std::filesystem::path& file)
{
    // A mixer output of 0 skips loading the music.
    if (m.options.mixer.output != 0)
        m.music.LoadMusic(file);
}

void CoreGameSide::StopGameMusic()
{
    kalvon::StopGameMusic(m.music);
}

void CoreGameSide::CloseSound()
{
    // The music stops before the audio program is closed.
    m.music.StopMusic();
    m.audio.close();
}

void CoreGameSide::stopTimers()
{
    m.core.ticker().stop();
}

} // namespace kalvon
