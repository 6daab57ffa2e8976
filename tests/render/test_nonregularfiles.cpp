// A file that a theme, a TNP file or the settings name may be a FIFO (or a terminal, a device),
// whose open or read would wait for ever. Every kind of file the programs open is treated as a
// missing one then, at once: the table gives each kind's loader a FIFO without a writer and a
// missing file and wants the same outcome, under a watchdog that fails the test on a hang.

#include "audio/audiodevice.h"
#include "audio/sdlsoundeffects.h"
#include "common/archive/unziparchive.h"
#include "common/inifile.h"
#include "common/music/audiofile.h"
#include "platform/picturefile.h"
#include "recordingthemewindow.h"
#include "render/themeloader.h"
#include "render/themepaths.h"
#include "render/tnpimport.h"
#include "support/scripteddialogs.h"
#include "support/watchdog.h"
#include "themefixtures.h"
#include "tnpfixture.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

namespace kalvon {
namespace {

namespace fs = std::filesystem;
using testing::RecordingThemeWindow;
using testing::ScratchFolder;
using testing::ScriptedDialogs;

// `text` with every `path` in it written as "<file>", so outcomes for two files compare.
std::string withoutPath(std::string text, const fs::path& path)
{
    const std::string name = path.string();
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
        text.replace(at, name.size(), "<file>");
    return text;
}

std::string boxes(ScriptedDialogs& dialogs, const fs::path& file)
{
    std::string shown;
    for (const testing::DialogCall& call : dialogs.calls)
        shown += " box: " + withoutPath(call.text, file);
    dialogs.calls.clear();
    return shown;
}

// What a test of one kind of file works with.
struct Rig {
    Rig() { EXPECT_TRUE(device.open({})) << device.lastError(); }

    ScratchFolder folder;
    // A picture the loaders keep when the next one cannot be read.
    const fs::path plain = folder.write("plain.bmp", testing::bmpBytes(8, 4, 0xff00c000));
    ScriptedDialogs dialogs;
    AudioDevice device;
    Themes themes;
    RecordingThemeWindow window;
    ThemeLoading loading{ themes, dialogs, window, { folder / "temp", folder.path() } };
};

// A loader of one kind of file, given a file by its path: what the program then shows or keeps.
struct Kind {
    const char* name;
    std::string (*outcome)(Rig& rig, const fs::path& file);
};

const Kind kKinds[] = {
    { "Picture",
        [](Rig& rig, const fs::path& file) {
            PictureBuffer buffer;
            buffer.load(rig.plain);
            const bool read = buffer.load(file);
            return std::to_string(read) + " keeps " + std::to_string(buffer.picture().width());
        } },
    { "PictureReadAhead",
        [](Rig& rig, const fs::path& file) {
            PictureReadAhead ahead({ rig.plain, file, rig.plain });
            std::string loaded;
            for (const fs::path& each : { rig.plain, file, rig.plain })
                loaded += std::to_string(ahead.load(each).has_value());
            return loaded;
        } },
    { "PictureHeader",
        [](Rig&, const fs::path& file) { return std::to_string(pictureHeaderOutOfRange(file)); } },
    { "Sound",
        [](Rig& rig, const fs::path& file) {
            SdlSoundEffects effects(rig.device);
            effects.play(file);
            return std::to_string(Mix_Playing(AudioDevice::kEffectsChannel));
        } },
    // The programs' open of a music file (for their audio program, which is handed it open).
    { "Music",
        [](Rig&, const fs::path& file) {
            const std::variant<RegularFile, MusicFailure> opened = openMusicFile(file);
            const MusicFailure* failure = std::get_if<MusicFailure>(&opened);
            return failure ? std::to_string(int(*failure)) : std::string("opened");
        } },
    { "ResourceArchive",
        [](Rig& rig, const fs::path& file) {
            return std::to_string(UnzipArchive(file, rig.folder / "unpacked", rig.dialogs));
        } },
    { "SettingsOrTnpFile",
        [](Rig&, const fs::path& file) { return std::to_string(IniDocument::load(file).has_value()); } },
    { "ThemeFile",
        [](Rig& rig, const fs::path& file) {
            const ThemeLoadResult result
                = LoadTheme(rig.loading, file, rig.themes.CurrentTheme, rig.themes.ThemeSounds, "");
            return std::to_string(int(result)) + boxes(rig.dialogs, file);
        } },
    { "ThemesResourceArchive",
        [](Rig& rig, const fs::path& file) {
            const fs::path theme = rig.folder.write("archived.kvx",
                testing::typeOneThemeKeys().set("resourcefile", file.filename().string()).text());
            const ThemeLoadResult result
                = LoadTheme(rig.loading, theme, rig.themes.CurrentTheme, rig.themes.ThemeSounds, "");
            return std::to_string(int(result)) + boxes(rig.dialogs, file);
        } },
    { "TnpThemesBitmap",
        [](Rig& rig, const fs::path& file) {
            ThemeImages images;
            TnpImport import{ rig.themes, images, rig.dialogs, testing::solidIcons(), rig.folder.path(),
                rig.folder / "temp", [] {}, {}, {} };
            testing::TnpTheme theme;
            ImportTnpTheme(import, theme.write(rig.folder, "first.tnp"));
            const Surface before = *images.skin;
            theme.bitmap = file.filename().string();
            const TnpImportResult result
                = ImportTnpTheme(import, rig.folder.write("second.tnp", theme.text()));
            return std::to_string(int(result)) + " same skin "
                + std::to_string(images.skin->pixel(100, 100) == before.pixel(100, 100))
                + boxes(rig.dialogs, file);
        } },
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

class NonRegularFiles : public ::testing::TestWithParam<Kind> { };

} // namespace

TEST_P(NonRegularFiles, AFifoIsTreatedAsAMissingFile)
{
    Rig rig;
    const fs::path fifo = rig.folder / "fifo.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path missing = rig.folder / "missing.bmp";
    const testing::Watchdog watchdog(std::string("loading a FIFO as a ") + GetParam().name);
    EXPECT_EQ(GetParam().outcome(rig, fifo), GetParam().outcome(rig, missing));
}

INSTANTIATE_TEST_SUITE_P(EachKind, NonRegularFiles, ::testing::ValuesIn(kKinds),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace kalvon
