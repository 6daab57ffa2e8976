#pragma once
// What an audio program mixed, as SDL's disk driver records it (SDL_DISKAUDIOFILE): 16-bit
// samples, two channels, read as they come. A fresh audio program starts the file again; what
// was read is judged by how much was read, since that may happen at any moment.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kalvon::testing {

class MixedRecording {
public:
    explicit MixedRecording(std::filesystem::path file)
        : m_file(std::move(file))
    {
    }

    // The samples recorded since the last look (or since the file was started again).
    std::vector<int16_t> fresh()
    {
        std::ifstream in(m_file, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
        if (size < m_read)
            m_read = 0;
        const std::streamoff from = m_read & ~std::streamoff(1);
        std::string bytes(size_t(std::max<std::streamoff>(size - from, 0)), '\0');
        in.seekg(from);
        in.read(bytes.data(), std::streamsize(bytes.size()));
        bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)) & ~size_t(1));
        m_read = from + std::streamoff(bytes.size());
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
        return samples;
    }

    // True when sound louder than silence was recorded since the last look.
    bool heard()
    {
        const std::vector<int16_t> samples = fresh();
        return std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s > 1000 || s < -1000; });
    }

private:
    std::filesystem::path m_file;
    std::streamoff m_read = 0;
};

} // namespace kalvon::testing
