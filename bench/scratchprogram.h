#pragma once
// What the benchmarks that run the whole game program share: the build's data folder and audio
// program, a scratch program folder for each run, and the monotonic clock that every process
// reads alike.

#include "common/paths.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kalvon::bench {

// The data folder: the build's bin/data beside this program's folder, or $KALVON_DATA_DIR.
inline std::filesystem::path dataFolder()
{
    if (const char* data = std::getenv("KALVON_DATA_DIR"))
        return data;
    return paths::programDir().parent_path() / "bin" / "data";
}

// The build's audio program, in bin/ beside this program's folder.
inline std::filesystem::path audioProgram()
{
    return paths::executableDir().parent_path() / "bin" / "kalvon-audio";
}

// A program folder of its own for each run: data/ linked in, `settings` as its kalvon.ini.
class ScratchProgramFolder {
public:
    explicit ScratchProgramFolder(const std::string& settings = "[General]\r\ngamemode=1\r\n")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvon-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        std::filesystem::create_directory_symlink(dataFolder(), m_path / "data");
        std::filesystem::create_directory(m_path / "tmp");
        write("kalvon.ini", settings);
    }
    ~ScratchProgramFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchProgramFolder(const ScratchProgramFolder&) = delete;
    ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_path;
};

// The monotonic clock in milliseconds, the same in every process.
inline double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace kalvon::bench
