/*
 * Builds the core's parts in their declaration order, each bound by reference to the engine, the
 * shared services or parts made before it, and then gives the engine its ports. drawWith later
 * points the tick's, the session's and the engine's drawing at the renderer.
 */
#include "game/gamecore.h"

namespace kalvon {

namespace {
// The period handed to the ticker, in milliseconds.
constexpr int kTickIntervalMs = 10;
}

GameCore::GameCore(GameEngine& engine, const GameServices& s)
    : m_engine(engine)
    , m_sounds(s.soundEffects, s.themes, s.options, s.programFolder)
    , m_specials(m_engine)
    , m_bot(s.programFolder, m_engine.state(), m_keys)
    , m_tick({ m_engine, m_drawing, s.options, s.themes, s.themeFrames, m_keys, m_bot, s.window.caption,
          s.window.texts, s.window.pages, m_internet, m_netDoors, m_fieldAnimations, s.music, s.clock })
    , m_ticker(s.clock, kTickIntervalMs, [this] { m_tick.runTick(); })
    , m_session({ m_engine, m_drawing, s.options, s.themes, m_keys, m_ticker, s.window.pages,
          s.window.caption, s.window.texts, s.window.stayOnTop, s.window.engineWindow, m_internet, s.music,
          m_sounds, s.dialogs, s.clock })
    , m_keyboard(
          { s.options, m_engine, m_keys, m_session, m_ticker, s.window.pages, s.window.talkBox, m_internet })
{
    // The bot and the session read the engine, so it is wired once they are made.
    m_engine.wire({ .fieldAnimations = &m_fieldAnimations,
        .sounds = &m_sounds,
        .labels = &s.window.labels,
        .bot = &m_bot,
        .pump = &s.pump,
        .session = &m_session,
        .window = &s.window.engineWindow,
        .effects = &m_specials,
        .highScores = &s.highScores });
}

void GameCore::drawWith(FieldDrawing& field, SideWindowDrawing& sideWindows, AnimationDrawing& animations)
{
    // GameDrawing stops forwarding to its no-op drawing, so the tick and the session reach the
    // renderer through it from here on.
    m_drawing.wire(field, sideWindows, animations);
    m_engine.wire({ .fieldDrawing = &field, .sideWindows = &sideWindows, .animations = &animations });
}

} // namespace kalvon
