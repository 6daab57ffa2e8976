// The field: the cell test every move uses, the spawn of a new piece, emptying a field, and the
// row queries of the line clear and the danger warning.

#include "engine/gameengine.h"
#include "engine/shapes.h"

namespace kalvon {

namespace {
// True only for columns 0..kFieldColumns-1 and rows 0..kFieldRows-1.
bool onField(int column, int row)
{
    return column >= 0 && column < kFieldColumns && row >= 0 && row < kFieldRows;
}
} // namespace

bool GameEngine::IsCellOccupied(int p, int column, int row) const
{
    if (p < 1 || p > kLocalFields || !onField(column, row))
        return true;
    // The falling piece's cells are marked occupied too (SpawnPiece writes them), so this answers
    // true on the piece's own cells.
    return m_state.FieldOccupied[p][column][row] == kCellOccupied;
}

void GameEngine::SpawnPiece(int p, int type, int column, int row)
{
    auto& s = m_state;
    // Field 3, and player 2 outside two-player games, never spawn.
    if (!playerActs(p))
        return;
    // No second piece while one falls or lands, or while SwitchBusy is set.
    if (s.Players[p].PieceInPlay || s.Players[p].PieceLanding || s.SwitchBusy)
        return;
    // tblock and sblock reach one row above their reference cell.
    const int referenceRow
        = (type == int(PieceType::TBlock) || type == int(PieceType::SBlock)) ? row + 1 : row;
    if (const PieceCells* cells = pieceCells(type, 1)) {
        for (const CellOffset& c : *cells) {
            // Every cell is tested before any is written, so a blocked spawn leaves the field
            // untouched and ends the player's game instead.
            if (IsCellOccupied(p, column + c.dx, referenceRow + c.dy)) {
                PlayerLost(p);
                return;
            }
        }
        for (const CellOffset& c : *cells) {
            s.FieldOccupied[p][column + c.dx][referenceRow + c.dy] = kCellOccupied;
            // Falling codes lie at or above kFallingCodeOffset, which keeps these cells apart from
            // locked ones.
            s.FieldColor[p][column + c.dx][referenceRow + c.dy] = fallingColor(type);
        }
    }
    s.Players[p].PieceInPlay = true;
    s.Players[p].FallingPiece
        = { static_cast<int16_t>(type), 1, static_cast<int16_t>(column), static_cast<int16_t>(referenceRow) };
    fieldDrawing().DrawField(p);
}

void GameEngine::RedrawField(int p)
{
    if (p < 1 || p > kLocalFields)
        return;
    // Only occupancy is cleared; the cell codes stay.
    for (auto& column : m_state.FieldOccupied[p])
        column.fill(kCellEmpty);
    // Field 1's copy last sent to the network is forgotten, so the next update is measured against
    // the emptied field.
    if (p == 1)
        network().ResetSentField();
    fieldDrawing().ResetTrailLastDrawTime(p);
    fieldDrawing().PaintFieldBackground(p);
}

int GameEngine::CountRowCells(int p, int y) const
{
    // Rows outside 0..kFieldRows-1 and fields outside 1..kLocalFields count 0; falling-piece cells
    // are counted too.
    if (p < 1 || p > kLocalFields || y < 0 || y >= kFieldRows)
        return 0;
    int count = 0;
    for (int x = 0; x < kFieldColumns; ++x)
        count += m_state.FieldOccupied[p][x][y] == kCellOccupied;
    return count;
}

bool GameEngine::HasBlocksInTopRows(int p) const
{
    if (p < 1 || p > kLocalFields)
        return false;
    // Rows 0..3, locked cells only: a falling piece there does not count.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kFieldColumns; ++x)
            if (m_state.FieldOccupied[p][x][y] == kCellOccupied
                && m_state.FieldColor[p][x][y] < kFallingCodeOffset)
                return true;
    return false;
}

} // namespace kalvon
