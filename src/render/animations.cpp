// The animations that run in the foreground: the line explosion, the doors over a field (the
// game's frames and the theme page's tests), the small internet door, and the theme page's
// test explosion and bomb.

#include "common/eventpump.h"
#include "engine/doorgeometry.h"
#include "render/blocktiles.h"
#include "render/fieldanimations.h"
#include "render/gamerenderer.h"
#include "render/previewpictures.h"
#include "render/renderhooks.h"
#include "render/sheetframes.h"
#include "render/themerecord.h"
#include "render/windowpictures.h"

#include <algorithm>

namespace kalvon {

namespace {

// The height of one explosion frame; frames are stacked down the strip, with frame k at y = k *
// 64.
constexpr int kExplosionHeight = 64;
// The upper bound for the theme's delay between explosion frames.
constexpr int64_t kMaxExplosionDelayMs = 1000;

static_assert(kFieldDoorClosedWidth == kFieldPictureWidth, "closed doors cover the field");

// The small internet door: halves meeting at row 90, 4 pixels a door row.
constexpr int kDoorSeam = 90;
// The pause after each step of the internet door, closing here and opening on the next line.
constexpr int64_t kInternetCloseWaitMs = 30;
constexpr int64_t kInternetOpenWaitMs = 50;

// The preview's test explosion is drawn over the field's bottom rows, 40 ms a frame.
constexpr int kPreviewExplosionTop = 288;
constexpr int64_t kPreviewExplosionWaitMs = 40;

// The test bomb: player 3, slot 1, at cell (4, 4).
constexpr int kPreviewField = 3;
constexpr int kPreviewBombSlot = 1;
constexpr int16_t kPreviewBombCell = 4;

} // namespace

void drawInternetDoor(Surface& board, const Surface& door, int row)
{
    // The upper half slides down: door rows ending at 89 land on board rows 0 to upper - 1. The
    // lower half, from door row 90, slides up with its bottom fixed at board row 175. E.g. row 5:
    // door rows 68 to 89 land at board rows 0 to 21, and door rows 90 to 107 at board rows 158 to
    // 175. At row 0 the lower half is skipped, since lower is -2.
    const int upper = 4 * row + 2;
    if (upper > 0)
        board.bitBlt(0, 0, kBoardPictureWidth, upper, door, 0, kDoorSeam - upper);
    const int lower = 4 * row - 2;
    if (lower > 0)
        board.bitBlt(0, 2 * kDoorSeam - 2 - 4 * row, kBoardPictureWidth, lower, door, 0, kDoorSeam);
}

GameRenderer::DoorSheets GameRenderer::themeDoors() const
{
    const ThemeImages& images = m_context.images;
    return { images.door1, images.door1Mask, images.door2, images.door2Mask };
}

GameRenderer::DoorSheets GameRenderer::previewDoors() const
{
    const PreviewPictures& preview = m_context.preview;
    return { preview.picDoor, preview.picDoorMask, preview.picDoor2, preview.picDoorMask2 };
}

bool GameRenderer::previewDoorsKept(const DoorSheets& doors) const
{
    // Any sheet that no longer equals the one captured at the start ends the animation.
    const DoorSheets now = previewDoors();
    return doors.left == now.left && doors.leftMask == now.leftMask && doors.right == now.right
        && doors.rightMask == now.rightMask;
}

void GameRenderer::drawDoors(Surface& dc, int width, const DoorSheets& doors)
{
    // A width of 0 or less draws no door.
    if (width <= 0)
        return;
    // Each door shows its inner `width` pixels from its own edge.
    if (doors.left && doors.leftMask)
        dc.drawMasked(
            0, 0, width, kFieldPictureHeight, *doors.left, *doors.leftMask, kFieldPictureWidth - width, 0);
    // The right door shows its left `width` columns against the field's right edge. E.g. width 40
    // puts the left door's last 40 columns at x 0 to 39 and the right door's first 40 at the last
    // 40 columns.
    if (doors.right && doors.rightMask)
        dc.drawMasked(
            kFieldPictureWidth - width, 0, width, kFieldPictureHeight, *doors.right, *doors.rightMask, 0, 0);
}

void GameRenderer::DrawDoorFrame(int p, int width)
{
    // Draws nothing for a non-field index or while drawing is paused.
    if (!isField(p) || drawingPaused())
        return;
    // The background is repainted before the doors because white door pixels let it show through.
    // Width is clamped to [0, kFieldPictureWidth].
    field(p).clear();
    PaintFieldBackground(p);
    drawDoors(field(p).canvas(), std::clamp(width, 0, kFieldPictureWidth), themeDoors());
    field(p).refresh();
}

void GameRenderer::AnimateLineExplosion(int p, const ClearedRows& rows)
{
    // Only the first cleared row is animated; a zero count draws nothing.
    if (rows.count > 0)
        AnimateLineExplosion(p, rows.rows[0]);
}

void GameRenderer::AnimateLineExplosion(int p, int row)
{
    if (!isPlayer(p))
        return;
    ThemeImages& images = m_context.images;
    const ThemeRecord& t = theme();
    // What the animation draws from is fixed at its start; a theme change while it waits ends
    // the drawing.
    const Sheet strip = images.explode;
    const Sheet mask = images.explodeMask;
    const bool transparent = t.explodetransparency;
    // The theme's frame count is clamped by clampFrameCount and capped by the number of 64-pixel
    // frames the strip holds. Without a strip it is 0, and then only the sound plays.
    const int frames = strip ? std::min<int>(clampFrameCount(t.explodeframecount, kExplodeFrames),
                           framesInSheet(*strip, kExplosionHeight))
                             : 0;
    // The delay is clamped to [0, 1000] ms.
    const int64_t delay = std::clamp<int64_t>(t.explodedelaybetweenframes, 0, kMaxExplosionDelayMs);
    const int y = row * kTileSize;

    // Marks the field busy across the frames and their waits; cleared after the loop however it
    // stops.
    m_context.animations[p].ExplodeRunning = true;
    m_context.hooks.PlaySoundFile(m_context.themes.ThemeSounds[size_t(SoundSlot::Explode)]);
    for (int i = 1; i <= frames; ++i) {
        // Checked before each frame: a rebuild under way, or a replaced strip (or mask, when
        // transparent), stops the drawing, so the captured sheets are never drawn once the theme
        // has moved on.
        const bool released = images.rebuilding || images.explode != strip
            || (transparent && (!mask || images.explodeMask != mask));
        if (released)
            break;
        Surface& dc = field(p).canvas();
        if (transparent)
            dc.drawMasked(
                0, y, kFieldPictureWidth, kExplosionHeight, *strip, *mask, 0, (i - 1) * kExplosionHeight);
        else
            dc.bitBlt(0, y, kFieldPictureWidth, kExplosionHeight, *strip, 0, (i - 1) * kExplosionHeight);
        field(p).refresh();
        m_context.pump.Wait(delay);
    }
    m_context.animations[p].ExplodeRunning = false;
}

void GameRenderer::PreviewExplode()
{
    PreviewPictures& preview = m_context.preview;
    const Sheet strip = preview.picExplosion;
    const Sheet mask = preview.picMExplode;
    // The frame count is not capped by the strip here; frameInSheet checks each frame before it is
    // drawn.
    const int frames = clampFrameCount(m_context.themes.PreviewTheme.explodeframecount, kExplodeFrames);

    m_context.animations[kPreviewField].ExplodeRunning = true;
    m_context.hooks.PlaySoundFile(m_context.themes.PreviewSounds[size_t(SoundSlot::Explode)]);
    for (int i = 1; i <= frames; ++i) {
        // Each frame yields, regenerates the preview field, waits, and only then checks the sheets
        // and draws the explosion over the fresh field.
        m_context.pump.Yield();
        m_context.hooks.GenerateThemePreview(LocalField{ kPreviewField });
        m_context.pump.Wait(kPreviewExplosionWaitMs);
        const bool released = !strip || !mask || preview.picExplosion != strip || preview.picMExplode != mask;
        if (released || !frameInSheet(*strip, i - 1, kExplosionHeight))
            break;
        field(kPreviewField)
            .canvas()
            .drawMasked(0, kPreviewExplosionTop, kFieldPictureWidth, kExplosionHeight, *strip, *mask, 0,
                (i - 1) * kExplosionHeight);
        field(kPreviewField).refresh();
    }
    m_context.animations[kPreviewField].ExplodeRunning = false;
}

void GameRenderer::StartPreviewBomb()
{
    // Starts bomb slot 1 at cell (4, 4) of preview field 3.
    m_context.animations[kPreviewField].startBombSlot(kPreviewBombSlot, kPreviewBombCell, kPreviewBombCell);
}

void GameRenderer::AnimateCloseDoor()
{
    FieldDoors& fieldDoors = m_context.animations[kPreviewField].Doors;
    // Returns at once when beginClose refuses.
    if (!fieldDoors.beginClose())
        return;
    const DoorSheets doors = previewDoors();
    // The doors widen by kFieldDoorStep each frame, drawn over the previous frame with no
    // background redraw.
    for (int i = 1; i <= kFieldDoorFrames; ++i) {
        m_context.pump.Yield();
        if (!previewDoorsKept(doors))
            break;
        drawDoors(field(kPreviewField).canvas(), kFieldDoorStep * i, doors);
        field(kPreviewField).refresh();
    }
    // Reported closed even when a sheet change cut the loop short.
    fieldDoors.closed();
}

void GameRenderer::AnimateOpenDoor()
{
    FieldDoors& fieldDoors = m_context.animations[kPreviewField].Doors;
    if (!fieldDoors.beginOpen())
        return;
    const DoorSheets doors = previewDoors();
    // Paced only by drawing: nothing runs in between.
    for (int i = 1; i <= kFieldDoorFrames; ++i) {
        // The background is redrawn each frame because the doors narrow. The last frame has width
        // 0, so drawDoors draws nothing and leaves the bare background.
        DrawFieldBackgroundFrame();
        drawDoors(field(kPreviewField).canvas(), kFieldDoorStep * (kFieldDoorFrames - i), doors);
        field(kPreviewField).refresh();
    }
    fieldDoors.opened();
}

void GameRenderer::AnimateInternetCloseDoor()
{
    PreviewPictures& preview = m_context.preview;
    // Does nothing while the door is already closed or already closing.
    if (!preview.InetDoorOpen || preview.InetDoorClosing)
        return;
    // Stays set through the yields and waits, so a second close request returns at once.
    preview.InetDoorClosing = true;
    const Sheet door = preview.picInetDoor;
    PictureBox& board = m_context.pictures.picInetPreview;
    for (int row = 0; row <= kNetDoorClosedRow; ++row) {
        m_context.pump.Yield();
        if (!door || preview.picInetDoor != door)
            break;
        DrawInternetBackground();
        drawInternetDoor(board.canvas(), *door, row);
        board.refresh();
        m_context.pump.Wait(kInternetCloseWaitMs);
    }
    preview.InetDoorClosing = false;
    // Ends marked as not open whether or not every row was drawn.
    preview.InetDoorOpen = false;
}

void GameRenderer::AnimateInternetOpenDoor()
{
    PreviewPictures& preview = m_context.preview;
    if (preview.InetDoorOpen || preview.InetDoorOpening)
        return;
    // InetDoorOpen is set before any frame runs, and InetDoorOpening until the loop ends.
    preview.InetDoorOpen = true;
    preview.InetDoorOpening = true;
    const Sheet door = preview.picInetDoor;
    PictureBox& board = m_context.pictures.picInetPreview;
    // One step more than the closing: the last leaves the background alone.
    for (int step = 0; step <= kNetDoorClosedRow + 1; ++step) {
        m_context.pump.Yield();
        if (!door || preview.picInetDoor != door)
            break;
        DrawInternetBackground();
        // At the final step the row is -1, so upper is -2 and lower -6, and drawInternetDoor draws
        // nothing.
        drawInternetDoor(board.canvas(), *door, kNetDoorClosedRow - step);
        board.refresh();
        m_context.pump.Wait(kInternetOpenWaitMs);
    }
    preview.InetDoorOpening = false;
}

} // namespace kalvon
