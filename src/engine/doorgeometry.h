#pragma once
// How the doors over the fields move, for the rules that run them and the drawing that shows
// them. The two doors over a local field each cover `width` pixels from their own edge, 8 more
// a frame, until together they cover the field's 192 pixels; the door over an opponent's board
// moves a row at a time between row 0 (open) and kNetDoorClosedRow (closed).

#include <cstdint>

namespace kalvon {

inline constexpr int kFieldDoorFrames = 24;
inline constexpr int kFieldDoorStep = 8;
// The width each door covers when the doors are closed: the field's width.
inline constexpr int kFieldDoorClosedWidth = kFieldDoorFrames * kFieldDoorStep;

inline constexpr int16_t kNetDoorClosedRow = 22;

} // namespace kalvon
