#pragma once
// The opponents' five boards as the game core draws them: the board view redraws a board, the
// renderer puts a board's effect markers into the drawing library's copy. Boards are 1..5;
// any other is ignored.

namespace kalvon {

class OpponentBoardDrawing {
public:
    virtual ~OpponentBoardDrawing() = default;
    // Redraws a board and shows it.
    virtual void DrawNetPlayerField(int board) = 0;
};

class OpponentBoardMarkers {
public:
    virtual ~OpponentBoardMarkers() = default;
    // The board's Flash Screen, Tremor and Holy Shield markers as their effects stand.
    virtual void UpdateNetBoardMarkers(int board) = 0;
};

} // namespace kalvon
