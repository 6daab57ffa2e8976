#pragma once
// The drawing the game asks for, by role: the local fields, the windows beside them and the
// animations, and the state the drawing keeps of its animations over the fields. The renderer
// implements the three drawing roles, the drawing's FieldAnimations the fourth; the engine draws
// through them, and the game tick through the same. Players are 1 and 2 (3 the theme page's
// preview field).

#include "engine/types.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kalvon {

// The rows a four-line clear removed, top row first, with their cell codes as they were: the
// explosion is drawn from this copy, since the field no longer holds them.
struct ClearedRows {
    int count = 0;
    std::array<int16_t, 4> rows{};
    std::array<std::array<int16_t, kFieldColumns>, 4> colors{};
};

// A local field: its cells, background, picture, shadow and drop trails.
class FieldDrawing {
public:
    virtual ~FieldDrawing() = default;
    // Redraws a local field from the game state.
    virtual void DrawField(int p) = 0;
    // Paints the bare field background.
    virtual void PaintFieldBackground(int p) = 0;
    // Hands the drawing library the field's cells.
    virtual void UpdateFieldBlocks(int p) = 0;
    // The trail timer of the field is reset, so the next field draw is not skipped.
    virtual void ResetTrailLastDrawTime(int p) = 0;
    // One shadow cell in `column`, drawn in the row above `landingRow` (0 when the column has no
    // landing row, which puts the cell above the field).
    virtual void DrawShadow(int p, int column, int landingRow) = 0;
    // The trail of a hard drop from (column, startRow) to endRow of a piece of that shape.
    virtual void UpdateTrail(int p, int column, int startRow, int type, int orientation, int endRow) = 0;
    virtual void ClearTrails() = 0;
    // Flash Screen: the field picture is given the window's picture and its drawing cleared.
    virtual void ResetFieldPicture(int p) = 0;
    // The field picture cleared, and (after the field was drawn) shown at once.
    virtual void ClearFieldPicture(int p) = 0;
    virtual void RefreshField(int p) = 0;
    // The field is shaking (Tremor, Block Quake), or was at its last draw: the tick redraws it.
    virtual bool fieldShaking(int) const { return false; }
};

// The windows beside a local field: the specials, the next piece and the height LED.
class SideWindowDrawing {
public:
    virtual ~SideWindowDrawing() = default;
    // The special window is handed the player's inventory, and redrawn.
    virtual void UpdateSpecialsWindow(int p) = 0;
    virtual void DrawSpecialWindow(int p) = 0;
    virtual void DrawNextPiece(int p) = 0;
    virtual void DrawHeightLed(int p) = 0;
    // The height LED picture cleared (a local game starts).
    virtual void ClearHeightLed(int p) = 0;
};

// The animations over a local field: the line explosion, the bombs, the doors and the blocks'
// frames.
class AnimationDrawing {
public:
    virtual ~AnimationDrawing() = default;
    // The four-line explosion over the removed rows; may wait while it runs.
    virtual void AnimateLineExplosion(int p, const ClearedRows& rows) = 0;
    // A bomb animation in `slot` (0..9) whose 4 x 4-cell square starts at cell (column, row);
    // either may be -2.
    virtual void BombCreate(int p, int column, int row, int slot) = 0;
    // The bomb animation of a slot shows its 1-based frame, or ends.
    virtual void BombFrame(int p, int slot, int frame) = 0;
    virtual void BombKill(int p, int slot) = 0;
    // One frame of the field doors: the field background, then each door showing `width`
    // pixels (0..192) from its own edge, shown at once.
    virtual void DrawDoorFrame(int p, int width) = 0;
    // The blocks' animation frame goes back to its still frame.
    virtual void ResetBlockFrame() = 0;
};

// The animations the drawing keeps over a local field (its doors and bombs), as the rules ask
// and tell of them. Fields 1..3; other numbers answer false and change nothing.
class FieldAnimationState {
public:
    virtual ~FieldAnimationState() = default;
    // The doors of field p count as open (also while the game's opening runs).
    virtual bool doorsOpen(int p) const = 0;
    // The doors are open or shut at once, without animation (the door option is off).
    virtual void setDoorsOpen(int p, bool open) = 0;
    // The doors start closing: false, and nothing changes, while they close or are not open.
    virtual bool beginDoorClose(int p) = 0;
    // The closing ended: the doors are shut.
    virtual void doorClosed(int p) = 0;
    // The doors start opening, open from now on: false, and nothing changes, while they open or are open.
    virtual bool beginDoorOpening(int p) = 0;
    // The opening ended: the doors are open, or (`opened` false: shut meanwhile) stay shut.
    virtual void doorOpeningEnded(int p, bool opened) = 0;
    // A bomb starts at cell (column, row) in field p's first free slot: the slot, or none when all ten run.
    virtual std::optional<int> startBomb(int p, int column, int row) = 0;
};

// Drawing that draws nothing, for an engine not given the renderer (yet): its doors stay shut
// and it runs no bombs.
class NoDrawing final : public FieldDrawing,
                        public SideWindowDrawing,
                        public AnimationDrawing,
                        public FieldAnimationState {
public:
    void DrawField(int) override { }
    void PaintFieldBackground(int) override { }
    void UpdateFieldBlocks(int) override { }
    void ResetTrailLastDrawTime(int) override { }
    void DrawShadow(int, int, int) override { }
    void UpdateTrail(int, int, int, int, int, int) override { }
    void ClearTrails() override { }
    void ResetFieldPicture(int) override { }
    void ClearFieldPicture(int) override { }
    void RefreshField(int) override { }
    void UpdateSpecialsWindow(int) override { }
    void DrawSpecialWindow(int) override { }
    void DrawNextPiece(int) override { }
    void DrawHeightLed(int) override { }
    void ClearHeightLed(int) override { }
    void AnimateLineExplosion(int, const ClearedRows&) override { }
    void BombCreate(int, int, int, int) override { }
    void BombFrame(int, int, int) override { }
    void BombKill(int, int) override { }
    void DrawDoorFrame(int, int) override { }
    void ResetBlockFrame() override { }
    bool doorsOpen(int) const override { return false; }
    void setDoorsOpen(int, bool) override { }
    bool beginDoorClose(int) override { return false; }
    void doorClosed(int) override { }
    bool beginDoorOpening(int) override { return false; }
    void doorOpeningEnded(int, bool) override { }
    std::optional<int> startBomb(int, int, int) override { return std::nullopt; }
};

} // namespace kalvon
