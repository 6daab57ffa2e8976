/*
 * Writes and reads uncompressed 24-bit BMP files by hand, through little-endian fields at fixed
 * offsets in the 14-byte file header and the 40-byte information header. encodeBmp lays out both
 * headers, then fills rows padded to four bytes from the bottom of the picture up; writeBmpFile
 * passes that buffer to an atomic write. decodePlainBmp accepts only that layout, in either row
 * order, and turns each row into 32-bit pixels. bmpHeaderSize reads just the sides, for both the
 * 12-byte and the larger header kinds.
 */
#include "platform/bmpfile.h"

#include "common/atomicfile.h"
#include "common/bytereader.h"

#include <algorithm>
#include <cstdlib>

namespace kalvon {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// Appends the low `size` bytes, least significant first: 0x01020304 with size 4 appends 04 03 02
// 01.
void putLittleEndian(Bytes& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(byteChar(int((value >> (8 * i)) & 0xff)));
}

} // namespace

std::optional<Surface> decodePlainBmp(std::string_view file, int maxSide)
{
    constexpr size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
    ByteReader bytes(file);
    // Input shorter than both headers, or without the two-byte signature, is refused before any
    // field is read.
    if (!bytes.holds(0, kHeadersSize) || !bytes.hasAt(0, "BM"))
        return std::nullopt;
    // The information header starts at byte 14: width is at 18, height at 22, planes at 26, bits
    // per pixel at 28 and compression at 30; the pixel data's offset is at byte 10 of the file
    // header.
    const uint32_t infoSize = bytes.littleEndianAt(kFileHeaderSize, 4);
    const uint32_t offset = bytes.littleEndianAt(10, 4);
    const auto width = int32_t(bytes.littleEndianAt(18, 4));
    const auto storedHeight = int32_t(bytes.littleEndianAt(22, 4));
    const uint32_t planes = bytes.littleEndianAt(26, 2);
    const uint32_t bitsPerPixel = bytes.littleEndianAt(28, 2);
    const uint32_t compression = bytes.littleEndianAt(30, 4);
    // ok() is checked once, after all the reads; an offset below 54 would place the pixels inside
    // the headers.
    if (!bytes.ok() || infoSize != uint32_t(kInfoHeaderSize) || planes != 1 || bitsPerPixel != 24
        || compression != 0 || offset < kHeadersSize)
        return std::nullopt;
    // A negative stored height marks top-down rows; widening to 64 bits before abs keeps the most
    // negative int32 from overflowing.
    const int64_t height = std::abs(int64_t(storedHeight));
    if (width <= 0 || width > maxSide || height == 0 || height > maxSide)
        return std::nullopt;
    // Three bytes for each pixel, rounded up to a multiple of four: width 5 gives 15, which
    // becomes 16.
    const size_t rowSize = (size_t(width) * 3 + 3) & ~size_t(3);
    // The span covers every row with its padding, so a file that ends early fails the check that
    // follows.
    const std::string_view pixels = bytes.spanAt(offset, rowSize * size_t(height));
    if (!bytes.ok())
        return std::nullopt;

    QImage image(width, int(height), QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    // With bottom-up rows, picture row y comes from stored row height-1-y: for height 3, y 0 reads
    // stored row 2.
    const bool bottomUp = storedHeight > 0;
    for (int y = 0; y < int(height); ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(pixels.data())
            + size_t(bottomUp ? height - 1 - y : y) * rowSize;
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, row += 3)
            out[x] = 0xff000000u | uint32_t(row[2]) << 16 | uint32_t(row[1]) << 8 | row[0];
    }
    return Surface::fromImage(image);
}

std::optional<std::pair<int64_t, int64_t>> bmpHeaderSize(std::string_view start)
{
    // The information header's own size tells its kind: the old 12-byte one holds 16-bit sides,
    // every later one (40 bytes and more) 32-bit signed sides at the same place.
    constexpr size_t kCoreHeaderSize = 12;
    ByteReader bytes(start);
    if (!bytes.hasAt(0, "BM"))
        return std::nullopt;
    const uint32_t infoSize = bytes.littleEndianAt(kFileHeaderSize, 4);
    std::pair<int64_t, int64_t> size;
    // The 12-byte kind's 16-bit sides end at byte 22, within the 26 bytes that the 40-byte kind
    // must hold before its sides are read.
    if (infoSize == uint32_t(kCoreHeaderSize))
        size = { bytes.littleEndianAt(18, 2), bytes.littleEndianAt(20, 2) };
    else if (infoSize >= uint32_t(kInfoHeaderSize) && bytes.holds(0, kBmpSizeHeaderBytes))
        size = { int32_t(bytes.littleEndianAt(18, 4)), int32_t(bytes.littleEndianAt(22, 4)) };
    else
        return std::nullopt;
    if (!bytes.ok())
        return std::nullopt;
    return size;
}

Bytes encodeBmp(const Surface& surface)
{
    return encodeBmp(surface, surface.width(), surface.height());
}

Bytes encodeBmp(const Surface& surface, int width, int height)
{
    // Negative sizes clamp to zero, which gives a file of just the 54 header bytes.
    width = std::max(width, 0);
    height = std::max(height, 0);
    const uint32_t rowSize = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowSize * uint32_t(height);
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    Bytes out;
    out.reserve(offset + pixelBytes);
    out += "BM";
    // The total file size: for 2 x 2 pixels each row of 6 bytes pads to 8, so the total is 54 + 16
    // = 70.
    putLittleEndian(out, offset + pixelBytes, 4);
    putLittleEndian(out, 0, 4); // reserved
    putLittleEndian(out, offset, 4);

    putLittleEndian(out, kInfoHeaderSize, 4);
    putLittleEndian(out, uint32_t(width), 4);
    putLittleEndian(out, uint32_t(height), 4); // positive: bottom-up
    putLittleEndian(out, 1, 2); // planes
    putLittleEndian(out, 24, 2); // bits per pixel
    putLittleEndian(out, 0, 4); // no compression
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 0, 4); // horizontal resolution: unspecified
    putLittleEndian(out, 0, 4); // vertical resolution
    putLittleEndian(out, 0, 4); // colours used
    putLittleEndian(out, 0, 4); // important colours

    // The rows are written whole into the buffer sized for all of them; the padding at each
    // row's end, and what lies beyond the surface, stays zero (black).
    out.resize(offset + pixelBytes, '\0');
    const int columns = std::min(width, surface.width());
    char* row = out.data() + offset;
    // y runs from the last picture row up while `row` moves forward through the buffer, which is
    // what a positive stored height means.
    for (int y = height - 1; y >= 0; --y, row += rowSize) {
        if (y >= surface.height())
            continue;
        const auto* pixels = reinterpret_cast<const QRgb*>(surface.image().constScanLine(y));
        char* to = row;
        for (int x = 0; x < columns; ++x, to += 3) {
            // Blue is written first, the same order decodePlainBmp reads back.
            to[0] = byteChar(qBlue(pixels[x]));
            to[1] = byteChar(qGreen(pixels[x]));
            to[2] = byteChar(qRed(pixels[x]));
        }
    }
    return out;
}

bool writeBmpFile(const Surface& surface, const std::filesystem::path& file)
{
    // A null surface is refused before encoding, so no file is created or replaced.
    if (surface.isNull())
        return false;
    return writeFileAtomically(file, encodeBmp(surface)).ok;
}

} // namespace kalvon
