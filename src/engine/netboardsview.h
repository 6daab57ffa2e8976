#pragma once
// What the internet client asks of the opponents' five boards on screen: a board's cells
// redrawn from its OpponentBoards, its background, its door and the lost and won pictures. The
// renderer's OpponentBoardView implements it; tests record the calls. Boards are 1..5.

namespace kalvon {

class NetBoardsView {
public:
    virtual ~NetBoardsView() = default;

    // The drawing copy of a board's cells is rebuilt (with its effect markers).
    virtual void UpdateInternetFieldBlocks(int board) = 0;
    // The board redrawn and shown; its background only, not shown.
    virtual void DrawNetPlayerField(int board) = 0;
    virtual void DrawNetPlayerBackground(int board) = 0;
    // The door closes over a board whose spot emptied, or opens for a new player.
    virtual void StartLostFieldAnimation(int board) = 0;
    virtual void ResetLostFieldAnimation(int board) = 0;
    // The door open or shut at once, without animation.
    virtual void setBoardInUse(int board, bool inUse) = 0;
    // A closing door ends closed at once.
    virtual void finishLostFieldAnimation(int board) = 0;
    // A lost player's board covered with random blocks.
    virtual void FillLostFieldRandom(int board) = 0;
    // A winner's board: the winner pattern and the win image (which sets its NetBoardWon).
    virtual void ResetNetBoard(int board) = 0;
};

} // namespace kalvon
