#pragma once
// The state of the local game: a record per player (falling piece, counters, level,
// inventory, effect timers and shield), the fields 1 to 3 with their next pieces, and the rules
// and options the running game was started with. One object, owned by the GameEngine; the renderer,
// the game core, the window and internet play read it (GameEngine::state() is const) and change
// it only through the engine's operations. The animations over the fields (doors, explosion,
// bombs, the warning's pulse) are the drawing's own, asked and told through its port.
//
// Arrays are indexed the way the rules speak of them: players from 1 (element 0 is unused),
// columns 0..11 left to right, rows 0..21 with row 0 at the top.

#include "engine/engineoptions.h"
#include "engine/types.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kalvon {

inline constexpr int kLocalPlayers = 2;
inline constexpr int kFieldCells = kFieldColumns * kFieldRows;

// Per local player, [1..2].
template <typename T> using PerPlayer = std::array<T, kLocalPlayers + 1>;
// Per field, [1..3]; field 3 is the theme page's preview.
template <typename T> using PerField = std::array<T, kLocalFields + 1>;

// One field: [column][row].
using FieldArray = std::array<std::array<int16_t, kFieldRows>, kFieldColumns>;

// The falling piece of a player: its type, orientation (1..4) and reference cell.
struct FallingPieceRecord {
    int16_t Type = 0;
    int16_t Orientation = 1;
    int16_t Column = 0;
    int16_t Row = 0;
};

struct Cell {
    int16_t column = 0;
    int16_t row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// One local player: his falling piece, counters, level and fall, inventory and timed effects.
struct PlayerState {
    // --- the piece ---
    FallingPieceRecord FallingPiece{};
    bool PieceInPlay = false;
    bool PieceLanding = false;
    bool HardDropping = false;
    bool PieceResting = false; // the tick's last landing test, for the smooth fall
    int32_t SmoothOffset = 0;

    // --- counters and level ---
    int32_t Lines = 0;
    int32_t FourLineClears = 0;
    int32_t Level = 0;
    double FallSpeed = 0; // pixels per millisecond
    int64_t LastFallTime = 0;

    // The inventory: special codes 6..21, the last one is the special at hand.
    std::vector<int16_t> lstSpecials;

    // --- timed effects ---
    bool TremorActive = false;
    int64_t TremorStart = 0;
    bool FlashActive = false;
    int64_t FlashStart = 0;
    bool ShieldActive = false;
    int64_t ShieldStart = 0;
    bool QuakeActive = false;
    bool GameOverShown = false;
};

struct EngineState {
    // --- game ---
    kalvon::GameMode GameMode = kalvon::GameMode::OnePlayer;
    bool GameActive = false; // a game runs and is not paused
    bool GameStarted = false; // a game was started and has not ended
    bool GamePaused = false;
    // Goes up whenever a game starts or ends, so a step that waited can tell that the game it
    // belonged to is over.
    uint32_t GameGeneration = 0;

    // --- the players ---
    PerPlayer<PlayerState> Players{};

    // --- fields ---
    // Per field, as the drawing and the theme page's preview (field 3) read them.
    PerField<FieldArray> FieldOccupied{}; // 0 empty, -1 occupied
    PerField<FieldArray> FieldColor{}; // CellColor codes; kept when a cell is emptied
    PerField<int16_t> NextPiece{}; // PieceType; 0 until the first game start

    bool SwitchBusy = false;

    // --- levels, score ---
    int32_t ActiveLevel = 0;
    int32_t Score = 0;
    int32_t SpecialLineCount = 0; // one counter for both players
    int32_t LevelLineCount = 0; // internet play; carries over between games
    int32_t LinesAddedToAll = 0; // internet game statistics
    int32_t SpecialsGained = 0;

    // Candidate cells for planting specials, rebuilt by every planting.
    std::vector<Cell> SpecialCandidates;

    // --- play time ---
    int64_t PlayTimeTotal = 0;
    int64_t PlayTimeStart = 0;
    // The time played stands still (a pause): PlayTimeTotal holds all of it.
    bool PlayTimePaused = false;
    // This client plays the internet game that runs (not a spectator, not out of it).
    bool NetPlaying = false;

    // --- what the game is played by ---
    GameRules Rules;
    EngineOptions Options;
    // Percentages of two-player games (the settings), and of internet play (the server's).
    kalvon::BlockOccurancy BlockOccurancy{};
    kalvon::BlockOccurancy InetBlockOccurancy{};
};

} // namespace kalvon
