#pragma once
// The theme editor's model: the value of every control of the editing window, by the
// control's handle from the catalogue (controlcatalogue.h), and the state its handlers switch
// (frames enabled, parts shown, the page, preview timers), plus the editor's file state. The
// edited theme lives here and nowhere else; the window mirrors it.
//
// Setting a value runs the control's change handler whenever the value really changes,
// whoever sets it: an edit by the user and a value filled in by the program (New, Load)
// behave alike, and setting the value a control already has runs nothing.

#include "common/bytes.h"
#include "common/systempath.h"
#include "editor/model/boxkinds.h"
#include "editor/model/controls.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvon::editor {

// The editor's file state beside its controls.
struct EditorFiles {
    std::filesystem::path CurrentFile; // the theme file last loaded or saved; empty for none
    std::filesystem::path ResourceDir; // the folder the resource archive was unpacked into, ending in "/"
    std::filesystem::path ResourceRelDir; // the same folder relative to the temporary folder ("kalvon/dark/")
    std::filesystem::path MusicPath; // the prefix the music tryout puts before the music file's name
};

// Type-0 keys that no control shows: kept from the loaded file so that a save writes them
// back instead of dropping them.
struct SkinPictureKeys {
    std::optional<Bytes> specialwindowpic;
    std::optional<Bytes> nextblockpic;
};

// The boxes of the theme's own texts, which its file keeps in Windows-1252 as the game shows them:
// the name, the author, the version and the description.
inline constexpr WordBox kThemeTextBoxes[]
    = { TextBox::ThemeName, TextBox::Author, TextBox::Version, TextBox::Description };

// A value for a control of any value kind: a text box's text (a name in a box of names), a check
// box's value or a list's selected entry.
struct ControlValue {
    constexpr ControlValue(TextBox box, std::string_view text)
        : control(box)
        , text(text)
    {
    }
    constexpr ControlValue(CheckBox box, int number)
        : control(box)
        , number(number)
    {
    }
    constexpr ControlValue(ComboBox list, int number)
        : control(list)
        , number(number)
    {
    }

    Control control;
    std::string_view text;
    int number = 0;
};

class EditorState {
public:
    // Called with every control, frame, page, timer or swatch whose state changed.
    using Listener = std::function<void(Control control)>;

    // The controls as the window first shows them: texts empty, boxes clear, lists without a
    // selection, everything enabled and visible, the first tab selected, timers stopped.
    EditorState();

    // Returns a handle for removeListener (a window that goes away before the model).
    int addListener(Listener listener);
    void removeListener(int handle);

    // A box of words: its Windows-1252 text. Setting it forgets what was typed into the box
    // (typedText).
    const Bytes& text(WordBox box) const;
    void setText(WordBox box, BytesView value);
    // What the user typed (UTF-8) into a box of words: its text becomes the Windows-1252 bytes,
    // "?" for each letter the code page lacks. A box of the theme's texts keeps what was typed
    // beside it while it holds such letters, so that its widget goes on showing them and a save
    // can say which letters the file cannot keep.
    void setTypedText(WordBox box, std::string_view utf8);
    // The text as typed into a box of the theme's texts, while it holds letters the code page lacks.
    std::optional<std::string> typedText(WordBox box) const;
    // The letters of the theme's texts that the file cannot keep, each once, in the order typed.
    std::u32string lettersTheFileCannotKeep() const;
    // A box of names: the file name, or the part of one, it holds. It takes a path, never bytes
    // (common/systempath.h).
    const std::filesystem::path& fileName(NameBox box) const;
    void setFileName(NameBox box, const std::filesystem::path& name);
    template <HeldInBytes T> void setFileName(NameBox box, T&& name) = delete;

    // Check boxes: 0 clear, 1 set, 2 grey.
    int value(CheckBox box) const;
    void setValue(CheckBox box, int value);

    // Lists: the selected entry, -1 for none.
    int listIndex(ComboBox list) const;
    void setListIndex(ComboBox list, int index);

    // Sets the value of a text box, a check box or a list.
    void set(const ControlValue& value);

    // The theme type list's handler: marks the theme changed and switches the type-dependent
    // controls; also called directly by the New command.
    void themeTypeChosen();

    // Frames and the two type-1 controls; the handlers and the new-theme defaults set them.
    // Any other control is refused.
    bool enabled(Control element) const;
    void setEnabled(Control element, bool enabled);
    // Frames and include boxes of the part selectors, and the pages.
    bool visible(Control element) const;

    bool timerEnabled(Timer timer) const;
    void setTimerEnabled(Timer timer, bool enabled);

    // Pages. Selecting a tab shows its page; a number outside 1 to 6 selects no page.
    void selectTab(int tab);
    // A page chosen from the "&Theme Data" menu: the same state as choosing its tab.
    void chooseMenuPage(int tab);
    int selectedTab() const { return m_selectedTab; }
    int shownPage() const { return m_shownPage; }
    int windowHeightTwips() const { return m_windowHeightTwips; }
    int tabStripHeightTwips() const { return m_tabStripHeightTwips; }
    // The page entries of the "&Theme Data" menu; any other entry is refused.
    bool menuChecked(MenuEntry entry) const;

    // The colour swatches beside the colour boxes (R + 256 G + 65536 B).
    uint32_t swatchColor(int index) const;
    void setSwatchColor(int index, uint32_t color);

    bool Changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    EditorFiles& files() { return m_files; }
    const EditorFiles& files() const { return m_files; }

    SkinPictureKeys& skinPictureKeys() { return m_skinPictureKeys; }
    const SkinPictureKeys& skinPictureKeys() const { return m_skinPictureKeys; }

private:
    void notify(Control control);
    // Sets a box's text and runs its handler; false when it already held it.
    bool storeText(WordBox box, BytesView value);
    // Tells the listeners and runs the handler of a box whose value changed.
    void boxChanged(TextBox box);
    void runHandler(ChangeHandler handler, Control control);
    void applySelector(ComboBox list, int index);
    void applyPage(int tab);
    void setVisible(Control element, bool visible);
    using Flags = std::map<Control, bool>;
    template <typename FlagMap> static auto& flagIn(FlagMap& map, Control element);
    void setFlag(Flags& map, Control element, bool value);

    // Each by its box's index: a box of words has its slot in m_texts, a box of names in m_names.
    std::array<Bytes, kControlCount<TextBox>> m_texts;
    std::array<std::filesystem::path, kControlCount<TextBox>> m_names;
    std::map<TextBox, std::string> m_typedTexts; // UTF-8, only those with letters lost
    std::array<int, kControlCount<CheckBox>> m_checks{};
    std::array<int, kControlCount<ComboBox>> m_lists{};
    Flags m_enabled;
    Flags m_visible;
    Flags m_timers;
    Flags m_menuChecks;
    std::vector<uint32_t> m_swatches;
    int m_selectedTab = 1;
    int m_shownPage = 0;
    int m_windowHeightTwips = 0;
    int m_tabStripHeightTwips = 0;
    bool m_changed = false;
    EditorFiles m_files;
    SkinPictureKeys m_skinPictureKeys;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
};

} // namespace kalvon::editor
