/*
 * Fills the editor's controls from one theme file. ThemeLoader reads the file once when
 * constructed, and load() then walks it in a fixed order: identity keys, the resource archive, the
 * interface group, the theme type check, the type-specific groups, the shared groups, and finally
 * the colour swatches. The order matters because later steps read what earlier ones stored. The
 * music folder copies the ResourceDir set by the unpack, the swatches parse the colour boxes just
 * filled, and each first-frame box is built from its group's file-name and extension boxes. stop()
 * is the single failure exit.
 */
#include "editor/model/themeloader.h"

#include "common/colortext.h"
#include "common/overloaded.h"
#include "common/themefile/resourcepath.h"
#include "common/themefile/themefile.h"
#include "common/themefile/thememessages.h"
#include "editor/model/editorpaths.h"
#include "editor/model/editorstate.h"
#include "editor/model/resourcearchive.h"
#include "editor/model/themecontrols.h"

#include <optional>
#include <variant>

namespace kalvon::editor {

namespace {

using themefile::KeyInfo;
using themefile::ThemeFile;

ThemeFile readThemeFile(const std::filesystem::path& path)
{
    // An unreadable path yields an empty ThemeFile, which has no theme type, so load() stops with
    // the missing-type message.
    const std::optional<std::filesystem::path> file = localPath(path);
    return file ? ThemeFile::load(*file) : ThemeFile();
}

class ThemeLoader {
public:
    ThemeLoader(EditorState& state, const std::filesystem::path& path, Dialogs& dialogs,
        const std::filesystem::path& tempDir)
        : m_state(state)
        , m_path(path)
        , m_dialogs(dialogs)
        , m_tempDir(tempDir)
        , m_file(readThemeFile(path))
    {
    }

    bool load()
    {
        m_state.setText(TextBox::Description, m_file.description());
        for (ThemeKey identity : { ThemeKey::Name, ThemeKey::Developer, ThemeKey::Version })
            loadKey(identity);

        const std::optional<std::filesystem::path> resource = m_file.fileName(ThemeKey::ResourceFile);
        if (resource) {
            m_state.setFileName(textBoxOf(ThemeKey::ResourceFile).value(), *resource);
            // The archive is unpacked before the type is checked, so ResourceDir is set even when
            // load() stops further down.
            UnpackResourceZip(
                m_state, themefile::resourceArchivePath(m_path, *resource), m_dialogs, m_tempDir);
        }
        loadGroup(ThemeGroup::Interface);

        // The type list takes type 0 or 1; any other value is no theme type.
        std::optional<int32_t> type = m_file.number(ThemeKey::ThemeType);
        // A value such as 2 is dropped here, so it is reported exactly like a missing type.
        if (type && *type != 0 && *type != 1)
            type.reset();
        if (!type)
            return stop(themefile::missingThemeTypeMessage(m_path));
        if (*type == 1 && !resource)
            return stop(themefile::kResourceFileRequiredMessage);
        m_state.setListIndex(ComboBox::Type, *type);

        if (*type == 0) {
            loadSkin();
        } else {
            for (ThemeGroup set : themefile::kTypeOneFrameSets)
                loadGroup(set);
        }
        for (ThemeGroup group : { ThemeGroup::Explosion, ThemeGroup::Bomb, ThemeGroup::MiscImages,
                 ThemeGroup::Colors, ThemeGroup::Music })
            loadGroup(group);
        // MusicPath changes only when a `midi` key is present; otherwise it keeps its earlier
        // value.
        if (m_file.text(ThemeKey::Midi))
            m_state.files().MusicPath = m_state.files().ResourceDir;
        loadGroup(ThemeGroup::Sounds);
        // This runs after the Colors group is loaded, so each swatch parses the text that was just
        // read into its box.
        for (int i = 0; i < kColorCount; ++i)
            m_state.setSwatchColor(
                i, static_cast<uint32_t>(ParseColor(m_state.text(wordBox(kColorBoxes[i])))));

        // CurrentFile is set last, so only a load that reaches this point marks the file as
        // current.
        m_state.files().CurrentFile = m_path;
        return true;
    }

private:
    bool stop(const TextWithNames& message)
    {
        themefile::showThemeError(m_dialogs, message);
        m_state.files().CurrentFile.clear();
        return false;
    }

