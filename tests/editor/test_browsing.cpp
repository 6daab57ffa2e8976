// The Browse buttons: the chosen file made relative to the resource folder and put into its box,
// a set's first frame split into front part and extension, the colour dialog written as colour
// text, the resource archive unpacked and stored as chosen; and the dialog filters, whose
// patterns match names in either case.

#include "editor/model/browsing.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "platform/ui/qtdialogs.h"
#include "support/scratchfolder.h"
#include "support/scripteddialogs.h"
#include "support/zipbuilder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kalvon;
using namespace kalvon::editor;
using kalvon::testing::ScratchFolder;
using kalvon::testing::ScriptedDialogs;

namespace {

// Each case gets a fresh rig. It is started as a new theme with the resource folder set, so a
// chosen path below that folder comes out relative, and the file dialogs open there.
struct BrowseRig {
    EditorState state;
    ScriptedDialogs dialogs;

    BrowseRig()
    {
        StartEditor(state);
        state.files().ResourceDir = "/tmp/kalvon-1000/kalvon/neon/";
        state.files().ResourceRelDir = "kalvon/neon/";
    }

    // Queues the answer for the next file dialog; answers are taken in order, and std::nullopt
    // plays a cancelled dialog.
    void answer(std::optional<Bytes> file) { dialogs.fileAnswers.push_back(std::move(file)); }
};

// Linear search of the image-set catalogue. A button that has no image set throws, so a mistyped
// case fails loudly instead of returning a bad reference.
const ImageSetButton& button(Button name)
{
    for (const ImageSetButton& entry : imageSetButtons()) {
        if (entry.button == name)
            return entry;
    }
    throw std::invalid_argument("no such button");
}

} // namespace

TEST(Browsing, AnImageSetTakesTheFileAsItsFirstFrame)
{
    struct Case {
        // `chosen` is the path the dialog returns. The other three fields are the expected
        // contents of the first-frame, front-part and extension boxes afterwards.
        Button button;
        const char* chosen;
        const char* firstFrame;
        const char* root;
        const char* extension;
    };
    const Case cases[] = {
        { Button::BrowseBG, "/tmp/kalvon-1000/kalvon/neon/bg1.bmp", "bg1.bmp", "bg", "bmp" },
        // Only the one character before the point is the frame number.
        { Button::BrowseBG, "/tmp/kalvon-1000/kalvon/neon/bg12.bmp", "bg12.bmp", "bg1", "bmp" },
        { Button::BrowseBlocks, "/tmp/kalvon-1000/KALVON/Neon/sub/blk1.jpg", "sub/blk1.jpg", "sub/blk",
            "jpg" },
        // Outside the resource folder the whole path stays, split at the point of the file's own
        // name: a point in a folder's name is no extension.
        { Button::BrowseBomb, "/home/me/my.themes/b1.bmp", "/home/me/my.themes/b1.bmp",
            "/home/me/my.themes/b", "bmp" },
        { Button::BrowseBG, "/home/me/.local/share/kalvon/themes/dusk/bg1.png",
            "/home/me/.local/share/kalvon/themes/dusk/bg1.png", "/home/me/.local/share/kalvon/themes/dusk/bg",
            "png" },
        { Button::BrowseIBG, "/tmp/kalvon-1000/kalvon/neon/my.pics/ibg1.png", "my.pics/ibg1.png",
            "my.pics/ibg", "png" },
        { Button::BrowseBlocks, "/tmp/kalvon-1000/kalvon/neon/v1.2/blk1.tar.png", "v1.2/blk1.tar.png",
            "v1.2/blk1.ta", "png" },
        // No point in the file's own name: only the first-frame box changes; a name that starts
        // with its point leaves the front part its folder.
        { Button::BrowseNext, "/tmp/kalvon-1000/kalvon/neon/anim", "anim", "old", "old" },
        { Button::BrowseNext, "/tmp/kalvon-1000/kalvon/neon/my.pics/anim", "my.pics/anim", "old", "old" },
        { Button::BrowseSpec, "/tmp/kalvon-1000/kalvon/neon/.png", ".png", "", "png" },
        { Button::BrowseSpec, "/tmp/kalvon-1000/kalvon/neon/my.pics/.png", "my.pics/.png", "my.pics/",
            "png" },
    };
    // The split is at the last point of the file's own name, and the one character before it is
    // dropped. For example, "v1.2/blk1.tar.png" gives extension "png" and front part
    // "v1.2/blk1.ta"; ".png" has nothing before its point, so the front part is "".
    for (const Case& c : cases) {
        BrowseRig rig;
        const ImageSetButton& entry = button(c.button);
        // Presets both boxes to "old" so a case that leaves them alone shows it.
        rig.state.setFileName(entry.root, "old");
        rig.state.setFileName(entry.extension, "old");
        rig.answer(Bytes(c.chosen));
        BrowseImageSet(rig.state, rig.dialogs, entry);
        // Exactly one dialog is opened, with the picture filter and the resource folder as its
        // start.
        ASSERT_EQ(rig.dialogs.calls.size(), 1u);
        EXPECT_EQ(rig.dialogs.calls[0].file.filter, kImageFilter);
        EXPECT_EQ(rig.dialogs.calls[0].file.initialDir, "/tmp/kalvon-1000/kalvon/neon/");
        EXPECT_EQ(rig.state.fileName(entry.firstFrame).native(), c.firstFrame) << c.chosen;
        EXPECT_EQ(rig.state.fileName(entry.root).native(), c.root) << c.chosen;
        EXPECT_EQ(rig.state.fileName(entry.extension).native(), c.extension) << c.chosen;
    }
}

