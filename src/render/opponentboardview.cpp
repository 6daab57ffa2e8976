/*
 * Draws the opponent boards into their window pictures and runs their doors, random fills and win
 * pictures. DrawNetPlayerField is where every path here ends. It checks the board's door, then
 * builds a BoardLook snapshot of everything the picture depends on. It calls drawBoard only when
 * that snapshot, or the canvas version, differs from what the last redraw recorded. drawBoard
 * layers the background, the cells from the drawing library, the moving door halves and the win
 * image, in that order. The lost-field and reset procedures first change the boards or doors, then
 * refresh the library's cell copy, then redraw.
 */
#include "render/opponentboardview.h"

#include "common/clock.h"
#include "engine/opponentboards.h"
#include "render/drawinglibrary.h"
#include "render/drawoptions.h"
#include "render/gamerenderer.h"
#include "render/sheetframes.h"
#include "render/themeimages.h"
#include "render/themerecord.h"
#include "render/windowpictures.h"

namespace kalvon {

OpponentBoardView::OpponentBoardView(OpponentBoardParts parts)
    : m(std::move(parts))
{
}

NetDoor* OpponentBoardView::door(int board)
{
    // Boards that isBoard rejects give null, and every caller here treats null as nothing to do.
    return OpponentBoards::isBoard(board) ? &m.doors[static_cast<std::size_t>(board)] : nullptr;
}

void OpponentBoardView::UpdateInternetFieldBlocks(int board)
{
    // Only forwards to the renderer, which rebuilds the library's copy of this board's cells.
    // drawBoard draws from that copy, so this must run before a redraw or the board shows its old
    // cells.
    m.renderer.UpdateInternetFieldBlocks(board);
}

void OpponentBoardView::DrawNetPlayerBackground(int board)
{
    if (!OpponentBoards::isBoard(board) || m.images.rebuilding)
        return;
    // The background is written to the canvas without a refresh; showing it is left to the caller.
    const ThemeRecord& t = m.themes.CurrentTheme;
    Surface& dc = m.pictures.picInternetfield[static_cast<std::size_t>(board)].canvas();
    // Type-0 themes copy the board background from the skin sheet, just right of the field picture
    // (x = kFieldPictureWidth, y = 0). Without a skin, the canvas keeps whatever it held.
    if (t.themetype == 0) {
        if (m.images.skin)
            dc.bitBlt(0, 0, kBoardPictureWidth, kBoardPictureHeight, *m.images.skin, kFieldPictureWidth, 0);
        return;
    }
    // Theme frames count from 1 while strip rows count from 0, hence the minus one. For example,
    // frame 3 copies from y = 2 * kBoardPictureHeight.
    const int frame = (m.options.animateInternetBackground ? m.images.frames.internetBackground.frame
                                                           : t.internetBackground.stillframe)
        - 1;
    // A frame the strip does not hold (a theme's still frame of 0, say) draws nothing.
    if (m.images.internetBackground && frameInSheet(*m.images.internetBackground, frame, kBoardPictureHeight))
        dc.bitBlt(0, 0, kBoardPictureWidth, kBoardPictureHeight, *m.images.internetBackground, 0,
            frame * kBoardPictureHeight);
}

void OpponentBoardView::DrawNetPlayerField(int board)
{
    NetDoor* boardDoor = door(board);
    // When nothing is drawn here, the recorded look is not touched, so the next draw still
    // compares against the last real redraw.
    if (!boardDoor || m.images.rebuilding || !m.fieldsPageShown())
        return;
    PictureBox& picture = m.pictures.picInternetfield[static_cast<std::size_t>(board)];
    Surface& dc = picture.canvas();
    const ThemeImages& images = m.images;
    const bool doors = m.options.doors;
    // With doors on, a closed door covers the whole board: only the door picture is copied and no
    // look is recorded.
    if (doors && boardDoor->isClosed()) {
        if (images.internetDoor)
            dc.bitBlt(0, 0, kBoardPictureWidth, kBoardPictureHeight, *images.internetDoor, 0, 0);
        picture.refresh();
        return;
    }
    const BoardLook look = boardLook(board, *boardDoor);
    const size_t i = static_cast<std::size_t>(board);
    // The redraw is skipped only when skipping is on, the look equals the recorded one and the
    // canvas version is the one the last redraw left. An empty optional never equals a look, so a
    // board's first draw always redraws. Anything else drawn into the canvas, such as a closed
    // door, changes the version and forces a redraw.
    if (!m_skipUnchanged || m_drawnLook[i] != look || dc.version() != m_drawnCanvas[i]) {
        drawBoard(board, *boardDoor);
        m_drawnLook[i] = look;
        // Recorded after drawBoard, so the stored version includes the redraw's own drawing;
        // recording it before would make every following call redraw.
        m_drawnCanvas[i] = dc.version();
        // One whole board per redraw, kBoardPictureWidth * kBoardPictureHeight, widened to 64 bits
        // before the multiply.
        m_redrawnPixels += uint64_t(kBoardPictureWidth) * kBoardPictureHeight;
    }
    // Refreshed even when the redraw was skipped, so every call shows the picture.
    picture.refresh();
}

// Gathers every input drawBoard reads: theme settings, the same frame choice as the draw, sheet
// versions in place of the sheets, the board's cells, the door row and the win flag. Anything
// drawBoard uses that is missing here would let a changed board be skipped.
OpponentBoardView::BoardLook OpponentBoardView::boardLook(int board, const NetDoor& boardDoor) const
{
    const ThemeRecord& t = m.themes.CurrentTheme;
    const ThemeImages& images = m.images;
    BoardLook look;
    look.themeType = t.themetype;
    look.backgroundFrame = m.options.animateInternetBackground ? images.frames.internetBackground.frame
                                                               : t.internetBackground.stillframe;
    look.background = sheetVersion(images.internetBackground);
    look.skin = sheetVersion(images.skin);
    // The cell grid is copied by value, so a later change in the library's cells makes the two
    // looks differ.
    look.cells = *m.library.boardCells(board);
    look.blocks = BlockLook::of(t, images, m.options.animateInternetBlocks && t.animateinetblocks,
        m.options.animateInternetSpecials && t.animateinetspecials);
    // doorRow stays -1 unless doors are on and the door is moving, matching drawBoard's condition
    // for drawing the door halves.
    if (m.options.doors && boardDoor.isMoving())
        look.doorRow = boardDoor.Row;
    look.door = sheetVersion(images.internetDoor);
    look.won = m.boards.NetBoardWon[static_cast<std::size_t>(board)];
    look.winTransparent = t.inetwintransparent;
    look.winPicture = sheetVersion(images.internetGameOver);
    look.winMask = sheetVersion(images.internetGameOverMask);
    return look;
}

void OpponentBoardView::drawBoard(int board, const NetDoor& boardDoor)
{
    Surface& dc = m.pictures.picInternetfield[static_cast<std::size_t>(board)].canvas();
    const ThemeImages& images = m.images;
    const bool doors = m.options.doors;
    // The background goes down first; everything after it draws over it.
    DrawNetPlayerBackground(board);

    const ThemeRecord& t = m.themes.CurrentTheme;
    // Type 1 draws from the animated block frames, using the shared blocks cursor and the theme's
    // still frame, both made zero-based. Any other type draws from the skin.
    if (t.themetype == 1) {
        const int animateBlocks = m.options.animateInternetBlocks && t.animateinetblocks;
        const int animateSpecials = m.options.animateInternetSpecials && t.animateinetspecials;
        const int frame = images.frames.blocks.frame - 1;
        const int still = t.blocks.stillframe - 1;
        if (t.blktransparency)
            m.library.KalvonInternetBlocksDrawTransparent(board, dc, images.blocks.get(),
                images.blocksMask.get(), frame, still, animateBlocks, animateSpecials);
        else
            m.library.KalvonInternetBlocksDraw(
                board, dc, images.blocks.get(), frame, still, animateBlocks, animateSpecials);
    } else if (t.blktransparency) {
        m.library.KalvonBasicInternetBlocksDrawTransparent(
            board, dc, images.skin.get(), images.blocksMask.get());
    } else {
        m.library.KalvonBasicInternetBlocksDraw(board, dc, images.skin.get());
    }

    // Door halves are drawn at the door's row only while it moves. A closed door is handled in
    // DrawNetPlayerField, and an open one draws nothing.
    if (doors && boardDoor.isMoving() && images.internetDoor)
        drawInternetDoor(dc, *images.internetDoor, boardDoor.Row);

    // The win image goes last, over the cells and the door. A transparent win image needs both the
    // picture and its mask, or nothing is drawn.
    if (m.boards.NetBoardWon[static_cast<std::size_t>(board)]) {
        if (t.inetwintransparent) {
            if (images.internetGameOver && images.internetGameOverMask)
                dc.drawMasked(0, 0, kBoardPictureWidth, kBoardPictureHeight, *images.internetGameOver,
                    *images.internetGameOverMask, 0, 0);
        } else if (images.internetGameOver) {
            dc.bitBlt(0, 0, kBoardPictureWidth, kBoardPictureHeight, *images.internetGameOver, 0, 0);
        }
    }
}

void OpponentBoardView::StartLostFieldAnimation(int board)
{
    NetDoor* boardDoor = door(board);
    if (!boardDoor)
        return;
    // The free function decides from the doors option, whether a game is active and the current
    // time; the won flag is cleared only when it reports true.
    if (kalvon::StartLostFieldAnimation(*boardDoor, m.options.doors, m.gameActive(), m.clock.nowMs()))
        m.boards.NetBoardWon[static_cast<std::size_t>(board)] = false;
}

void OpponentBoardView::ResetLostFieldAnimation(int board)
{
    if (NetDoor* boardDoor = door(board))
        kalvon::ResetLostFieldAnimation(*boardDoor, m.options.doors);
}

void OpponentBoardView::setBoardInUse(int board, bool inUse)
{
    NetDoor* boardDoor = door(board);
    if (!boardDoor)
        return;
    // The door opens or shuts at once, and the board is redrawn so the change shows without
    // waiting for the tick.
    setDoorOpen(*boardDoor, inUse);
    DrawNetPlayerField(board);
}

void OpponentBoardView::finishLostFieldAnimation(int board)
{
    NetDoor* boardDoor = door(board);
    // Only a door that is still closing is finished and redrawn.
    if (!boardDoor || !boardDoor->Closing)
        return;
    kalvon::finishLostFieldAnimation(*boardDoor);
    DrawNetPlayerField(board);
}

void OpponentBoardView::restartBlockFrames()
{
    // Puts the blocks cursor back on the theme's still frame.
    m.images.frames.blocks.showStill(m.themes.CurrentTheme.blocks);
}

void OpponentBoardView::FillLostFieldRandom(int board)
{
    if (!OpponentBoards::isBoard(board))
        return;
    // The order is fill, restart the block frames, rebuild the library's cells, then draw. Drawing
    // before the rebuild would show the old cells.
    m.boards.fillRandom(board, m.random);
    restartBlockFrames();
    UpdateInternetFieldBlocks(board);
    DrawNetPlayerField(board);
}

void OpponentBoardView::ResetNetBoard(int board)
{
    if (!OpponentBoards::isBoard(board))
        return;
    // Two passes. The cleared board is drawn and shown before this call sets the won flag. Then
    // the winner pattern is filled and the board is marked won, so the second draw puts the win
    // image over the pattern.
    m.boards.clearCells(board);
    UpdateInternetFieldBlocks(board);
    DrawNetPlayerField(board);
    m.boards.fillWinnerPattern(board);
    UpdateInternetFieldBlocks(board);
    m.boards.NetBoardWon[static_cast<std::size_t>(board)] = true;
    restartBlockFrames();
    DrawNetPlayerField(board);
}

} // namespace kalvon
