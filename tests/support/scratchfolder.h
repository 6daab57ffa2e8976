#pragma once
// A fresh folder for one test, removed with everything in it when the test ends; and an
// environment variable set for one test and restored afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kalvon::testing {

// The bytes of each name, to compare with the texts a test expects, byte for byte.
template <typename Names> std::vector<std::string> nativeNames(const Names& names)
{
    std::vector<std::string> texts;
    for (const std::filesystem::path& name : names)
        texts.push_back(name.native());
    return texts;
}

class ScratchFolder {
public:
    // A fresh folder; with a name, a folder of that name (any bytes) inside a fresh one.
    explicit ScratchFolder(const std::string& name = {})
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvon-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        m_root = pattern;
        m_path = name.empty() ? m_root : m_root / name;
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

    // Writes `bytes` to the file `name` below the folder, making the folders on the way.
    std::filesystem::path write(const std::filesystem::path& name, const std::string& bytes) const
    {
        const auto file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_path;
};

class ScopedEnv {
public:
    // Sets `name` to `value`, or removes it when `value` is nothing.
    ScopedEnv(const char* name, std::optional<std::string> value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

inline std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace kalvon::testing