// Each Browse family indexes its own box array. Sound index 2 is the Start box and index 10 the
// shield sound. A path outside the resource folder, like "/sounds/boom.wav", is kept whole.
TEST(Browsing, SingleFileButtonsFillTheBoxOfTheirIndex)
{
    BrowseRig rig;
    rig.answer(Bytes("/tmp/kalvon-1000/kalvon/neon/start.wav"));
    BrowseSound(rig.state, rig.dialogs, 2);
    EXPECT_EQ(rig.state.fileName(TextBox::Start).native(), "start.wav");
    rig.answer(Bytes("/sounds/boom.wav"));
    // Index 10 is the last sound that opens a dialog; index 11 opens none further down.
    BrowseSound(rig.state, rig.dialogs, 10);
    EXPECT_EQ(rig.state.fileName(TextBox::ShieldSound).native(), "/sounds/boom.wav");
    EXPECT_EQ(rig.dialogs.calls.back().file.filter, kWaveFilter);

    rig.answer(Bytes("/tmp/kalvon-1000/kalvon/neon/theme.bmp"));
    BrowseInterface(rig.state, rig.dialogs, 2);
    EXPECT_EQ(rig.state.fileName(TextBox::ITheme).native(), "theme.bmp");
    rig.answer(Bytes("/tmp/kalvon-1000/kalvon/neon/led.bmp"));
    BrowseMiscImage(rig.state, rig.dialogs, 5);
    EXPECT_EQ(rig.state.fileName(kMiscImageBoxes[5]).native(), "led.bmp");

    // A cancelled dialog changes nothing; an index outside the array opens no dialog.
    rig.state.setChanged(false);
    // The changed flag was just cleared, so the check below shows that a cancelled dialog neither
    // rewrites the box nor marks the theme changed.
    rig.answer(std::nullopt);
    BrowseSound(rig.state, rig.dialogs, 2);
    EXPECT_EQ(rig.state.fileName(TextBox::Start).native(), "start.wav");
    EXPECT_FALSE(rig.state.Changed());
    // Counts the dialogs shown so far. Indices 11 and -1 must add none.
    const size_t shown = rig.dialogs.calls.size();
    BrowseSound(rig.state, rig.dialogs, 11);
    BrowseInterface(rig.state, rig.dialogs, -1);
    EXPECT_EQ(rig.dialogs.calls.size(), shown);
}

// The changed flag is cleared first so the skin's effect on it is visible. A skin outside the
// resource folder keeps its absolute path.
TEST(Browsing, TheSkinMarksTheThemeChangedAndMusicDropsItsFolder)
{
    BrowseRig rig;
    rig.state.setChanged(false);
    rig.answer(Bytes("/skins/main.bmp"));
    BrowseSkin(rig.state, rig.dialogs);
    EXPECT_EQ(rig.state.fileName(TextBox::SkinFile).native(), "/skins/main.bmp");
    EXPECT_TRUE(rig.state.Changed());

    // Gives the music a folder in advance so the test can show that choosing a song below the
    // resource folder empties it.
    rig.state.files().MusicPath = "/old/folder/";
    rig.answer(Bytes("/tmp/kalvon-1000/kalvon/neon/song.ogg"));
    BrowseMusic(rig.state, rig.dialogs);
    EXPECT_EQ(rig.state.fileName(TextBox::Music).native(), "song.ogg");
    EXPECT_EQ(rig.state.files().MusicPath.native(), "");
    EXPECT_EQ(rig.dialogs.calls.back().file.filter, kMusicFilter);
}

