/*
 * Builds the engine over a random source and a clock it refers to, and wires its ports piecemeal:
 * wire replaces only the ports a call gives, so each part can be wired once it exists while the
 * others keep the do-nothing ports the engine starts with. The window learns the mode, started,
 * paused and active flags through showFlags, which compares them with m_shownFlags and calls only
 * on a change. The setters of mode, options, occurrence percentages and rules store into the
 * state; only the mode is one of those flags.
 */
#include "engine/gameengine.h"

namespace kalvon {

// Player 1 maps to 2; 2, 3 and any other number map to 1, so field 3's other player is 1.
int OtherPlayer(int p)
{
    return p == 1 ? 2 : 1;
}

GameEngine::GameEngine(EngineRandom& random, const Clock& clock)
    : m_random(random)
    , m_clock(clock)
{
    // The lists keep their room, so play does not allocate.
    m_state.SpecialCandidates.reserve(kFieldCells);
    for (PlayerState& player : m_state.Players)
        player.lstSpecials.reserve(16);
}

void GameEngine::wire(const EnginePorts& ports)
{
    // A null entry leaves the current port in place, so wire can never return a port to its
    // do-nothing default.
    const auto keep = [](auto*& port, auto* given) {
        if (given)
            port = given;
    };
    keep(m_ports.fieldDrawing, ports.fieldDrawing);
    keep(m_ports.sideWindows, ports.sideWindows);
    keep(m_ports.animations, ports.animations);
    keep(m_ports.fieldAnimations, ports.fieldAnimations);
    keep(m_ports.sounds, ports.sounds);
    keep(m_ports.labels, ports.labels);
    keep(m_ports.bot, ports.bot);
    keep(m_ports.pump, ports.pump);
    keep(m_ports.session, ports.session);
    keep(m_ports.window, ports.window);
    keep(m_ports.network, ports.network);
    keep(m_ports.pause, ports.pause);
    keep(m_ports.effects, ports.effects);
    keep(m_ports.highScores, ports.highScores);
    // A window wired now starts from the engine's flags.
    if (ports.window) {
        m_shownFlags = gameFlags();
        window().showGameFlags(m_shownFlags);
    }
}

GameFlags GameEngine::gameFlags() const
{
    return GameFlags{ m_state.GameMode, m_state.GameStarted, m_state.GamePaused, m_state.GameActive };
}

void GameEngine::showFlags()
{
    const GameFlags flags = gameFlags();
    // Unchanged flags are not sent again, however often a caller asks.
    if (flags == m_shownFlags)
        return;
    m_shownFlags = flags;
    window().showGameFlags(flags);
}

void GameEngine::setGameMode(GameMode mode)
{
    m_state.GameMode = mode;
    showFlags();
}

void GameEngine::setOptions(const EngineOptions& options)
{
    m_state.Options = options;
}

void GameEngine::setBlockOccurancy(const BlockOccurancy& occurancy)
{
    m_state.BlockOccurancy = occurancy;
}

void GameEngine::setRules(const GameRules& rules, const BlockOccurancy& inetOccurancy)
{
    m_state.Rules = rules;
    m_state.InetBlockOccurancy = inetOccurancy;
}

// Field 3, and player 2 outside two-player games, never act.
bool GameEngine::playerActs(int p) const
{
    return p == 1 || (p == 2 && m_state.GameMode == GameMode::TwoPlayers);
}

void GameEngine::playSound(SoundSlot slot)
{
    // Sounds are dropped while the sound option is off.
    if (m_state.Options.sounds)
        sounds().playSound(slot);
}

void GameEngine::showActiveLevel()
{
    // Players 1..kLocalPlayers all show the same active level.
    for (int p = 1; p <= kLocalPlayers; ++p)
        labels().setLabel(LabelId::ActiveLevel, p, m_state.ActiveLevel);
}

} // namespace kalvon