    // Reads `key` into its text box or check box, a missing key as its default; true when the
    // key was present.
    bool loadKey(ThemeKey key)
    {
        if (themefile::keyInfo(key).kind == themefile::ValueKind::Flag) {
            m_state.setValue(checkBoxOf(key).value(), m_file.checkBoxValue(key));
        } else {
            std::visit(Overloaded{ [&](WordBox box) { m_state.setText(box, m_file.textOrDefault(key)); },
                           [&](NameBox box) {
                               m_state.setFileName(
                                   box, m_file.fileName(key).value_or(themefile::keyInfo(key).missingText));
                           } },
                typedBox(textBoxOf(key).value()));
        }
        // The result reports whether the key is present, not what value went into the control; a
        // default therefore counts as absent.
        return m_file.text(key).has_value();
    }

    void loadGroup(ThemeGroup group)
    {
        const CheckBox includeBox = includeBoxOf(group);
        // The box is cleared first, so a tick left over from a previously loaded theme does not
        // survive when the group's keys are missing.
        m_state.setValue(includeBox, 0);
        for (const KeyInfo& entry : themefile::groupKeys(group)) {
            if (loadKey(entry.key))
                m_state.setValue(includeBox, 1);
        }
        // A group whose keys are written only when filled is saved as its title alone when it
        // was ticked with every box empty; the title keeps it ticked.
        const themefile::GroupInfo& info = themefile::groupInfo(group);
        if (info.layout == themefile::GroupLayout::FilledKeys && m_file.hasSectionLine(info.title))
            m_state.setValue(includeBox, 1);
        // The first frame's file name is not stored: frame 1 of the set.
        if (const std::optional<FirstFrameBox> first = firstFrameBoxOf(group)) {
            // The root and extension boxes were filled by the loop above. For example, root "bg"
            // and extension "bmp" give "bg" + "1." + "bmp" = "bg1.bmp".
            std::filesystem::path firstFrame = m_state.fileName(nameBox(textBoxOf(first->root).value()));
            firstFrame += "1.";
            firstFrame += m_state.fileName(nameBox(textBoxOf(first->extension).value()));
            m_state.setFileName(nameBox(first->box), firstFrame);
        }
    }

    // The skin and its flags go into the type-0 controls, so a save keeps them.
    void loadSkin()
    {
        SkinPictureKeys& kept = m_state.skinPictureKeys();
        const std::optional<std::filesystem::path> skin = m_file.fileName(ThemeKey::SkinFile);
        m_state.setFileName(textBoxOf(ThemeKey::SkinFile).value(), skin.value_or(std::filesystem::path()));
        // Without a skin name, transparency is 0 and both kept picture keys are cleared, whatever
        // the file says.
        m_state.setValue(checkBoxOf(ThemeKey::SkinTransparency).value(),
            skin ? m_file.checkBoxValue(ThemeKey::SkinTransparency) : 0);
        kept.specialwindowpic = skin ? m_file.text(ThemeKey::SpecialWindowPic) : std::nullopt;
        kept.nextblockpic = skin ? m_file.text(ThemeKey::NextBlockPic) : std::nullopt;
    }

    EditorState& m_state;
    const std::filesystem::path m_path; // a copy: the caller may pass CurrentFile itself
    Dialogs& m_dialogs;
    // This is a reference to the caller's path, so the loader must not outlive the call that
    // created it.
    const std::filesystem::path& m_tempDir;
    const ThemeFile m_file;
};

} // namespace

bool LoadThemeFile(EditorState& state, const std::filesystem::path& path, Dialogs& dialogs,
    const std::filesystem::path& tempDir)
{
    // The loader is a temporary that ends with this call, so its reference members stay valid.
    return ThemeLoader(state, path, dialogs, tempDir).load();
}

} // namespace kalvon::editor