TEST(Browsing, TheColourDialogSetsSwatchAndColourText)
{
    BrowseRig rig;
    // The first colour dialog answers 0x00804020, and the second is cancelled.
    rig.dialogs.colorAnswers = { 0x00804020u, std::nullopt };
    BrowseColor(rig.state, rig.dialogs, 7);
    // The text is read from the low byte up: 0x20 = 32, 0x40 = 64, 0x80 = 128, giving "32,64,128".
    // The swatch keeps the number as it was returned.
    EXPECT_EQ(rig.state.text(kColorBoxes[7]), "32,64,128");
    EXPECT_EQ(rig.state.swatchColor(7), 0x804020u);
    // The cancelled second dialog leaves the colour text as it was.
    BrowseColor(rig.state, rig.dialogs, 7);
    EXPECT_EQ(rig.state.text(kColorBoxes[7]), "32,64,128");
}

// The archive's name has a space in it. It holds one entry, bg1.bmp, and is unpacked below the
// scratch folder's "temp" instead of a shared location.
TEST(Browsing, AResourceArchiveIsUnpackedAndStoredAsChosen)
{
    ScratchFolder folder;
    const auto archive = folder / "Dark Theme.zip";
    kalvon::testing::ZipBuilder(archive).file("bg1.bmp", "x");
    EditorState state;
    StartEditor(state);
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(Bytes(archive.string()));
    BrowseResource(state, dialogs, folder / "temp");
    EXPECT_EQ(dialogs.calls[0].file.filter, kArchiveFilter);
    // Unlike the other Browse buttons, the archive dialog opens with no start folder.
    EXPECT_EQ(dialogs.calls[0].file.initialDir, "");
    EXPECT_EQ(state.fileName(TextBox::Resource).native(), archive.string());
    // The relative folder is built from the archive's name without ".zip", space kept, and the
    // files land under the same relative path below the temp folder.
    EXPECT_EQ(state.files().ResourceRelDir.native(), "kalvon/Dark Theme/");
    EXPECT_TRUE(std::filesystem::exists(folder / "temp" / "kalvon" / "Dark Theme" / "bg1.bmp"));
}

// For each filter, the first entry must match the lowercase name and its uppercase form.
TEST(Browsing, EveryFilterMatchesNamesInEitherCase)
{
    struct Case {
        std::string_view filter;
        QString lower;
    };
    const Case cases[] = {
        // The first picture entry offers every format the pictures are read in.
        { kImageFilter, QStringLiteral("frame1.bmp") },
        { kImageFilter, QStringLiteral("skin.png") },
        { kImageFilter, QStringLiteral("photo.jpg") },
        { kImageFilter, QStringLiteral("photo.jpeg") },
        { kImageFilter, QStringLiteral("door.gif") },
        { kImageFilter, QStringLiteral("led.ico") },
        { kWaveFilter, QStringLiteral("drop.wav") },
        { kMusicFilter, QStringLiteral("song.ogg") },
        { kMusicFilter, QStringLiteral("tune.mod") },
        { kArchiveFilter, QStringLiteral("neon.zip") },
    };
    for (const Case& c : cases) {
        const QString filters = QtDialogs::qtNameFilter(c.filter);
        for (const QString& name : { c.lower, c.lower.toUpper() }) {
            bool matched = false;
            // The first entry of each filter names the file kind.
            const QString entry = filters.split(QStringLiteral(";;")).constFirst();
            // Takes what stands after the last '(' and drops the closing character. For an entry
            // shaped like "Kind (*.a *.b)" this leaves "*.a *.b".
            const QString patterns = entry.section(QLatin1Char('('), -1).chopped(1);
            for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // A wildcard pattern here must match the whole name, case-sensitively, so an
                // uppercase name only passes if the filter lists a pattern that accepts it.
                const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern));
                // A name passes if any one pattern of the entry matches.
                matched = matched || glob.match(name).hasMatch();
            }
            EXPECT_TRUE(matched) << name.toStdString() << " in " << filters.toStdString();
        }
    }
}
