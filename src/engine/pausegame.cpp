// Pausing and resuming. A local game stops its timer and music and keeps the time actually
// played; in internet play the server pauses everybody, so only the request goes out (the
// game layer decides whether to its own server or through the client).

#include "engine/gameengine.h"

namespace kalvon {

void GameEngine::PauseGame()
{
    auto& s = m_state;
    if (s.GameMode == GameMode::Internet) {
        pauseRequests().requestPause();
        s.GamePaused = true;
        showFlags();
        return;
    }
    // Only a running game pauses: a second pause would count the first one as play time.
    if (!s.GameActive || s.GamePaused)
        return;
    pausePlay(m_clock.nowMs());
    session().SetGameTimer(false);
    session().PauseMusic();
    s.GamePaused = true;
    showFlags();
}

void GameEngine::ResumeGame()
{
    auto& s = m_state;
    if (s.GameMode == GameMode::Internet) {
        s.GamePaused = false;
        showFlags();
        pauseRequests().requestResume();
        window().FocusField();
        return;
    }
    // Only a paused game resumes: restarting the clock of a running one would lose its time.
    if (!s.GamePaused)
        return;
    s.GamePaused = false;
    showFlags();
    resumePlay(m_clock.nowMs());
    session().ResumeMusic();
    session().SetGameTimer(true);
    window().FocusField();
}

int64_t GameEngine::playedTime(int64_t now) const
{
    const auto& s = m_state;
    if (s.PlayTimePaused)
        return s.PlayTimeTotal;
    return s.PlayTimeTotal + (now - s.PlayTimeStart);
}

} // namespace kalvon
