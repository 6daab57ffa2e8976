/*
 * Carries out the recording fakes declared in the header and the helpers that turn fields into
 * text and back. Every recording port writes through EngineLog::note, which appends the call
 * string and then runs onCall. The door and bomb fake keeps its own flags and call list instead.
 * setField and fieldText share fullRows and the cellChar/cellCode pair, so a fixture and a field
 * written from it compare equal. EngineRig wires the ports and the effects into one engine, and
 * expectRefused builds a fresh rig for each situation.
 */
#include "support/enginefakes.h"

#include "engine/shapes.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace kalvon::testing {

namespace {

// A value outside the listed enumerators falls out of the switch and prints as "?".
const char* labelName(LabelId id)
{
    switch (id) {
    case LabelId::Lines: return "Lines";
    case LabelId::Quads: return "Quads";
    case LabelId::Score: return "Score";
    case LabelId::Spec: return "Spec";
    case LabelId::Level: return "Level";
    case LabelId::ActiveLevel: return "ActiveLevel";
    }
    return "?";
}

// Checks the occupied flag first, so an empty cell prints '.' whatever colour code it still holds.
// Otherwise it picks the first range the code falls in: a normal colour gives a digit, a special
// code gives a capital counted from kFirstSpecialCode (so kFirstSpecialCode itself is 'A'), and a
// falling code gives a small letter counted from kFallingCodeOffset.
char cellChar(int16_t occupied, int16_t color)
{
    if (occupied == kCellEmpty)
        return '.';
    if (color >= 0 && color < kFirstSpecialCode)
        return static_cast<char>('0' + color);
    if (color >= kFirstSpecialCode && color <= kLastSpecialCode)
        return static_cast<char>('A' + color - kFirstSpecialCode);
    if (color >= kFallingCodeOffset && color <= kFallingCodeOffset + 5)
        return static_cast<char>('a' + color - kFallingCodeOffset);
    return '?';
}

// Reverses cellChar's three ranges. A character outside them, including the '?' that cellChar can
// print, fails the test and yields 0. Text containing '?' therefore cannot be fed back through
// setField.
int16_t cellCode(char c)
{
    if (c >= '0' && c <= '5')
        return static_cast<int16_t>(c - '0');
    if (c >= 'A' && c <= 'P')
        return static_cast<int16_t>(kFirstSpecialCode + c - 'A');
    if (c >= 'a' && c <= 'f')
        return static_cast<int16_t>(kFallingCodeOffset + c - 'a');
    ADD_FAILURE() << "unknown field character '" << c << "'";
    return 0;
}

// The fixture rows as 22 full rows, top first.
std::vector<std::string> fullRows(const FieldRows& rows)
{
    EXPECT_LE(rows.size(), size_t(kFieldRows));
    // Starts with enough empty rows above the fixture to make the fixture the bottom of the field.
    // For example, 3 fixture rows get kFieldRows - 3 empty rows above them. With too many rows the
    // padding is zero.
    std::vector<std::string> out(
        kFieldRows - std::min(rows.size(), size_t(kFieldRows)), std::string(kFieldColumns, '.'));
    for (std::string_view row : rows) {
        EXPECT_EQ(row.size(), size_t(kFieldColumns)) << "fixture row \"" << row << "\"";
        // A row of the wrong length is reported but still used, cut or padded with '.' to
        // kFieldColumns.
        std::string line(row.substr(0, kFieldColumns));
        line.resize(kFieldColumns, '.');
        out.push_back(line);
    }
    // Drops the surplus rows from the bottom when a fixture was too long, so the text is always
    // exactly kFieldRows rows.
    out.resize(kFieldRows, std::string(kFieldColumns, '.'));
    return out;
}

} // namespace

