// Fields on the wire, as the client sees them: the other players' whole fields and field
// differences written into the opponent boards (or, for a spectator, spot 1 into the big
// field), the own field's differences sent, and the field a Switch Blocks swap brings.

#include "engine/gameengine.h"
#include "engine/netboardsview.h"
#include "net/clientroster.h"
#include "net/clientsender.h"
#include "net/netgame.h"
#include "net/wire/toserver.h"

namespace kalvon {

using namespace wire;

namespace {

std::vector<CellChange> allCells(const FieldCells& field)
{
    std::vector<CellChange> cells;
    cells.reserve(kFieldDumpLength);
    for (int x = 0; x < kFieldColumns; ++x) {
        for (int y = 0; y < kFieldRows; ++y)
            cells.push_back({ x, y, field.at(x, y) });
    }
    return cells;
}

// The cells as the engine writes them: a colour code, or nothing for an emptied cell.
std::vector<CellWrite> cellWrites(const std::vector<CellChange>& changes)
{
    std::vector<CellWrite> cells;
    cells.reserve(changes.size());
    for (const CellChange& change : changes) {
        const std::optional<int16_t> code
            = change.cell == kEmptyCell ? std::nullopt : std::optional(static_cast<int16_t>(change.cell));
        cells.push_back({ change.x, change.y, code });
    }
    return cells;
}

} // namespace

void NetGame::ClientMsgFullField(const toClient::FullField& message)
{
    const RosterPlayer* info = m.roster.player(message.player);
    if (!info || (m.roster.isPlaying() && m.roster.isMe(message.player)))
        return;
    writeSpotField(info->Slot, allCells(message.field));
}

void NetGame::ClientMsgFieldRelay(const toClient::FieldRelay& message)
{
    if (!m.roster.player(message.player) || (m.roster.isPlaying() && m.roster.isMe(message.player)))
        return;
    const std::vector<Spot> spots = m.roster.spotsOf(message.player);
    if (spots.empty())
        return;
    writeSpotField(spots.back(), message.changes);
}

void NetGame::writeSpotField(Spot spot, const std::vector<CellChange>& changes)
{
    if (changes.empty())
        return;
    const std::vector<CellWrite> cells = cellWrites(changes);
    if (m.roster.Spectating() && spot == Spot{ 1 }) {
        m.engine.writeFieldCells(1, cells);
        return;
    }
    const std::optional<Board> board = m.roster.boardOf(spot);
    if (!board)
        return;
    for (const CellWrite& cell : cells)
        m.opponents.setCell(board->value(), cell.column, cell.row, cell.code);
    redrawBoard(*board);
}

void NetGame::ClearNetBoard(Board board)
{
    if (!isBoard(board))
        return;
    m.opponents.clearCells(board.value());
    redrawBoard(board);
}

void NetGame::redrawBoard(Board board)
{
    m.boards.UpdateInternetFieldBlocks(board.value());
    m.boards.DrawNetPlayerField(board.value());
}

void NetGame::ApplyFieldString(const FieldCells& field)
{
    // Only a playing client has a field of its own to swap.
    if (!m.roster.isPlaying())
        return;
    m.engine.receiveSwappedField(1, cellWrites(allCells(field)));
    SendFieldUpdate();
}

void NetGame::SendFieldUpdate()
{
    send(m.sender, toServer::FieldUpdate{ m_sentField.report(m.engine.state(), LocalField{ 1 }) });
}

void NetGame::ResetSentField()
{
    m_sentField.clear();
}

} // namespace kalvon
