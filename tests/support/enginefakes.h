#pragma once
// Fakes for driving the game engine operation by operation: ports that record every call into
// one log, a random source that answers from a script, effects that record what they were
// asked, and fields written as text.
//
// Field text: 22 rows of 12 characters, row 0 first. '.' is an empty cell, '0'-'5' a normal
// block, 'A'-'P' the special blocks 6..21, 'a'-'f' falling-piece cells 90..95, '?' any other
// occupied code. Fixtures may give fewer rows; they are the bottom rows of the field.

#include "engine/gameengine.h"
#include "support/enginestateaccess.h"
#include "support/fakeclock.h"

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvon::testing {

// Every call the engine made through its recording ports, in order, with the arguments tests
// look at.
struct EngineLog {
    // Every call in order, e.g. "DrawField 1", "sound 7", "label Lines 1 3".
    std::vector<std::string> calls;
    std::vector<SoundSlot> sounds;
    std::map<std::pair<LabelId, int>, int64_t> labels; // the last value of each label
    std::vector<ClearedRows> explosions;
    struct Trail {
        int p, column, startRow, type, orientation, endRow;
        friend bool operator==(const Trail&, const Trail&) = default;
    };
    std::vector<Trail> trails;
    struct Shadow {
        int p, column, landingRow;
        friend bool operator==(const Shadow&, const Shadow&) = default;
    };
    std::vector<Shadow> shadows;
    struct Bomb {
        int p, column, row, slot;
        friend bool operator==(const Bomb&, const Bomb&) = default;
    };
    std::vector<Bomb> bombs;
    // Runs on every call once it is recorded: a test can look at the state then, or act as
    // events handled while a port waits would.
    std::function<void(const std::string& call)> onCall;

    // The last value of a label; none while the engine never wrote it.
    std::optional<int64_t> label(LabelId id, int p) const;
    int count(std::string_view call) const;
    void clear();
    void note(std::string call);
    void record(const char* name, int value) { note(std::string(name) + " " + std::to_string(value)); }
};

// The drawing in its three roles, writing into the log ("DrawField 1", "BombKill 1 3").
class RecordingFieldDrawing final : public FieldDrawing {
public:
    explicit RecordingFieldDrawing(EngineLog& log)
        : m_log(log)
    {
    }
    void DrawField(int p) override { m_log.record("DrawField", p); }
    void PaintFieldBackground(int p) override { m_log.record("PaintFieldBackground", p); }
    void UpdateFieldBlocks(int p) override { m_log.record("UpdateFieldBlocks", p); }
    void ResetTrailLastDrawTime(int p) override { m_log.record("ResetTrailLastDrawTime", p); }
    void DrawShadow(int p, int column, int landingRow) override;
    void UpdateTrail(int p, int column, int startRow, int type, int orientation, int endRow) override;
    void ClearTrails() override { m_log.note("ClearTrails"); }
    void ResetFieldPicture(int p) override { m_log.record("ResetFieldPicture", p); }
    void ClearFieldPicture(int p) override { m_log.record("ClearFieldPicture", p); }
    void RefreshField(int p) override { m_log.record("RefreshField", p); }

private:
    EngineLog& m_log;
};

class RecordingSideWindows final : public SideWindowDrawing {
public:
    explicit RecordingSideWindows(EngineLog& log)
        : m_log(log)
    {
    }
    void UpdateSpecialsWindow(int p) override { m_log.record("UpdateSpecialsWindow", p); }
    void DrawSpecialWindow(int p) override { m_log.record("DrawSpecialWindow", p); }
    void DrawNextPiece(int p) override { m_log.record("DrawNextPiece", p); }
    void DrawHeightLed(int p) override { m_log.record("DrawHeightLed", p); }
    void ClearHeightLed(int p) override { m_log.record("ClearHeightLed", p); }

private:
    EngineLog& m_log;
};

class RecordingAnimations final : public AnimationDrawing {
public:
    explicit RecordingAnimations(EngineLog& log)
        : m_log(log)
    {
    }
    void AnimateLineExplosion(int p, const ClearedRows& rows) override;
    void BombCreate(int p, int column, int row, int slot) override;
    void BombFrame(int p, int slot, int frame) override;
    void BombKill(int p, int slot) override;
    void DrawDoorFrame(int p, int width) override;
    void ResetBlockFrame() override { m_log.note("ResetBlockFrame"); }

private:
    EngineLog& m_log;
};

// The doors and bombs the drawing keeps over the fields, as the rules meet them: the door flags
// with the drawing's refusals (a close only from open doors, an opening only from shut ones)
// and the bombs' busy slots, with every call in `calls` ("beginDoorClose 1"), apart from the
// log of the drawing.
class RecordingFieldAnimations final : public FieldAnimationState {
public:
    PerField<bool> open{};
    PerField<bool> closing{};
    PerField<bool> opening{};
    PerField<std::array<bool, 10>> bombs{};
    std::vector<std::string> calls;

    bool doorsOpen(int p) const override { return open.at(size_t(p)); }
    void setDoorsOpen(int p, bool isOpen) override;
    bool beginDoorClose(int p) override;
    void doorClosed(int p) override;
    bool beginDoorOpening(int p) override;
    void doorOpeningEnded(int p, bool opened) override;
    std::optional<int> startBomb(int p, int column, int row) override;
};

// Sounds ("sound 7"), labels ("label Lines 1 3"), the bot, the session, the window's part and
// the waits, each its own port, all writing into the log.
class RecordingSounds final : public EngineSounds {
public:
    explicit RecordingSounds(EngineLog& log)
        : m_log(log)
    {
    }
    void playSound(SoundSlot slot) override;

private:
    EngineLog& m_log;
};

class RecordingLabels final : public EngineLabels {
public:
    explicit RecordingLabels(EngineLog& log)
        : m_log(log)
    {
    }
    void setLabel(LabelId id, int p, int64_t value) override;

private:
    EngineLog& m_log;
};

class RecordingBot final : public EngineBot {
public:
    explicit RecordingBot(EngineLog& log)
        : m_log(log)
    {
    }
    void BotPieceUpdate(LocalField p) override { m_log.record("BotPieceUpdate", p.value()); }

private:
    EngineLog& m_log;
};

class RecordingSession final : public EngineSession {
public:
    explicit RecordingSession(EngineLog& log)
        : m_log(log)
    {
    }
    void SetGameTimer(bool enabled) override { m_log.note(enabled ? "GameTimer on" : "GameTimer off"); }
    void PauseMusic() override { m_log.note("PauseMusic"); }
    void ResumeMusic() override { m_log.note("ResumeMusic"); }
    void StopGameMusic() override { m_log.note("StopGameMusic"); }
    void LocalGameEnded() override { m_log.note("LocalGameEnded"); }

private:
    EngineLog& m_log;
};

class RecordingWindowPart final : public EngineWindow {
public:
    explicit RecordingWindowPart(EngineLog& log)
        : m_log(log)
    {
    }
    void FocusField() override { m_log.note("FocusField"); }
    // The game's flags as the engine last told them (kept apart from the call log).
    GameFlags flags;
    void showGameFlags(const GameFlags& shown) override { flags = shown; }

private:
    EngineLog& m_log;
};

class RecordingPump final : public EventPump {
public:
    explicit RecordingPump(EngineLog& log)
        : m_log(log)
    {
    }
    void Yield() override { m_log.note("Yield"); }
    void Wait(int64_t ms) override { m_log.note("Wait " + std::to_string(ms)); }

private:
    EngineLog& m_log;
};

// The reports to internet play, recorded and then passed on to `passTo` when it is set (the
// client tests' real client).
class RecordingNetwork final : public EngineNetwork {
public:
    explicit RecordingNetwork(EngineLog& log)
        : m_log(log)
    {
    }
    EngineNetwork* passTo = nullptr;

    void sendPlayerLost() override;
    void MarkMyPlayerDead() override;
    void addLinesToAll(int lines) override;
    void SendFieldUpdate() override;
    void ResetSentField() override;
    void CheckLevelUp() override;

private:
    EngineLog& m_log;
};

// Internet play's pause requests, recorded and then passed on to `passTo` when it is set.
class RecordingPauseRequests final : public PauseRequests {
public:
    explicit RecordingPauseRequests(EngineLog& log)
        : m_log(log)
    {
    }
    PauseRequests* passTo = nullptr;

    void requestPause() override;
    void requestResume() override;

private:
    EngineLog& m_log;
};

// The recording ports of an engine, all writing into one log.
struct RecordingPorts {
    explicit RecordingPorts(EngineLog& log)
        : fieldDrawing(log)
        , sideWindows(log)
        , animations(log)
        , sounds(log)
        , labels(log)
        , bot(log)
        , session(log)
        , window(log)
        , pump(log)
        , network(log)
        , pause(log)
    {
    }
    RecordingFieldDrawing fieldDrawing;
    RecordingSideWindows sideWindows;
    RecordingAnimations animations;
    RecordingFieldAnimations fieldAnimations;
    RecordingSounds sounds;
    RecordingLabels labels;
    RecordingBot bot;
    RecordingSession session;
    RecordingWindowPart window;
    RecordingPump pump;
    RecordingNetwork network;
    RecordingPauseRequests pause;

    // Hands the engine every port.
    void wire(GameEngine& engine);
};

// Answers next() from a script; running out fails the test.
class ScriptedRandom final : public EngineRandom {
public:
    std::deque<double> values;
    int drawn = 0;

    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> script)
        : values(script)
    {
    }
    void add(std::initializer_list<double> script) { values.insert(values.end(), script); }
    double next() override;
    void reseed(uint64_t) override { }
};

