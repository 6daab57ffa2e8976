/*
 * Implements Surface's pixel access and raster operations on a Format_RGB32 QImage. Each pixel
 * write ORs in an opaque alpha byte. Each path that writes calls touch(), so version() hands out a
 * new number on its next call. Blits clip the rectangle against both surfaces with clipSpan and
 * then against the drawable rows. They pass the clipped block to combineRows, which picks a loop
 * instantiated for the raster operation. A blit from a surface onto itself reads a copy first, and
 * BuildMask builds a white-on-black scratch that it copies and then inverts in place.
 */
#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace kalvon {

namespace {

// The alpha byte of a Format_RGB32 pixel; OR-ing it in keeps every written pixel's top byte 0xff.
constexpr uint32_t kOpaque = 0xff000000;

// The alpha byte of Format_RGB32 must stay 0xff whatever the operation does to the colour.
template <RasterOp op, typename T> inline T combine(T destination, T source)
{
    // With op fixed at compile time each instantiation keeps one branch, and the same expressions
    // work on a uint32_t or lane by lane on a PixelQuad. The final branch is NotCopy: ~source also
    // clears the alpha byte, which kOpaque then sets again.
    if constexpr (op == RasterOp::Copy)
        return source | kOpaque;
    else if constexpr (op == RasterOp::Or)
        return destination | source | kOpaque;
    else if constexpr (op == RasterOp::And)
        return (destination & source) | kOpaque;
    else if constexpr (op == RasterOp::Xor)
        return (destination ^ source) | kOpaque;
    else
        return ~source | kOpaque;
}

// Four pixels at a time (one SSE register; plain C++ with the compiler's vector types).
using PixelQuad = uint32_t __attribute__((vector_size(16)));

// Combines `rows` rows of `count` pixels; each image's rows lie `stride` pixels apart. The
// destination and the source are distinct buffers.
template <RasterOp op>
void combineRows(uint32_t* destination, qsizetype destinationStride, const uint32_t* source,
    qsizetype sourceStride, int count, int rows)
{
    // Rows are stepped by stride, not by count, so the block can be a sub-rectangle of a wider
    // image. A stride of 0 with count 1 and rows 1, as stretchBlt passes, combines a single pixel.
    for (int row = 0; row < rows; ++row) {
        uint32_t* __restrict to = destination + row * destinationStride;
        const uint32_t* __restrict from = source + row * sourceStride;
        int i = 0;
        // Four pixels per step, loaded and stored with memcpy so the pixel pointers need no vector
        // alignment. E.g. count 10 runs this loop at i = 0 and 4, and the tail loop does pixels 8
        // and 9.
        for (; i + 4 <= count; i += 4) {
            PixelQuad d;
            PixelQuad s;
            std::memcpy(&d, to + i, sizeof d);
            std::memcpy(&s, from + i, sizeof s);
            d = combine<op>(d, s);
            std::memcpy(to + i, &d, sizeof d);
        }
        for (; i < count; ++i)
            to[i] = combine<op>(to[i], from[i]);
    }
}

// Maps the run-time operation to its instantiation, so the inner loops carry no switch.
void combineRows(RasterOp op, uint32_t* destination, qsizetype destinationStride, const uint32_t* source,
    qsizetype sourceStride, int count, int rows)
{
    switch (op) {
    case RasterOp::Copy:
        combineRows<RasterOp::Copy>(destination, destinationStride, source, sourceStride, count, rows);
        break;
    case RasterOp::Or:
        combineRows<RasterOp::Or>(destination, destinationStride, source, sourceStride, count, rows);
        break;
    case RasterOp::And:
        combineRows<RasterOp::And>(destination, destinationStride, source, sourceStride, count, rows);
        break;
    case RasterOp::Xor:
        combineRows<RasterOp::Xor>(destination, destinationStride, source, sourceStride, count, rows);
        break;
    case RasterOp::NotCopy:
        combineRows<RasterOp::NotCopy>(destination, destinationStride, source, sourceStride, count, rows);
        break;
    }
}

// The part [from, to) of a span of `length` pixels that lands inside both surfaces, as offsets
// from the start of the span.
struct Span {
    int from;
    int to;
};

Span clipSpan(int length, int destinationStart, int destinationSize, int sourceStart, int sourceSize)
{
    // from is the first offset at which both surfaces' coordinates are non-negative, and to is the
    // first at which either runs off its surface. E.g. length 10, destination start -3 of 100,
    // source start 5 of 12: from = max(0, 3, -5) = 3 and to = min(10, 103, 7) = 7, so offsets 3 to
    // 6 are drawn. from >= to means nothing lands.
    const int from = std::max({ 0, -destinationStart, -sourceStart });
    const int to = std::min({ length, destinationSize - destinationStart, sourceSize - sourceStart });
    return { from, to };
}

} // namespace

