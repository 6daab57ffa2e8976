#include "platform/picturefile.h"

#include "common/regularfile.h"
#include "platform/bmpfile.h"

#include <QFile>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace kalvon {

namespace {

// The header's size; a reader that cannot tell gives -1 x -1. A top-down BMP gives its height
// as a negative number, and is decoded at that height all the same.
bool tooLarge(QSize size)
{
    return std::abs(int64_t(size.width())) > kMaxPictureSide
        || std::abs(int64_t(size.height())) > kMaxPictureSide;
}

// The most memory a picture of the largest size takes (eight bytes a pixel, for 16-bit
// channels), so that no header can make the reader allocate more.
constexpr int kMaxPictureMegabytes = int(int64_t(kMaxPictureSide) * kMaxPictureSide * 8 / (1024 * 1024));

// The largest plain BMP of the largest size, with room for its headers.
constexpr uintmax_t kMaxPlainBmpBytes = uintmax_t(kMaxPictureSide) * (kMaxPictureSide * 3 + 3) + 4096;

// A plain BMP read whole and decoded without the general reader: most theme pictures are.
std::optional<Surface> loadPlainBmp(const RegularFile& file)
{
    const std::optional<std::string> magic = file.readStart(2);
    if (!magic || *magic != "BM")
        return std::nullopt;
    const std::optional<std::string> bytes = file.readAll(kMaxPlainBmpBytes);
    if (!bytes)
        return std::nullopt;
    return decodePlainBmp(*bytes, kMaxPictureSide);
}

// The general reader over the opened file, the format found from the content. The descriptor
// stays the file's.
class PictureReader {
public:
    explicit PictureReader(const RegularFile& file)
    {
        m_opened = m_device.open(file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
        m_reader.setDevice(&m_device);
        m_reader.setDecideFormatFromContent(true);
    }
    bool opened() const { return m_opened; }
    QImageReader& reader() { return m_reader; }

private:
    QFile m_device;
    QImageReader m_reader;
    bool m_opened = false;
};

} // namespace

bool pictureHeaderOutOfRange(const std::filesystem::path& file)
{
    const std::optional<RegularFile> opened = RegularFile::open(file);
    if (!opened)
        return false;
    // A BMP's header is read here: the general reader gives no size at all for one it rejects,
    // such as one whose sides are far too large.
    const std::string start = opened->readStart(kBmpSizeHeaderBytes).value_or(std::string());
    std::optional<std::pair<int64_t, int64_t>> size;
    if (start.starts_with("BM")) {
        size = bmpHeaderSize(start);
    } else if (PictureReader picture(*opened); picture.opened()) {
        if (const QSize read = picture.reader().size(); read.isValid())
            size = std::pair<int64_t, int64_t>(read.width(), read.height());
    }
    if (!size)
        return true;
    const auto [width, height] = *size;
    return width < 1 || width > kMaxPictureSide || height == 0 || std::abs(height) > kMaxPictureSide;
}

namespace {

// The picture of an open file through the general reader; null when it cannot be decoded or is
// larger than any picture read.
QImage readPicture(const RegularFile& file)
{
    PictureReader picture(file);
    QImageReader& reader = picture.reader();
    if (!picture.opened() || tooLarge(reader.size()))
        return {};
    // The header's size is not always the decoded one: a GIF gives its first image's size but
    // is decoded at the size of its logical screen, which may be far larger.
    reader.setAllocationLimit(kMaxPictureMegabytes);
    const QImage image = reader.read();
    return tooLarge(image.size()) ? QImage() : image;
}

} // namespace

std::optional<Surface> loadPictureFile(const std::filesystem::path& file)
{
    const std::optional<RegularFile> opened = RegularFile::open(file);
    if (!opened)
        return std::nullopt;
    if (std::optional<Surface> plain = loadPlainBmp(*opened))
        return plain;
    const QImage image = readPicture(*opened);
    if (image.isNull())
        return std::nullopt;
    return Surface::fromImage(image);
}

QImage loadProgramImage(const std::filesystem::path& file)
{
    const std::optional<RegularFile> opened = RegularFile::open(file);
    return opened ? readPicture(*opened) : QImage();
}

bool PictureBuffer::load(const std::filesystem::path& file)
{
    if (file.empty()) {
        m_picture = Surface();
        return true;
    }
    return loadDecoded(loadPictureFile(file));
}

bool PictureBuffer::loadDecoded(std::optional<Surface> picture)
{
    if (!picture)
        return false;
    m_picture = std::move(*picture);
    return true;
}

namespace {

// Decoded pictures waiting to be taken, beyond the one being taken: bounds the memory a theme of
// many large frames holds at once.
constexpr size_t kPicturesAhead = 6;

} // namespace

PictureReadAhead::PictureReadAhead(std::vector<std::filesystem::path> files)
    : m_files(std::move(files))
    , m_decoded(m_files.size())
{
    m_results.reserve(m_files.size());
    for (auto& promise : m_decoded)
        m_results.push_back(promise.get_future());
    const size_t threads = std::min<size_t>({ 4, std::thread::hardware_concurrency(), m_files.size() });
    try {
        for (size_t i = 0; i < threads && threads > 1; ++i)
            m_workers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer workers still decode every file.
    }
    if (m_workers.empty()) {
        m_files.clear(); // every file is then decoded when it is asked for
        m_results.clear();
    }
}

PictureReadAhead::~PictureReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void PictureReadAhead::work()
{
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock,
                [&] { return m_stop || m_next >= m_files.size() || m_next <= m_taken + kPicturesAhead; });
            if (m_stop || m_next >= m_files.size())
                return;
            index = m_next++;
        }
        try {
            m_decoded[index].set_value(loadPictureFile(m_files[index]));
        } catch (...) {
            m_decoded[index].set_exception(std::current_exception());
        }
    }
}

std::optional<Surface> PictureReadAhead::load(const std::filesystem::path& file)
{
    if (m_taken >= m_files.size() || m_files[m_taken] != file)
        return loadPictureFile(file);
    std::future<std::optional<Surface>>& result = m_results[m_taken];
    {
        const std::lock_guard lock(m_mutex);
        ++m_taken;
    }
    m_changed.notify_all();
    return result.get();
}

} // namespace kalvon