// Records each effect by its procedure's name: "AddLine 2", "StartTremor 1", "SwitchBlocks".
class RecordingEffects final : public SpecialEffects {
public:
    std::vector<std::string> calls;
    // Runs inside AddLine, as the real one may wait and let events run.
    std::function<void(int t)> duringAddLine;
    // The effects that take place after the call is recorded; none: nothing happens.
    SpecialEffects* passTo = nullptr;

    void applySpecial(SpecialType special, int t) override;
};

using FieldRows = std::vector<std::string_view>;

// Writes a field from text (see above); codes of empty cells become 0.
void setField(EngineState& state, int p, const FieldRows& rows);
// The field as text, rows joined by '\n'.
std::string fieldText(const EngineState& state, int p);
// Fixture rows in the same form as fieldText, for comparing.
std::string fieldText(const FieldRows& rows);

// An engine with recording fakes, in a running game of the given mode (nothing on the field).
struct EngineRig {
    EngineLog log;
    RecordingPorts ports{ log };
    ScriptedRandom random;
    FakeClock clock;
    RecordingEffects effects;
    GameEngine engine{ random, clock };

    explicit EngineRig(GameMode mode = GameMode::OnePlayer);
    EngineState& state() { return writableState(engine); }
    // Puts a falling piece into the field as a spawn would, without the spawn's tests.
    void place(int p, PieceType type, int orientation, int column, int row);
};

// A situation in which an operation must leave everything as it was.
struct Refusal {
    const char* name;
    GameMode mode;
    int player;
    std::function<void(EngineState&)> prepare = [](EngineState&) {};
};

// For each situation: a rig in its mode made ready by `setup`, then `prepare`, then `operation`;
// expects the player's field and piece, the game flags and the score unchanged, and no call
// through the ports.
void expectRefused(std::initializer_list<Refusal> situations,
    const std::function<void(EngineRig&, int)>& setup,
    const std::function<void(GameEngine&, int)>& operation);

} // namespace kalvon::testing
