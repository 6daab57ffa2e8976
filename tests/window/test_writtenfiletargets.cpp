// Every file the game writes, given every kind of name (tests/support/namekinds.h): a write
// replaces only a regular file, or creates one where nothing is, through its links; anything else
// (a device node, a FIFO, a folder, a link into no folder or to itself) is left as it was. The
// files it keeps by itself say nothing of a name they left alone, as a user who linked one to a
// device wanted; what the user saves reports it. A read of any of them never waits and takes any
// kind but a regular file for a missing one.

#include "engine/store/scoresfile.h"
#include "engine/store/settingsfile.h"
#include "net/banlist.h"
#include "net/chatbuffer.h"
#include "render/themeimages.h"
#include "render/themepaths.h"
#include "render/themerecord.h"
#include "render/tnpfixture.h"
#include "render/tnpimport.h"
#include "support/namekinds.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace kalvon {
namespace {

namespace fs = std::filesystem;
using namespace kalvon::testing;

// The TNP conversion, asked to save its skin and its theme at these names.
bool convertTnp(const ScratchFolder& folder, const fs::path& skin, const fs::path& theme)
{
    TnpTheme().write(folder, "tnp/cool.tnp");
    fs::create_directories(folder / "plain");
    Themes themes;
    ThemeImages images;
    ScriptedDialogs dialogs;
    dialogs.messageAnswers = { MessageAnswer::Yes };
    dialogs.fileAnswers = { skin, theme };
    TnpImport import{ themes, images, dialogs, solidIcons(), folder.path(), {}, {}, {}, {} };
    return ImportTnpTheme(import, (folder / "tnp/cool.tnp").native()) == TnpImportResult::Converted;
}

Options someOptions()
{
    Options options;
    options.general.theme = "/themes/\xE3\x83\x80.kvx";
    options.network.name = "Ann";
    return options;
}

ChatBuffer someChat()
{
    ChatBuffer buffer;
    buffer.append("*** Ann joined", false, 0);
    return buffer;
}

const WrittenFile kWrittenFiles[] = {
    { "settings", "kalvon.ini",
        [](const ScratchFolder&, const fs::path& file) { return SaveSettings(file, someOptions()); },
        [](const fs::path& file) {
            Options options;
            LoadSettings(file, options);
            return options.general.theme.native() + "|" + options.network.name;
        },
        false },
    { "ban list", "banlist.txt",
        [](const ScratchFolder&, const fs::path& file) {
            BanList bans;
            bans.add("10.0.0.1");
            return !bans.SaveBanList(file).failed();
        },
        [](const fs::path& file) {
            BanList bans;
            bans.LoadBanList(file);
            std::string entries;
            for (const Bytes& entry : bans.entries())
                entries += entry + ";";
            return entries;
        },
        false },
    { "high scores", "scores.ini",
        [](const ScratchFolder&, const fs::path& file) {
            HighScoreTable table = defaultHighScores();
            table[0] = { "Ann", 1500 };
            return SaveHighScores(file, table);
        },
        [](const fs::path& file) { return LoadHighScores(file)[0].Name; }, false },
    { "converted TNP skin", "themes/cool.bmp",
        [](const ScratchFolder& folder, const fs::path& file) {
            return convertTnp(folder, file, folder / "plain/cool.kvx");
        },
        {}, true },
    { "converted TNP theme", "themes/cool.kvx",
        [](const ScratchFolder& folder, const fs::path& file) {
            return convertTnp(folder, folder / "plain/cool.bmp", file);
        },
        {}, true },
    { "chat buffer", "chat.rtf",
        [](const ScratchFolder&, const fs::path& file) {
            return saveChatBuffer(file, file.native(), someChat(), "Arial");
        },
        {}, true },
};

class WrittenFileTargets : public ::testing::TestWithParam<NameKind> { };

TEST_P(WrittenFileTargets, OnlyARegularFileOrANewOneIsReplacedAndNoReadWaits)
{
    for (const WrittenFile& written : kWrittenFiles)
        expectOnlyARegularFileReplaced(written, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EachKind, WrittenFileTargets, ::testing::ValuesIn(kNameKinds), nameKindTestName);

} // namespace
} // namespace kalvon
