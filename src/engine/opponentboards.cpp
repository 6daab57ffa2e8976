/*
 * Implements the opponent boards' cell writes, marker access and marker timeout. Every cell write
 * checks the board number and the cell position; fillRandom and fillWinnerPattern both write
 * through setCell. The three effects keep their running flag and start time in separate arrays,
 * reached through member pointers chosen per effect. endTimedMarkers sweeps those arrays on each
 * tick and reports which boards changed.
 */
#include "engine/opponentboards.h"

namespace kalvon {

namespace {

bool onField(int x, int y)
{
    return x >= 0 && x < kFieldColumns && y >= 0 && y < kFieldRows;
}

// A flag array and its start-time array as member pointers, so one accessor serves all three
// effects.
struct EffectFields {
    OpponentBoards::PerBoard<bool> OpponentBoards::*active;
    OpponentBoards::PerBoard<int64_t> OpponentBoards::*start;
};

// Shield, and any value outside the enum, both land on the shield arrays.
EffectFields fieldsOf(RemoteEffect effect)
{
    switch (effect) {
    case RemoteEffect::Flash: return { &OpponentBoards::NetFlashActive, &OpponentBoards::NetFlashStart };
    case RemoteEffect::Tremor: return { &OpponentBoards::NetTremorActive, &OpponentBoards::NetTremorStart };
    case RemoteEffect::Shield: break;
    }
    return { &OpponentBoards::NetShieldActive, &OpponentBoards::NetShieldStart };
}

} // namespace

void OpponentBoards::clearCells(int board)
{
    if (!isBoard(board))
        return;
    // Only occupancy is reset; InetFieldColor is left as it was.
    for (auto& column : InetFieldOccupied[board])
        column.fill(kCellEmpty);
}

void OpponentBoards::setCell(int board, int x, int y, std::optional<int16_t> code)
{
    if (!isBoard(board) || !onField(x, y))
        return;
    InetFieldOccupied[board][x][y] = code ? kCellOccupied : kCellEmpty;
    if (code)
        InetFieldColor[board][x][y] = *code;
}

void OpponentBoards::clearMarkers(int board)
{
    if (!isBoard(board))
        return;
    // The win flag is reset here too, so the board no longer counts as won.
    NetFlashActive[board] = NetTremorActive[board] = NetShieldActive[board] = false;
    NetFlashStart[board] = NetTremorStart[board] = NetShieldStart[board] = 0;
    NetBoardWon[board] = false;
}

void OpponentBoards::fillRandom(int board, EngineRandom& random)
{
    if (!isBoard(board))
        return;
    // randomBelow with kNormalBlockColors gives codes 0..5, and each cell ends up occupied.
    for (int y = 0; y < kFieldRows; ++y) {
        for (int x = 0; x < kFieldColumns; ++x)
            setCell(board, x, y, static_cast<int16_t>(randomBelow(random, kNormalBlockColors)));
    }
}

void OpponentBoards::fillWinnerPattern(int board)
{
    // The colour of each two-row band from the top.
    static constexpr int16_t kBands[] = { 4, 5, 1, 2, 0, 3, 0, 2, 1, 5, 4 };
    if (!isBoard(board))
        return;
    for (int y = 0; y < kFieldRows; ++y) {
        // Two rows share a band: rows 0–1 use kBands[0] = 4, and rows 10–11 use kBands[5] = 3, the
        // framed band.
        const int16_t band = kBands[y / 2];
        for (int x = 0; x < kFieldColumns; ++x) {
            const bool frame = band == 3 && (x == 0 || x == kFieldColumns - 1);
            setCell(board, x, y, frame ? int16_t(0) : band);
        }
    }
}

bool OpponentBoards::effectActive(int board, RemoteEffect effect) const
{
    return isBoard(board) && (this->*fieldsOf(effect).active)[size_t(board)];
}

int64_t OpponentBoards::effectStart(int board, RemoteEffect effect) const
{
    return isBoard(board) ? (this->*fieldsOf(effect).start)[size_t(board)] : 0;
}

void OpponentBoards::endEffect(int board, RemoteEffect effect)
{
    if (isBoard(board))
        (this->*fieldsOf(effect).active)[size_t(board)] = false;
}

std::vector<int> OpponentBoards::endTimedMarkers(int64_t now)
{
    std::vector<int> changed;
    for (int board = 1; board <= kInternetFields; ++board) {
        bool ended = false;
        for (auto [active, start] :
            { std::pair{ &NetFlashActive, &NetFlashStart }, std::pair{ &NetTremorActive, &NetTremorStart },
                std::pair{ &NetShieldActive, &NetShieldStart } }) {
            // A marker ends once it has run kBoardMarkerMs. For example, start 1000 and now 8000
            // is exactly 7000, so it ends.
            if ((*active)[board] && now - (*start)[board] >= kBoardMarkerMs) {
                (*active)[board] = false;
                ended = true;
            }
        }
        // A board is listed once, however many of its markers ended.
        if (ended)
            changed.push_back(board);
    }
    return changed;
}

} // namespace kalvon
