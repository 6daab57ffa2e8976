/*
 * The Browse buttons' handlers: each opens a file dialog through Dialogs, makes the chosen path
 * relative to the resource folder and writes it into a box of names, and an empty path leaves
 * every box as it was. The image-set buttons also split the stored first frame into its root and
 * extension boxes with SplitFrameName. The resource button unpacks the chosen archive before
 * storing its full path. The colour button writes the chosen colour into both the swatch and the
 * colour box. Handlers taking an index ignore one outside their array.
 */
#include "editor/model/browsing.h"

#include "common/colortext.h"
#include "common/dialogs.h"
#include "editor/model/animationpreview.h"
#include "editor/model/editorstate.h"
#include "editor/model/resourcearchive.h"

namespace kalvon::editor {

namespace {

// Each field is a NameBox built through its consteval constructor, so a box of words in this table
// fails to compile.
constexpr ImageSetButton kImageSetButtons[] = {
    { Button::BrowseBG, TextBox::BStart, TextBox::BGRoot, TextBox::BGExt },
    { Button::BrowseSpec, TextBox::SWImage, TextBox::SWRoot, TextBox::SWExt },
    { Button::BrowseIBG, TextBox::IBGImage, TextBox::IBGRoot, TextBox::IBGExt },
    { Button::BrowseBlocks, TextBox::BlkStart, TextBox::BlkRoot, TextBox::BlkExt },
    { Button::BrowseNext, TextBox::NextImage, TextBox::NextRoot, TextBox::NextExt },
    { Button::BrowseExplosion, TextBox::ExplosionImage, TextBox::ExplosionRoot, TextBox::ExplosionExt },
    { Button::BrowseBomb, TextBox::BombImage, TextBox::BombRoot, TextBox::BombExt },
};

// Each entry goes through NameBox's consteval constructor as well, so putting a box of words in
// this list fails to compile.
constexpr NameBox kInterfaceBoxes[]
    = { TextBox::IMain, TextBox::IOptions, TextBox::ITheme, TextBox::IServer, TextBox::IChat,
          TextBox::IClient, TextBox::IHighScore, TextBox::IMisc, TextBox::IMenu, TextBox::IInternet };

constexpr NameBox kSoundBoxes[] = { TextBox::Rotate, TextBox::Drop, TextBox::Start, TextBox::Lose,
    TextBox::WinGame, TextBox::Line, TextBox::QuadSound, TextBox::ExplosionSound, TextBox::ChatSound,
    TextBox::Click, TextBox::ShieldSound };

// The buttons of the interface and sound rows are arrays as long as these lists.
static_assert(std::size(kInterfaceBoxes) == kInterfaceBoxCount);
static_assert(std::size(kSoundBoxes) == kSoundBoxCount);

// A file chosen in the resource folder, relative to it; empty when the user cancelled.
std::filesystem::path chooseResourceFile(const EditorState& state, Dialogs& dialogs, BytesView filter)
{
    // The dialog starts in the resource folder, and its empty cancel result is handed on to
    // MakeResourceRelative.
    return MakeResourceRelative(state, OpenFileDialog(dialogs, filter, state.files().ResourceDir));
}

// Fills `box` from the dialog; false when nothing was chosen.
bool browseInto(EditorState& state, Dialogs& dialogs, BytesView filter, NameBox box)
{
    const std::filesystem::path chosen = chooseResourceFile(state, dialogs, filter);
    // A cancel returns here, so an existing name in the box is never wiped.
    if (chosen.empty())
        return false;
    state.setFileName(box, chosen);
    return true;
}

template <typename Boxes>
void browseElement(EditorState& state, Dialogs& dialogs, BytesView filter, const Boxes& boxes, int index)
{
    // The bounds check comes before the indexing: with 11 sound boxes, an index of 11 or -1 does
    // nothing.
    if (index >= 0 && index < static_cast<int>(std::size(boxes)))
        browseInto(state, dialogs, filter, boxes[static_cast<size_t>(index)]);
}

} // namespace

std::filesystem::path OpenFileDialog(
    Dialogs& dialogs, BytesView filter, const std::filesystem::path& initialFolder)
{
    FileDialogRequest request;
    request.filter = Bytes(filter);
    request.initialDir = initialFolder;
    // value_or turns a cancel into the empty path that every caller tests.
    return dialogs.openFile(request).value_or(std::filesystem::path());
}

std::span<const ImageSetButton> imageSetButtons()
{
    return kImageSetButtons;
}

void BrowseImageSet(EditorState& state, Dialogs& dialogs, const ImageSetButton& button)
{
    // The first-frame box is filled first and then read back, so the split sees the stored
    // relative path. For example, "anim/bg1.bmp" gives root "anim/bg" and extension "bmp".
    if (!browseInto(state, dialogs, kImageFilter, button.firstFrame))
        return;
    // At the "." of the file's own name: a name without one fills only the first-frame box.
    if (const std::optional<FrameName> name = SplitFrameName(state.fileName(button.firstFrame))) {
        state.setFileName(button.extension, name->extension);
        state.setFileName(button.root, name->root);
    }
}

std::span<const NameBox> interfaceBoxes()
{
    return kInterfaceBoxes;
}

std::span<const NameBox> soundBoxes()
{
    return kSoundBoxes;
}

void BrowseInterface(EditorState& state, Dialogs& dialogs, int index)
{
    browseElement(state, dialogs, kImageFilter, kInterfaceBoxes, index);
}

void BrowseMiscImage(EditorState& state, Dialogs& dialogs, int index)
{
    // The check keeps the index inside kMiscImageBoxes, whose operator[] throws outside it;
    // nameBox then types the element at run time.
    if (index >= 0 && index < kMiscImageCount)
        browseInto(state, dialogs, kImageFilter, nameBox(kMiscImageBoxes[index]));
}

void BrowseSound(EditorState& state, Dialogs& dialogs, int index)
{
    browseElement(state, dialogs, kWaveFilter, kSoundBoxes, index);
}

void BrowseSkin(EditorState& state, Dialogs& dialogs)
{
    // The theme is marked changed only when a file was actually chosen.
    if (browseInto(state, dialogs, kImageFilter, TextBox::SkinFile))
        state.setChanged(true);
}

void BrowseMusic(EditorState& state, Dialogs& dialogs)
{
    if (browseInto(state, dialogs, kMusicFilter, TextBox::Music))
        state.files().MusicPath.clear();
}

void BrowseResource(EditorState& state, Dialogs& dialogs, const std::filesystem::path& tempDir)
{
    // This dialog has no starting folder, and the archive's path is kept in full rather than made
    // relative.
    const std::filesystem::path archive = OpenFileDialog(dialogs, kArchiveFilter, {});
    if (archive.empty())
        return;
    UnpackResourceZip(state, archive, dialogs, tempDir);
    state.setFileName(TextBox::Resource, archive);
}

void BrowseColor(EditorState& state, Dialogs& dialogs, int index)
{
    if (index < 0 || index >= kColorCount)
        return;
    // The dialog starts at black: no starting colour is given.
    const std::optional<uint32_t> chosen = dialogs.chooseColor(0);
    if (!chosen)
        return;
    // The mask keeps the low 24 bits, so 0x01FF8000 becomes 0xFF8000, and the swatch and the text
    // take the same value.
    state.setSwatchColor(index, *chosen & 0xFFFFFF);
    state.setText(wordBox(kColorBoxes[index]), ColorToString(static_cast<int32_t>(*chosen & 0xFFFFFF)));
}

} // namespace kalvon::editor
