#include "game/coreenginehost.h"

#include "common/music/gamemusic.h"
#include "game/botbridge.h"
#include "game/enginetexts.h"
#include "game/gamesession.h"
#include "game/gamewindow.h"
#include "game/internetplay.h"
#include "game/soundplayer.h"
#include "platform/eventpump.h"

namespace kalvon {

CoreEngineHost::CoreEngineHost(const CoreEngineHostParts& parts)
    : m(parts)
{
}

EngineDrawing& CoreEngineHost::drawing()
{
    return *m_drawing;
}

void CoreEngineHost::playSound(SoundSlot slot)
{
    m.sounds.play(slot);
}
void CoreEngineHost::setLabel(LabelId label, int p, int64_t value)
{
    m.window.setLabel(label, p, labelText(label, value));
}
void CoreEngineHost::BotPieceUpdate(int p)
{
    m.bot.BotPieceUpdate(p);
}

void CoreEngineHost::Yield()
{
    m.pump.Yield();
}
void CoreEngineHost::Wait(int64_t ms)
{
    m.pump.Wait(ms);
}

void CoreEngineHost::SetGameTimer(bool enabled)
{
    m.session.setGameTimer(enabled);
}
void CoreEngineHost::PauseMusic()
{
    m.music.PauseMusic();
}
void CoreEngineHost::ResumeMusic()
{
    m.music.ResumeMusic();
}
void CoreEngineHost::StopGameMusic()
{
    kalvon::StopGameMusic(m.music);
}
void CoreEngineHost::showPaused(bool paused)
{
    m.window.setPauseButtonCaption(pauseCaption(paused));
}
void CoreEngineHost::FocusField()
{
    m.window.FocusField();
}
void CoreEngineHost::LocalGameEnded()
{
    m.session.localGameEnded();
}

} // namespace kalvon
