// Every file the theme editor writes, given every kind of name (tests/support/namekinds.h): only
// a regular file is replaced, or a new one made, through the name's links; a device node, a FIFO,
// a folder or a link to one of them is left as it was. The configuration says nothing of a name
// it left alone; a theme saved there is a failed save, told as one. No read waits.

#include "editor/model/editorconfig.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editor/model/themeloader.h"
#include "editor/model/themewriter.h"
#include "support/namekinds.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace kalvon::editor {
namespace {

namespace fs = std::filesystem;
using namespace kalvon::testing;

const WrittenFile kWrittenFiles[] = {
    { "configuration", "kvm.ini",
        [](const ScratchFolder&, const fs::path& file) {
            return SaveConfig(file, SoundMixer{ 22050, 16, 2 });
        },
        [](const fs::path& file) { return std::to_string(LoadEditorConfig(file).frequency); }, false },
    { "theme", "themes/dusk.kvx",
        [](const ScratchFolder&, const fs::path& file) {
            EditorState state;
            StartEditor(state);
            ScriptedDialogs dialogs;
            return WriteThemeFile(state, file.native(), dialogs);
        },
        [](const fs::path& file) {
            EditorState state;
            StartEditor(state);
            ScriptedDialogs dialogs;
            ScratchFolder temp;
            return std::to_string(LoadThemeFile(state, file.native(), dialogs, temp.path()));
        },
        true },
};

class EditorFileTargets : public ::testing::TestWithParam<NameKind> { };

TEST_P(EditorFileTargets, OnlyARegularFileOrANewOneIsReplacedAndNoReadWaits)
{
    for (const WrittenFile& written : kWrittenFiles)
        expectOnlyARegularFileReplaced(written, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EachKind, EditorFileTargets, ::testing::ValuesIn(kNameKinds), nameKindTestName);

} // namespace
} // namespace kalvon::editor