QRgb rgbFromColorRef(uint32_t colorRef)
{
    // Red sits in the low byte and blue in bits 16 to 23. E.g. 0x00FF8000 gives qRgb(0x00, 0x80,
    // 0xFF).
    return qRgb(int(colorRef & 0xff), int((colorRef >> 8) & 0xff), int((colorRef >> 16) & 0xff));
}

Surface::Surface(int width, int height)
{
    // A zero or negative size keeps the default null QImage, so the surface is null.
    if (width <= 0 || height <= 0)
        return;
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(kBlackPixel);
}

Surface Surface::fromImage(const QImage& image)
{
    // A null image gives a null surface rather than a converted empty one.
    if (image.isNull())
        return {};
    return Surface(image.convertToFormat(QImage::Format_RGB32));
}

QRgb Surface::pixel(int x, int y) const
{
    // Reads ignore the drawable-row limit; only writes honour it.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return kBlackPixel;
    return reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x];
}

void Surface::setPixel(int x, int y, QRgb color)
{
    const Rows rows = drawableRows();
    // Rows outside drawableRows count as outside the surface. The check comes before touch(), so
    // an ignored write keeps the version.
    if (x < 0 || y < rows.first || x >= width() || y >= rows.end)
        return;
    touch();
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = color | kOpaque;
}

QRgb* Surface::pixels()
{
    // touch() first, since the caller may write through the pointer. bits() on a shared QImage
    // detaches it, which is why bitBlt takes the destination pointer before the source pointer.
    touch();
    return reinterpret_cast<QRgb*>(m_image.bits());
}

const QRgb* Surface::constPixels() const
{
    return reinterpret_cast<const QRgb*>(m_image.constBits());
}

uint64_t Surface::version() const
{
    // One counter serves every surface, so a number is never handed out twice, and relaxed
    // ordering is enough for that. The +1 makes the first number 1, keeping 0 as the mark for
    // changed pixels with no number yet. A copied Surface copies m_version, so it shares the
    // number until touch() clears one side.
    static std::atomic<uint64_t> lastVersion{ 0 };
    if (m_version == 0)
        m_version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
    return m_version;
}

void Surface::fill(QRgb color)
{
    touch();
    if (isNull())
        return;
    const Rows rows = drawableRows();
    // With all rows drawable, QImage::fill does the whole buffer at once; otherwise only rows
    // [first, end) are filled, one scan line at a time.
    if (rows.first == 0 && rows.end == height()) {
        m_image.fill(color | kOpaque);
        return;
    }
    for (int y = rows.first; y < rows.end; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(m_image.scanLine(y)), width(), color | kOpaque);
}

void Surface::bitBlt(int dx, int dy, int w, int h, const Surface& source, int sx, int sy, RasterOp op)
{
    if (isNull() || source.isNull())
        return;
    // The row span is narrowed to the drawable rows, turned into offsets by subtracting dy. E.g.
    // dy 10 with drawable rows [20, 30): rows.from becomes at least 10 and rows.to at most 20.
    const Span columns = clipSpan(w, dx, width(), sx, source.width());
    Span rows = clipSpan(h, dy, height(), sy, source.height());
    const Rows drawable = drawableRows();
    rows.from = std::max(rows.from, drawable.first - dy);
    rows.to = std::min(rows.to, drawable.end - dy);
    if (columns.from >= columns.to || rows.from >= rows.to)
        return;
    if (&source == this) {
        // Read the source rectangle whole before any of it is overwritten.
        const Surface copy(
            m_image.copy(sx + columns.from, sy + rows.from, columns.to - columns.from, rows.to - rows.from));
        // The recursive call gets a rectangle already clipped and a distinct source at (0, 0), so
        // it takes the normal path below.
        bitBlt(dx + columns.from, dy + rows.from, columns.to - columns.from, rows.to - rows.from, copy, 0, 0,
            op);
        return;
    }
    // The destination's buffer first: making it this surface's own (when it is shared) leaves
    // the source's buffer as it was.
    uint32_t* destination = pixels() + qsizetype(dy + rows.from) * width() + dx + columns.from;
    const uint32_t* from
        = source.constPixels() + qsizetype(sy + rows.from) * source.width() + sx + columns.from;
    // The strides are the widths because Format_RGB32 rows carry no padding.
    combineRows(
        op, destination, width(), from, source.width(), columns.to - columns.from, rows.to - rows.from);
}

