#pragma once
// The animations over each local field as the drawing keeps them: its doors (closing at the end
// of a field's game, opening at the start of the next, and the theme page's tests on the
// preview field), whether the four-line explosion covers it, its bombs' frames, and the pulse of
// the top-row warning. Plain data and rules, like the opponents' board doors
// (engine/boarddoors.h): the rules close and open the doors and start bombs through the
// engine's port (FieldAnimationState, which FieldAnimations answers), the game tick and the
// preview timer step the bombs and the pulse, and the drawing reads them and runs the explosion
// and the preview's tests. The game core keeps the one set of the program.
//
// Fields 1 and 2 are the players', 3 the theme page's preview.

#include "engine/enginedrawing.h"
#include "engine/indices.h"
#include "engine/types.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kalvon {

inline constexpr int kBombSlots = 10;

// The doors over a field.
struct FieldDoors {
    bool Open = false;
    bool Closing = false;
    bool Opening = false;

    // Shut and not moving: the field shows only the doors.
    bool isClosed() const { return !Open && !Closing && !Opening; }
    // The doors start closing: refused while they close or are not open. closed() ends it.
    bool beginClose();
    void closed();
    // The preview's doors start opening: refused while they open or are open. opened() ends it.
    bool beginOpen();
    // The game's doors start opening, counting as open from the first frame: refused alike.
    bool beginGameOpening();
    void opened();
    // An opening ends early (the doors were shut meanwhile): they stay shut.
    void openingStopped();
};

// One bomb animation slot of a field.
struct BombAnimation {
    bool Active = false;
    int16_t Frame = 0;
    int64_t LastTick = 0;
    int16_t Column = 0;
    int16_t Row = 0;
};

// Where a bomb's frame counter stands once the bomb ends: the game's stays on its last frame,
// the theme preview's test bomb counts one past it. The frames shown are the same.
enum class BombEnd { OnLastFrame, PastLastFrame };

// How a field's bombs step: the delay between frames, the frames of the strip, the end.
struct BombPace {
    int64_t frameDelay = 0;
    int frameCount = 0;
    BombEnd end = BombEnd::OnLastFrame;
};

struct FieldAnimation {
    FieldDoors Doors;
    bool ExplodeRunning = false; // the line explosion covers the field
    std::array<BombAnimation, kBombSlots> Bombs{};
    int32_t WarningAlpha = 0; // the top-row warning's pulse, 0..250
    bool WarningFalling = false; // the pulse is on its way down

    // A bomb animation starts in `slot` (0..9) at frame 0, its square at (column, row).
    void startBombSlot(int slot, int column, int row);
    // The same in the first free slot: the slot, or nothing when all ten run.
    std::optional<int> startBomb(int column, int row);
    // Each running bomb whose frame delay has passed shows its next frame on field p's drawing;
    // one past its last frame it ends.
    void stepBombs(int p, int64_t now, const BombPace& pace, AnimationDrawing& drawing);
    // One step of the warning's pulse: up 10 to 250, then down 10 to 0, and again.
    void pulseWarning();
};

// Fields 1..3 (element 0 unused); other field numbers are refused without change.
class FieldAnimations final : public FieldAnimationState {
public:
    FieldAnimation& operator[](int p) { return m_fields[static_cast<size_t>(p)]; }
    const FieldAnimation& operator[](int p) const { return m_fields[static_cast<size_t>(p)]; }

    bool doorsOpen(int p) const override;
    void setDoorsOpen(int p, bool open) override;
    bool beginDoorClose(int p) override;
    void doorClosed(int p) override;
    bool beginDoorOpening(int p) override;
    void doorOpeningEnded(int p, bool opened) override;
    std::optional<int> startBomb(int p, int column, int row) override;

private:
    static bool isField(int p) { return isLocalField(LocalField{ p }); }

    std::array<FieldAnimation, kLocalFields + 1> m_fields{};
};

} // namespace kalvon
