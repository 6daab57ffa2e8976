/*
 * Draws the theme page's preview from the preview theme alone. loadpreview runs the sheet loaders
 * into a local ThemeImages and then hands the sheets to PreviewPictures. stepPreview advances the
 * cursors in PreviewPictures::frames against the clock and redraws the preview. The drawing
 * methods read those cursors and sheets, cutting tiles from frames of the block strip for type 1
 * and from fixed places on the skin otherwise. Field 3's door, explosion and bomb state in
 * FieldAnimations decides which boxes a tick may redraw.
 */
#include "render/themepreview.h"

#include "common/clock.h"
#include "render/blocktiles.h"
#include "render/fieldanimations.h"
#include "render/gamerenderer.h"
#include "render/previewpictures.h"
#include "render/sheetloaders.h"
#include "render/themerecord.h"
#include "render/windowpictures.h"

namespace kalvon {

namespace {

// Index of the preview in FieldAnimations and in the per-field picture boxes; GenerateThemePreview
// ignores any other index.
constexpr int kPreviewField = 3;

// The test bomb: slot 1, frames 0 to 16 at 20 ms each, whatever the theme's frame count; its
// counter ends at 17.
constexpr int kPreviewBombSlot = 1;
constexpr int64_t kPreviewBombDelayMs = 20;
constexpr int kPreviewBombLastFrame = 16;
constexpr int kBombSize = 64;

// 24 block tiles in rows of 6 (the normal blocks, then three rows of specials) and 24 internet
// cells in rows of 12 (the first six normal).
constexpr int kSampleTiles = 24;
constexpr int kTilesPerRow = 6;
constexpr int kCellsPerRow = 12;
constexpr int kNormalCells = 6;
constexpr int kLargeTile = kTileSize;
constexpr int kSmallTile = kSmallTileSize;
constexpr int kSmallTilesTop = 64; // in a block frame
// A type-0 skin's tiles and windows.
constexpr int kSkinTilesLeft = 192;
constexpr int kSkinLargeTilesTop = 176;
constexpr int kSkinSmallTilesTop = 240;
constexpr int kSkinSpecialWindowLeft = 288;

// The next-piece sheet stacks square 77-pixel frames, so frame n starts at y = (n - 1) * 77.
constexpr int kNextWindowSize = 77;
constexpr int kSpecialWindowWidth = 160;
constexpr int kSpecialWindowHeight = 16;

// A copy, or with `mask` a masked draw (a missing mask draws nothing).
void drawTile(Surface& dc, int x, int y, int size, const Surface& source, const Surface* mask, bool masked,
    int sx, int sy)
{
    // With masking on and no mask sheet, neither branch runs, so the tile is left out rather than
    // copied without its mask.
    if (!masked)
        dc.bitBlt(x, y, size, size, source, sx, sy);
    else if (mask)
        dc.drawMasked(x, y, size, size, source, *mask, sx, sy);
}

} // namespace

ThemePreview::ThemePreview(const ThemePreviewContext& context)
    : m(context)
{
}

void ThemePreview::loadpreview(ThemeWindow& window, const std::filesystem::path& programDir)
{
    const ThemeRecord& theme = m.themes.PreviewTheme;
    ThemeAnimation& frames = m.preview.frames;
    // The loaders fill this local set, so the preview's current pictures stay untouched until
    // every loader has run.
    ThemeImages sheets;
    SheetLoading loading{ sheets, theme, frames, window, programDir };
    LoadDoorImages(loading);
    LoadMiscImages(loading);
    // Any theme type other than 0 or 1 loads neither the skin nor the frame sets; those sheets
    // stay empty, and the drawing methods skip them.
    if (theme.themetype == 0) {
        LoadSkinImage(loading);
    } else if (theme.themetype == 1) {
        LoadBackgroundFrames(loading);
        LoadBlockFrames(loading);
        // The block cursor starts from this theme's starting frame instead of where the previous
        // preview theme left it.
        frames.blocks.restart(theme.blocks);
        LoadInternetBackgroundFrames(loading);
        LoadNextPieceFrames(loading);
        // The next-piece window starts at its starting frame too, so its first picture is one.
        frames.nextBlocks.restart(theme.nextBlocks);
        LoadSpecialWindowFrames(loading);
    }
    LoadExplodeFrames(loading);
    LoadBombFrames(loading);

    PreviewPictures& preview = m.preview;
    preview.releasePictures();
    // Frame k is cut from y = k * kFieldPictureHeight. The count is clamped to what the sheet can
    // hold, so a count of 0 or less builds no pictures.
    if (sheets.background) {
        const int frames = clampFrameCount(theme.background.framecount, kBackgroundFrames);
        for (int frame = 0; frame < frames; ++frame) {
            auto picture = std::make_shared<Surface>(kFieldPictureWidth, kFieldPictureHeight);
            picture->bitBlt(0, 0, kFieldPictureWidth, kFieldPictureHeight, *sheets.background, 0,
                frame * kFieldPictureHeight);
            preview.picBack.push_back(std::move(picture));
        }
    }
    // A sheet the loaders left empty is assigned empty as well, and each drawing method tests it
    // before use.
    preview.picBlocks = sheets.skin;
    preview.picAniBlocks = sheets.blocks;
    preview.picMBlock = sheets.blocksMask;
    preview.picInetBG = sheets.internetBackground;
    preview.picNextBlk = sheets.nextPiece;
    preview.picSpecwin = sheets.specialWindow;
    preview.picInetDoor = sheets.internetDoor;
    preview.picExplosion = sheets.explode;
    preview.picMExplode = sheets.explodeMask;
    preview.picBomb = sheets.bomb;
    preview.picBombMask = sheets.bombMask;
    preview.picDoor = sheets.door1;
    preview.picDoorMask = sheets.door1Mask;
    preview.picDoor2 = sheets.door2;
    preview.picDoorMask2 = sheets.door2Mask;
    preview.picWarning = sheets.warning;
    preview.picMWarn = sheets.warningMask;

    PictureBox& led = m.pictures.picLeds[0];
    // Without an LED sheet the box keeps the picture it already had, but it is refreshed either
    // way.
    if (sheets.heightLed)
        led.setPicture(*sheets.heightLed);
    led.refresh();
}

void ThemePreview::unloadPreview()
{
    m.preview.releasePictures();
}

void ThemePreview::stepPreview()
{
    const ThemeRecord& t = m.themes.PreviewTheme;
    ThemeAnimation& frames = m.preview.frames;
    const PreviewChecks& checks = m.preview.checks;
    const Clock& clock = m.clock;

    FieldAnimation& animation = m.animations[kPreviewField];
    animation.stepBombs(kPreviewField, clock.nowMs(),
        { kPreviewBombDelayMs, kPreviewBombLastFrame, BombEnd::PastLastFrame }, m.renderer);
    // The clock is read again before each set, so each delay is measured when that set is stepped,
    // after any drawing done by the set before it.
    int64_t now = clock.nowMs();
    // The next-piece and special windows advance only while their boxes are checked, and are
    // redrawn only when step reports a new frame.
    if (checks.nextPiece && frames.nextBlocks.step(now, t.nextBlocks))
        DrawNextPieceBackground();
    now = clock.nowMs();
    if (checks.specialWindow && frames.specialWindow.step(now, t.specialWindow))
        DrawSpecialWindowBackground();
    now = clock.nowMs();
    // These two backgrounds advance only when the theme marks them animated; their new frames
    // reach the screen through the redraws at the end of the tick.
    if (checks.internetBackground && t.internetBackground.animated)
        frames.internetBackground.step(now, t.internetBackground);
    now = clock.nowMs();
    if (checks.background && t.background.animated)
        frames.background.step(now, t.background);
    now = clock.nowMs();
    // The block cursor advances whenever its box is checked; tileFrameTop decides for each tile
    // kind whether to use it.
    if (checks.blocks)
        frames.blocks.step(now, t.blocks);

    const PreviewPictures& preview = m.preview;
    // While a door moves or the explosion runs, those animations draw the boxes themselves, so the
    // tick leaves them alone.
    if (!preview.InetDoorClosing && !preview.InetDoorOpening)
        DrawPreviewInternetCells();
    if (!animation.Doors.Closing && !animation.ExplodeRunning && !animation.Doors.Opening)
        GenerateThemePreview(kPreviewField);
}

void ThemePreview::GenerateThemePreview(int p)
{
    if (p != kPreviewField || m.animations[p].ExplodeRunning)
        return;
    const FieldAnimation& animation = m.animations[p];
    const PreviewPictures& preview = m.preview;
    WindowPictures& pictures = m.pictures;
    PictureBox& field = pictures.picField[size_t(p)];
    // Clearing first leaves any part whose sheet is missing blank rather than stale.
    field.clear();
    pictures.picBlkPreview.clear();
    pictures.picSpecPreview.clear();
    pictures.picInetBlkPreview.clear();

    // Fully closed doors are drawn as both door layers, each only when both its picture and its
    // mask exist; in any other door state the background frame goes under the bomb.
    if (animation.Doors.isClosed()) {
        Surface& dc = field.canvas();
        if (preview.picDoor && preview.picDoorMask)
            dc.drawMasked(
                0, 0, kFieldPictureWidth, kFieldPictureHeight, *preview.picDoor, *preview.picDoorMask, 0, 0);
        if (preview.picDoor2 && preview.picDoorMask2)
            dc.drawMasked(0, 0, kFieldPictureWidth, kFieldPictureHeight, *preview.picDoor2,
                *preview.picDoorMask2, 0, 0);
    } else {
        m.renderer.DrawFieldBackgroundFrame();
        const BombAnimation& bomb = animation.Bombs[kPreviewBombSlot];
        // The bomb sheet stacks 64-pixel frames, so frame 3 is read from y = 192 and drawn at
        // Column and Row times the large tile size.
        if (bomb.Active && preview.picBomb && preview.picBombMask)
            field.canvas().drawMasked(bomb.Column * kLargeTile, bomb.Row * kLargeTile, kBombSize, kBombSize,
                *preview.picBomb, *preview.picBombMask, 0, bomb.Frame * kBombSize);
    }
    // Sample tiles go onto the field only when "blocks on background" is checked and the doors are
    // fully open.
    drawBlockTiles(preview.checks.blocksOnBackground && animation.Doors.Open);
    drawInternetCells(preview.checks.blocksOnBackground && preview.InetDoorOpen);

    pictures.picInetBlkPreview.refresh();
    pictures.picBlkPreview.refresh();
    pictures.picSpecPreview.refresh();
    field.refresh();
}

bool ThemePreview::fieldDoorsOpen() const
{
    return m.animations[kPreviewField].Doors.Open;
}

const Sheet& ThemePreview::tileSource() const
{
    // Any theme type other than 1 uses the skin.
    return m.themes.PreviewTheme.themetype == 1 ? m.preview.picAniBlocks : m.preview.picBlocks;
}

int ThemePreview::tileFrameTop(bool animated) const
{
    const ThemeRecord& t = m.themes.PreviewTheme;
    const int frame
        = m.preview.checks.blocks && animated ? m.preview.frames.blocks.frame : t.blocks.stillframe;
    // Frames are numbered from 1: frame 1 starts at y = 0, and frame 3 at 2 * kBlockFrameHeight.
    return (frame - 1) * kBlockFrameHeight;
}

void ThemePreview::drawBlockTiles(bool onField)
{
    const ThemeRecord& t = m.themes.PreviewTheme;
    const PreviewPictures& preview = m.preview;
    const Sheet& source = tileSource();
    if (!source)
        return;
    WindowPictures& pictures = m.pictures;
    for (int i = 0; i < kSampleTiles; ++i) {
        // Tile 13 is row 2, column 1, a special. On a type-0 skin it is read from x = 192 +
        // kLargeTile, y = 176 + 2 * kLargeTile.
        const int row = i / kTilesPerRow;
        const int column = i % kTilesPerRow;
        int sx = kSkinTilesLeft + column * kLargeTile;
        int sy = kSkinLargeTilesTop + row * kLargeTile;
        if (t.themetype == 1) {
            sx = column * kLargeTile;
            // Row 0 follows animateblocks and rows 1 to 3 follow animatespecials; the row's offset
            // is added inside the chosen frame.
            sy = tileFrameTop(row == 0 ? t.animateblocks : t.animatespecials) + row * kLargeTile;
        }
        // Row 0 is the normal blocks' sample, rows 1 to 3 the specials'.
        Surface& sample = row == 0 ? pictures.picBlkPreview.canvas() : pictures.picSpecPreview.canvas();
        // Special rows 1 to 3 land at rows 0 to 2 of the specials sample.
        const int sampleY = row == 0 ? 0 : (row - 1) * kLargeTile;
        drawTile(sample, column * kLargeTile, sampleY, kLargeTile, *source, preview.picMBlock.get(),
            t.blktransparency, sx, sy);
        if (onField)
            drawTile(pictures.picField[kPreviewField].canvas(), column * kLargeTile, row * kLargeTile,
                kLargeTile, *source, preview.picMBlock.get(), t.blktransparency, sx, sy);
    }
}

void ThemePreview::drawInternetCells(bool onBoard)
{
    const ThemeRecord& t = m.themes.PreviewTheme;
    const Sheet& source = tileSource();
    if (!source)
        return;
    WindowPictures& pictures = m.pictures;
    for (int i = 0; i < kSampleTiles; ++i) {
        // Two rows of 12: cell 15 is row 1, column 3. Cells 0 to 5 are normal and the rest are
        // special, so the second row is all specials.
        const int row = i / kCellsPerRow;
        const int column = i % kCellsPerRow;
        int sx = kSkinTilesLeft + column * kSmallTile;
        int sy = kSkinSmallTilesTop + row * kSmallTile;
        if (t.themetype == 1) {
            sx = column * kSmallTile;
            // Small tiles lie 64 pixels below the top of the frame. Cells are copied plainly, with
            // no mask.
            sy = tileFrameTop(i < kNormalCells ? t.animateinetblocks : t.animateinetspecials) + kSmallTilesTop
                + row * kSmallTile;
        }
        pictures.picInetBlkPreview.canvas().bitBlt(
            column * kSmallTile, row * kSmallTile, kSmallTile, kSmallTile, *source, sx, sy);
        if (onBoard)
            pictures.picInetPreview.canvas().bitBlt(
                column * kSmallTile, row * kSmallTile, kSmallTile, kSmallTile, *source, sx, sy);
    }
}

void ThemePreview::DrawPreviewInternetCells()
{
    PictureBox& board = m.pictures.picInetPreview;
    board.clear();
    m.renderer.DrawInternetBackground();
    // Cells go onto the board only when "blocks on background" is checked and the internet door is
    // fully open.
    drawInternetCells(m.preview.checks.blocksOnBackground && m.preview.InetDoorOpen);
    board.refresh();
}

void ThemePreview::DrawNextPieceBackground()
{
    PictureBox& window = m.pictures.picNextPiece[kPreviewField];
    window.clear();
    const ThemeRecord& t = m.themes.PreviewTheme;
    const Sheet& frames = m.preview.picNextBlk;
    // A type-0 theme or a missing sheet leaves the window cleared.
    if (t.themetype == 1 && frames) {
        // Unlike the game's next-piece window, the preview's does not run a reversed set backwards.
        const int frame = t.nextBlocks.animated ? m.preview.frames.nextBlocks.frame : t.nextBlocks.stillframe;
        window.canvas().bitBlt(
            0, 0, kNextWindowSize, kNextWindowSize, *frames, 0, (frame - 1) * kNextWindowSize);
    }
    window.refresh();
}

void ThemePreview::DrawSpecialWindowBackground()
{
    PictureBox& window = m.pictures.picSpecials[0];
    window.clear();
    const ThemeRecord& t = m.themes.PreviewTheme;
    const PreviewPictures& preview = m.preview;
    if (t.themetype == 1) {
        // A still special window shows its still frame, as the game draws it.
        if (preview.picSpecwin) {
            int frame = t.specialWindow.stillframe;
            if (t.specialWindow.animated && preview.checks.specialWindow)
                frame = preview.frames.specialWindow.shownFrame(t.specialWindow);
            // Frames are 16 pixels tall, so frame 3 is read from y = 32.
            window.canvas().bitBlt(0, 0, kSpecialWindowWidth, kSpecialWindowHeight, *preview.picSpecwin, 0,
                (frame - 1) * kSpecialWindowHeight);
        }
    } else if (t.specialwindowpic && preview.picBlocks) {
        window.canvas().bitBlt(
            0, 0, kSpecialWindowWidth, kSpecialWindowHeight, *preview.picBlocks, kSkinSpecialWindowLeft, 0);
    }
    window.refresh();
}

} // namespace kalvon