std::optional<int64_t> EngineLog::label(LabelId id, int p) const
{
    const auto it = labels.find({ id, p });
    return it == labels.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

// Counts whole-string matches only, so "DrawField" does not count "DrawField 1".
int EngineLog::count(std::string_view call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Leaves onCall in place, so a hook set before a clear keeps running afterwards.
void EngineLog::clear()
{
    calls.clear();
    sounds.clear();
    labels.clear();
    explosions.clear();
    trails.clear();
    shadows.clear();
    bombs.clear();
}

void EngineLog::note(std::string call)
{
    calls.push_back(std::move(call));
    // Runs after the push, so the hook already finds its call at the end of calls.
    if (onCall)
        onCall(calls.back());
}

void RecordingFieldDrawing::DrawShadow(int p, int column, int landingRow)
{
    // Keeps the arguments in their own list and also writes a one-number line ("DrawShadow 1") to
    // the call log.
    m_log.shadows.push_back({ p, column, landingRow });
    m_log.record("DrawShadow", p);
}

void RecordingFieldDrawing::UpdateTrail(
    int p, int column, int startRow, int type, int orientation, int endRow)
{
    m_log.trails.push_back({ p, column, startRow, type, orientation, endRow });
    m_log.record("UpdateTrail", p);
}

void RecordingAnimations::AnimateLineExplosion(int p, const ClearedRows& rows)
{
    m_log.explosions.push_back(rows);
    m_log.record("AnimateLineExplosion", p);
}

void RecordingAnimations::BombCreate(int p, int column, int row, int slot)
{
    m_log.bombs.push_back({ p, column, row, slot });
    m_log.record("BombCreate", p);
}

void RecordingAnimations::BombFrame(int p, int slot, int frame)
{
    // Unlike the bomb's creation, its frames and its end go only to the call log, with every
    // argument in the line.
    m_log.note("BombFrame " + std::to_string(p) + " " + std::to_string(slot) + " " + std::to_string(frame));
}

void RecordingAnimations::BombKill(int p, int slot)
{
    m_log.note("BombKill " + std::to_string(p) + " " + std::to_string(slot));
}

void RecordingAnimations::DrawDoorFrame(int p, int width)
{
    m_log.note("DrawDoorFrame " + std::to_string(p) + " " + std::to_string(width));
}

void RecordingFieldAnimations::setDoorsOpen(int p, bool isOpen)
{
    calls.push_back(std::string(isOpen ? "setDoorsOpen " : "setDoorsShut ") + std::to_string(p));
    // Changes only the open flag. A close or opening already under way stays flagged.
    open.at(size_t(p)) = isOpen;
}

// The call is recorded even when refused. A refusal happens while a close is under way or the
// doors are not open. The open flag stays set until doorClosed clears it and the closing flag
// together.
bool RecordingFieldAnimations::beginDoorClose(int p)
{
    calls.push_back("beginDoorClose " + std::to_string(p));
    if (closing.at(size_t(p)) || !open.at(size_t(p)))
        return false;
    closing.at(size_t(p)) = true;
    return true;
}

void RecordingFieldAnimations::doorClosed(int p)
{
    calls.push_back("doorClosed " + std::to_string(p));
    open.at(size_t(p)) = false;
    closing.at(size_t(p)) = false;
}

bool RecordingFieldAnimations::beginDoorOpening(int p)
{
    calls.push_back("beginDoorOpening " + std::to_string(p));
    // Refuses while an opening is under way or the doors already count as open. Otherwise the
    // doors count as open at once, before the opening ends.
    if (opening.at(size_t(p)) || open.at(size_t(p)))
        return false;
    open.at(size_t(p)) = true;
    opening.at(size_t(p)) = true;
    return true;
}

void RecordingFieldAnimations::doorOpeningEnded(int p, bool opened)
{
    calls.push_back(std::string(opened ? "doorOpened " : "doorOpeningStopped ") + std::to_string(p));
    opening.at(size_t(p)) = false;
    if (opened)
        open.at(size_t(p)) = true;
}

// Hands out the lowest free of the field's ten slots and marks it busy. None of these methods
// clears a slot, so once all ten are taken every further start returns nullopt.
std::optional<int> RecordingFieldAnimations::startBomb(int p, int column, int row)
{
    calls.push_back(
        "startBomb " + std::to_string(p) + " " + std::to_string(column) + " " + std::to_string(row));
    std::array<bool, 10>& busy = bombs.at(size_t(p));
    for (size_t slot = 0; slot < busy.size(); ++slot) {
        if (!busy[slot]) {
            busy[slot] = true;
            return int(slot);
        }
    }
    return std::nullopt;
}

void RecordingSounds::playSound(SoundSlot slot)
{
    m_log.sounds.push_back(slot);
    m_log.note("sound " + std::to_string(static_cast<int>(slot)));
}

void RecordingLabels::setLabel(LabelId id, int p, int64_t value)
{
    // Overwrites the previous value, which keeps only the last one per label and player.
    m_log.labels[{ id, p }] = value;
    m_log.note(std::string("label ") + labelName(id) + " " + std::to_string(p) + " " + std::to_string(value));
}

void RecordingNetwork::sendPlayerLost()
{
    // Records before passing on, so onCall sees the report before the real client acts on it.
    m_log.note("sendPlayerLost");
    if (passTo)
        passTo->sendPlayerLost();
}

void RecordingNetwork::MarkMyPlayerDead()
{
    m_log.note("MarkMyPlayerDead");
    if (passTo)
        passTo->MarkMyPlayerDead();
}

void RecordingNetwork::addLinesToAll(int lines)
{
    // The line carries the line count rather than a player, e.g. "addLinesToAll 2".
    m_log.record("addLinesToAll", lines);
    if (passTo)
        passTo->addLinesToAll(lines);
}

void RecordingNetwork::SendFieldUpdate()
{
    m_log.note("SendFieldUpdate");
    if (passTo)
        passTo->SendFieldUpdate();
}

void RecordingNetwork::ResetSentField()
{
    m_log.note("ResetSentField");
    if (passTo)
        passTo->ResetSentField();
}

void RecordingNetwork::CheckLevelUp()
{
    m_log.note("CheckLevelUp");
    if (passTo)
        passTo->CheckLevelUp();
}

void RecordingPauseRequests::requestPause()
{
    m_log.note("requestPause");
    if (passTo)
        passTo->requestPause();
}

void RecordingPauseRequests::requestResume()
{
    m_log.note("requestResume");
    if (passTo)
        passTo->requestResume();
}

void RecordingPorts::wire(GameEngine& engine)
{
    // Every port but the random source, the clock and the effects, which EngineRig supplies
    // separately.
    engine.wire({ .fieldDrawing = &fieldDrawing,
        .sideWindows = &sideWindows,
        .animations = &animations,
        .fieldAnimations = &fieldAnimations,
        .sounds = &sounds,
        .labels = &labels,
        .bot = &bot,
        .pump = &pump,
        .session = &session,
        .window = &window,
        .network = &network,
        .pause = &pause });
}

// Answers in script order. drawn counts only the numbers actually served, so the failure message
// says how far the script reached.
double ScriptedRandom::next()
{
    if (values.empty()) {
        ADD_FAILURE() << "the random script ran out after " << drawn << " numbers";
        return 0.0;
    }
    ++drawn;
    const double value = values.front();
    values.pop_front();
    return value;
}

void RecordingEffects::applySpecial(SpecialType special, int t)
{
    // Indexed by the special's enum value, so the names must stay in SpecialType's order.
    static constexpr std::array<const char*, kSpecialTypes> kProcedures
        = { "AddLine", "ClearLine", "NukeField", "RandomClear", "SwitchBlocks", "ClearSpecials",
              "BlockGravity", "BlockQuake", "PushField", "FlashScreen", "HardDrop", "GiveLine", "StartTremor",
              "VerticalClear", "ExplodeBombBlocks", "HolyShield" };
    const std::string name = kProcedures[static_cast<size_t>(special)];
    // Switch Blocks swaps the two local fields, whoever the target.
    calls.push_back(special == SpecialType::SwitchBlocks ? name : name + " " + std::to_string(t));
    // The hook runs before the effect is passed on, so a test sees the state as it was when
    // AddLine began.
    if (special == SpecialType::AddLine && duringAddLine)
        duringAddLine(t);
    if (passTo)
        passTo->applySpecial(special, t);
}

void setField(EngineState& state, int p, const FieldRows& rows)
{
    const std::vector<std::string> full = fullRows(rows);
    for (int y = 0; y < kFieldRows; ++y) {
        for (int x = 0; x < kFieldColumns; ++x) {
            const char c = full[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // Any character but '.' sets the plain occupied flag, including the falling-piece
            // letters, which only change the colour code.
            state.FieldOccupied[p][x][y] = c == '.' ? kCellEmpty : kCellOccupied;
            state.FieldColor[p][x][y] = c == '.' ? 0 : cellCode(c);
        }
    }
}

std::string fieldText(const EngineState& state, int p)
{
    std::string text;
    // Puts '\n' between rows but none after the last, matching fieldText over fixture rows.
    for (int y = 0; y < kFieldRows; ++y) {
        if (y > 0)
            text += '\n';
        for (int x = 0; x < kFieldColumns; ++x)
            text += cellChar(state.FieldOccupied[p][x][y], state.FieldColor[p][x][y]);
    }
    return text;
}

std::string fieldText(const FieldRows& rows)
{
    std::string text;
    for (const std::string& row : fullRows(rows))
        text += (text.empty() ? "" : "\n") + row;
    return text;
}

EngineRig::EngineRig(GameMode mode)
{
    ports.wire(engine);
    engine.wire({ .effects = &effects });
    // Marks a game as running at level 1 for players 1 and 2, with nothing spawned and the field
    // empty.
    EngineState& s = state();
    s.GameMode = mode;
    s.GameActive = true;
    s.GameStarted = true;
    s.ActiveLevel = 1;
    s.Players[1].Level = 1;
    s.Players[2].Level = 1;
}

void EngineRig::place(int p, PieceType type, int orientation, int column, int row)
{
    EngineState& s = state();
    const int t = static_cast<int>(type);
    // The piece record and PieceInPlay are set before the shape lookup, so they stay set even when
    // the orientation is refused.
    s.Players[p].FallingPiece = { static_cast<int16_t>(t), static_cast<int16_t>(orientation),
        static_cast<int16_t>(column), static_cast<int16_t>(row) };
    s.Players[p].PieceInPlay = true;
    const PieceCells* cells = pieceCells(t, orientation);
    if (!cells) {
        ADD_FAILURE() << "no such piece orientation";
        return;
    }
    // The caller must choose column and row so that every offset lands inside the field. Each cell
    // gets the falling colour of its type.
    for (const CellOffset& c : *cells) {
        s.FieldOccupied[p][column + c.dx][row + c.dy] = kCellOccupied;
        s.FieldColor[p][column + c.dx][row + c.dy] = fallingColor(t);
    }
}

void expectRefused(std::initializer_list<Refusal> situations,
    const std::function<void(EngineRig&, int)>& setup, const std::function<void(GameEngine&, int)>& operation)
{
    for (const Refusal& situation : situations) {
        // Labels each failure with the situation that produced it.
        SCOPED_TRACE(situation.name);
        EngineRig rig(situation.mode);
        const int p = situation.player;
        setup(rig, p);
        situation.prepare(rig.state());
        const EngineState& s = rig.state();
        // Snapshot taken after setup and prepare, so only the operation's own changes are
        // compared.
        const std::string field = fieldText(s, p);
        const FallingPieceRecord piece = s.Players[p].FallingPiece;
        const bool active = s.GameActive;
        operation(rig.engine, p);
        EXPECT_EQ(fieldText(s, p), field);
        EXPECT_EQ(s.Players[p].FallingPiece.Type, piece.Type);
        EXPECT_EQ(s.Players[p].FallingPiece.Orientation, piece.Orientation);
        EXPECT_EQ(s.Players[p].FallingPiece.Column, piece.Column);
        EXPECT_EQ(s.Players[p].FallingPiece.Row, piece.Row);
        EXPECT_EQ(s.GameActive, active);
        // Compared with 0, not with a snapshot, so setup and prepare must leave the score at 0.
        EXPECT_EQ(s.Score, 0);
        // The log is not cleared after setup, so setup and prepare must make no port calls either.
        EXPECT_TRUE(rig.log.calls.empty());
    }
}

} // namespace kalvon::testing