void Surface::stretchBlt(
    int dx, int dy, int dw, int dh, const Surface& source, int sx, int sy, int sw, int sh, RasterOp op)
{
    if (isNull() || source.isNull() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    // A self-stretch reads from a copy. The copy shares the buffer until touch() and scanLine() on
    // this surface detach it, so the copy keeps the old pixels.
    const Surface copy = &source == this ? *this : Surface();
    const Surface& from = &source == this ? copy : source;
    touch();
    const Rows drawable = drawableRows();
    // Starts at the first drawable row, given as an offset from dy, and stops at dh or at the
    // drawable end, whichever comes first.
    for (int row = std::max(0, drawable.first - dy); row < dh && dy + row < drawable.end; ++row) {
        // Nearest neighbour by integer division, done in 64 bits so row * sh cannot overflow. E.g.
        // sh 3 and dh 6: rows 0 to 5 read source rows sy+0, 0, 1, 1, 2, 2.
        const int sourceRow = sy + int(int64_t(row) * sh / dh);
        // A sample outside the source leaves the destination pixel as it was.
        if (sourceRow < 0 || sourceRow >= from.height())
            continue;
        const auto* sourceLine = reinterpret_cast<const uint32_t*>(from.m_image.constScanLine(sourceRow));
        auto* destination = reinterpret_cast<uint32_t*>(m_image.scanLine(dy + row));
        for (int column = std::max(0, -dx); column < dw && dx + column < width(); ++column) {
            const int sourceColumn = sx + int(int64_t(column) * sw / dw);
            if (sourceColumn < 0 || sourceColumn >= from.width())
                continue;
            // Combines one pixel at a time, reusing the raster operations through stride 0.
            combineRows(op, destination + dx + column, 0, sourceLine + sourceColumn, 0, 1, 1);
        }
    }
}

void Surface::drawMasked(
    int dx, int dy, int w, int h, const Surface& picture, const Surface& mask, int sx, int sy)
{
    // Order matters. Where the mask is white, the OR whitens the destination and the AND then
    // leaves the picture's pixel. Where the mask is black, the destination survives the OR, and
    // under white picture pixels it survives the AND as well.
    bitBlt(dx, dy, w, h, mask, sx, sy, RasterOp::Or);
    bitBlt(dx, dy, w, h, picture, sx, sy, RasterOp::And);
}

void BuildMask(Surface& mask, const Surface& source, int left, int top, int right, int bottom)
{
    // One short in each direction; e.g. (0, 0, 33, 33) gives a 32 x 32 area.
    const int w = right - left - 1;
    const int h = bottom - top - 1;
    if (w <= 0 || h <= 0)
        return;
    // The one-bit scratch: set (shown white) where the source is white, clear (black) elsewhere,
    // and clear where the area reaches past the source.
    Surface scratch(w, h);
    // Column offsets at which left + x falls inside the source, capped at w; columns outside it
    // stay black in the scratch.
    const Span columns = clipSpan(w, 0, w, left, source.width());
    for (int y = std::max(0, -top); y < h && top + y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(source.image().constScanLine(top + y)) + left;
        for (int x = columns.from; x < columns.to; ++x) {
            // Compared with the alpha forced opaque, so only pure white counts.
            if ((from[x] | kOpaque) == kWhitePixel)
                scratch.setPixel(x, y, kWhitePixel);
        }
    }
    // A Copy followed by a NotCopy onto itself inverts: source-white pixels end black in the mask
    // and all others white. The second blit reads a copy of the mask before writing.
    mask.bitBlt(0, 0, w, h, scratch, 0, 0, RasterOp::Copy);
    mask.bitBlt(0, 0, w, h, mask, 0, 0, RasterOp::NotCopy);
}

} // namespace kalvon
