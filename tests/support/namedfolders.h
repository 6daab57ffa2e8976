#pragma once
// Folders named in any script, for the tables that run the programs in them: a name of plain
// letters, one of Windows-1252 letters, a Cyrillic, a Japanese, an emoji and one that is no UTF-8
// at all (Linux names are bytes), each in every place the programs find a folder: their own
// folder (an unpacked copy), a theme's folder outside it, XDG_DATA_HOME and XDG_CONFIG_HOME (an
// installed copy). The program folder's data/ holds links to the real default theme, help and
// pictures, so themes saved into it stay in the scratch folder.

#include "common/paths.h"
#include "support/scratchfolder.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kalvon::testing {

struct FolderName {
    const char* label;
    std::string name;
};

inline const FolderName kFolderNames[] = {
    { "Ascii", "Downloads" },
    { "Windows1252",
        "Donn\xC3\xA9"
        "es" },
    { "Cyrillic", "\xD0\x97\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB7\xD0\xBA\xD0\xB8" }, // Загрузки
    { "Cjk", "\xE3\x83\x80\xE3\x82\xA6\xE3\x83\xB3\xE3\x83\xAD\xE3\x83\xBC\xE3\x83\x89" }, // ダウンロード
    { "Emoji", "\xF0\x9F\x8E\xAE games" },
    { "NotUtf8", "caf\xE9 \xFF" },
};

// Names that the rules of names stored in themes would misread, were a path of the system read by
// them: a "\" (a separator there), a ":" (a drive letter's), a leading "-" (an option to a
// program) and spaces; with a Cyrillic name as the control.
inline const FolderName kPunctuatedFolderNames[] = {
    { "Backslash", "a\\b" }, { "LeadingDash", "-x" }, { "Colon", "c:d" }, { "Spaces", "my folder" },
    { "CyrillicControl", "\xD0\x9C\xD0\xBE\xD0\xB8 \xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B" }, // Мои игры
};

// The names whose letters Windows-1252 would garble: Cyrillic, Japanese, and no UTF-8 at all.
inline std::vector<FolderName> garbledFolderNames()
{
    std::vector<FolderName> names;
    for (const FolderName& name : kFolderNames) {
        const std::string_view label = name.label;
        if (label == "Cyrillic" || label == "Cjk" || label == "NotUtf8")
            names.push_back(name);
    }
    return names;
}

inline void PrintTo(const FolderName& name, std::ostream* out)
{
    *out << name.label;
}

inline std::string folderNameTestName(const ::testing::TestParamInfo<FolderName>& info)
{
    return info.param.label;
}

enum class FolderPlace { ProgramFolder, ThemesFolder, XdgDataHome, XdgConfigHome };

inline constexpr std::array<std::pair<FolderPlace, const char*>, 4> kFolderPlaces = { {
    { FolderPlace::ProgramFolder, "the program folder" },
    { FolderPlace::ThemesFolder, "a theme's folder" },
    { FolderPlace::XdgDataHome, "XDG_DATA_HOME" },
    { FolderPlace::XdgConfigHome, "XDG_CONFIG_HOME" },
} };

// One name in one place: the folders of a program laid out so, with the XDG variables set for
// as long as it lives.
class NamedFolders {
public:
    NamedFolders(const std::string& name, FolderPlace place)
        : m_named(m_scratch / name)
        , m_home("HOME", (m_scratch / "home").string())
        , m_dataHome(
              "XDG_DATA_HOME", (place == FolderPlace::XdgDataHome ? m_named : m_scratch / "data").string())
        , m_configHome("XDG_CONFIG_HOME",
              (place == FolderPlace::XdgConfigHome ? m_named : m_scratch / "config").string())
    {
        namespace fs = std::filesystem;
        const bool installed = place == FolderPlace::XdgDataHome || place == FolderPlace::XdgConfigHome;
        m_programDir = place == FolderPlace::ProgramFolder ? m_named / "kalvon"
            : installed                                    ? m_scratch / "usr/share/games/kalvon"
                                                           : m_scratch / "kalvon";
        fs::create_directories(m_programDir / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(KALVON_DATA_DIR))
            fs::create_symlink(entry.path(), m_programDir / "data" / entry.path().filename());
        m_themeFolder = place == FolderPlace::ThemesFolder ? m_named
            : installed                                    ? *paths::userThemesDir(m_programDir)
                                                           : m_programDir / "data";
        fs::create_directories(m_themeFolder);
        fs::create_directories(tempDir());
    }

    const std::filesystem::path& programDir() const { return m_programDir; }
    // Where the theme files of the place go: the program's data/, the theme's folder, or the
    // installed copy's user themes folder.
    const std::filesystem::path& themeFolder() const { return m_themeFolder; }
    std::filesystem::path tempDir() const { return m_scratch / "tmp"; }
    const ScratchFolder& scratch() const { return m_scratch; }

    // The default theme copied into the theme folder as `fileName`, named `themeName` in it;
    // its archive lies beside it (a link to the real one).
    std::filesystem::path copyDefaultTheme(const std::string& fileName, const std::string& themeName) const
    {
        namespace fs = std::filesystem;
        std::string text = readFile(fs::path(KALVON_DATA_DIR) / "default.kvx");
        const std::string key = "\r\nname=Kalvon\r\n";
        text.replace(text.find(key), key.size(), "\r\nname=" + themeName + "\r\n");
        const fs::path theme = m_themeFolder / fileName;
        std::ofstream(theme, std::ios::binary) << text;
        std::error_code exists;
        fs::create_symlink(fs::path(KALVON_DATA_DIR) / "default.zip", m_themeFolder / "default.zip", exists);
        return theme;
    }

private:
    ScratchFolder m_scratch;
    std::filesystem::path m_named;
    ScopedEnv m_home;
    ScopedEnv m_dataHome;
    ScopedEnv m_configHome;
    std::filesystem::path m_programDir;
    std::filesystem::path m_themeFolder;
};

} // namespace kalvon::testing
