// The next-piece and special windows beside each local field.

#include "engine/gameengine.h"
#include "render/drawinglibrary.h"
#include "render/drawoptions.h"
#include "render/fieldanimations.h"
#include "render/gamerenderer.h"
#include "render/sheetframes.h"
#include "render/themerecord.h"
#include "render/windowpictures.h"

#include <algorithm>

namespace kalvon {

namespace {

// Side of the square next-piece window, and the height of each frame in its strip.
constexpr int kNextWindowSize = 77;
// A type-0 skin's next-piece picture.
constexpr int kSkinNextLeft = 192;
constexpr int kSkinNextTop = 256;
// A byte that names no tile, for an inventory entry that is no byte.
constexpr int kNoTileByte = 255;

} // namespace

void GameRenderer::DrawNextPiece(int p)
{
    // Nothing is drawn for a player isPlayer rejects, while drawing is paused, or while that
    // player's explosion animation runs.
    if (!isPlayer(p) || drawingPaused() || m_context.animations[p].ExplodeRunning)
        return;
    PictureBox& box = m_context.pictures.picNextPiece[size_t(p)];
    box.clear();
    Surface& dc = box.canvas();
    const ThemeRecord& t = theme();
    const ThemeImages& images = m_context.images;
    DrawingLibrary& library = m_context.library;
    const int piece = state().NextPiece[p];

    if (t.themetype == 1) {
        // Type 1 uses the strip's shown frame, or the still frame when the set is not animated or
        // the option is off. Frames are 1-based, so frame 2 copies from y = 77.
        int frame = images.frames.nextBlocks.shownFrame(t.nextBlocks);
        if (!t.nextBlocks.animated || !m_context.options.animateNextPiece)
            frame = t.nextBlocks.stillframe;
        if (images.nextPiece && frameInSheet(*images.nextPiece, frame - 1, kNextWindowSize))
            dc.bitBlt(
                0, 0, kNextWindowSize, kNextWindowSize, *images.nextPiece, 0, kNextWindowSize * (frame - 1));
    } else if (t.themetype == 0 && t.nextblockpic && images.skin) {
        // A type-0 theme copies the window from the skin at (192, 256), and only when the theme
        // sets nextblockpic.
        dc.bitBlt(0, 0, kNextWindowSize, kNextWindowSize, *images.skin, kSkinNextLeft, kSkinNextTop);
    }

    // The piece is drawn over the window: type 0 draws from the skin, and any other type from the
    // block frames.
    if (t.themetype == 0) {
        if (t.blktransparency)
            library.KalvonBasicNextBlockTransparent(dc, images.skin.get(), images.blocksMask.get(), piece);
        else
            library.KalvonBasicNextBlock(dc, images.skin.get(), piece);
    } else {
        const bool animate = m_context.options.animateBlocks && t.animateblocks;
        // Block animation needs both the option and the theme flag; the chosen frame is made
        // zero-based.
        const int frame = (animate ? images.frames.blocks.frame : t.blocks.stillframe) - 1;
        if (t.blktransparency)
            library.KalvonNextBlockTransparent(
                dc, images.blocks.get(), images.blocksMask.get(), piece, frame);
        else
            library.KalvonNextBlock(dc, images.blocks.get(), piece, frame);
    }
    // The box was cleared at the start and is shown only once both the background and the piece
    // are in.
    box.refresh();
}

void GameRenderer::UpdateSpecialsWindow(int p)
{
    if (!isPlayer(p))
        return;
    // At most kInventorySize entries are sent.
    const std::vector<int16_t>& items = state().Players[p].lstSpecials;
    const size_t count = std::min<size_t>(items.size(), DrawingLibrary::kInventorySize);
    Bytes text;
    for (size_t i = 0; i < count; ++i) {
        // The list is read from its end, so the last item becomes the first byte. For example,
        // items {5, 7, 9} give the bytes 9, 7, 5.
        const int code = items[items.size() - 1 - i];
        // Codes outside 0..255 become kNoTileByte, so each entry still takes exactly one byte and
        // later positions stay in place.
        text += byteChar(code >= 0 && code <= 255 ? code : kNoTileByte);
    }
    m_context.library.KalvonUpdateSpecials(text, p);
}

void GameRenderer::DrawSpecialWindow(int p)
{
    if (!isPlayer(p) || drawingPaused())
        return;
    PictureBox& box = m_context.pictures.picSpecials[size_t(p)];
    box.clear();
    const ThemeRecord& t = theme();
    const ThemeImages& images = m_context.images;
    // The mask is passed only for transparent themes; null means the draw uses no mask.
    const Surface* mask = t.blktransparency ? images.blocksMask.get() : nullptr;
    // Type 1 draws the special window's current frame, made zero-based; any other type draws from
    // the skin.
    if (t.themetype == 1)
        m_context.library.KalvonSpecialWindowDraw(box.canvas(), images.specialWindow.get(),
            images.blocks.get(), mask, p, images.frames.specialWindow.frame - 1);
    else
        m_context.library.KalvonBasicSpecialWindowDraw(
            box.canvas(), images.specialWindow.get(), images.skin.get(), mask, p);
    box.refresh();
}

} // namespace kalvon
