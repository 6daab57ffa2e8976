#include "net/sentfield.h"

namespace kalvon {

namespace {

// A colour the wire carries for a locked block; the falling piece's codes are not.
bool isLockedColor(int color)
{
    return color >= 0 && color <= wire::kMaxWireColour;
}

} // namespace

std::vector<wire::CellChange> SentField::report(const EngineState& s, LocalField field)
{
    std::vector<wire::CellChange> changes;
    for (int y = 0; y < kFieldRows; ++y) {
        for (int x = 0; x < kFieldColumns; ++x) {
            const bool occupied = s.FieldOccupied[field.slot()][x][y] != kCellEmpty;
            const int16_t color = s.FieldColor[field.slot()][x][y];
            bool& sentOccupied = m_occupied[x][y];
            int16_t& sentColor = m_color[x][y];
            if (sentOccupied && !occupied) {
                // The colour last sent stays: only the occupancy was reported.
                changes.push_back({ x, y, wire::kEmptyCell });
                sentOccupied = false;
            } else if (!sentOccupied && occupied) {
                if (isLockedColor(color))
                    changes.push_back({ x, y, color });
                sentOccupied = true;
                sentColor = color;
            } else if (occupied && color != sentColor && isLockedColor(color)) {
                changes.push_back({ x, y, color });
                sentColor = color;
            }
        }
    }
    return changes;
}

void SentField::clear()
{
    m_occupied = {};
    m_color = {};
}

} // namespace kalvon
