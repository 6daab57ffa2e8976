#pragma once
// The File menu of the editor: New, Load, Save and Save As, the save question that guards every
// command throwing edits away, and the two theme file dialogs.

#include "common/bytes.h"

#include <filesystem>
#include <string_view>

namespace kalvon {
class Dialogs;
}

namespace kalvon::editor {

class EditorState;

inline constexpr std::string_view kThemeFilter = "Kalvon Theme File (*.kvx)|*.kvx|";
inline constexpr std::string_view kThemeExtension = ".kvx";
inline constexpr char kDiscardQuestion[]
    = "This action will cause all previous changes to be lost, do you wish to save?";

// The theme file dialogs of the program in `programDir` start in the user's themes folder when it
// is an installed copy (paths::themeDialogDir), which no user can write in; a copy with its own
// data/ opens and saves there, where the game's Theme page lists its themes.

// The question before a save when the theme's texts hold letters its file cannot keep (Yes, No;
// "Caution"): the letters come between the two parts.
inline constexpr char kLostLettersQuestion[]
    = "These letters of the theme's texts cannot be kept in the theme file:\r\n";
inline constexpr char kLostLettersQuestionEnd[] = "\r\nEach of them is saved as \"?\". Do you wish to save?";

// TextsMayBeSaved: true when the theme's texts hold no letter the file cannot keep, or the user
// lets them be saved as "?" after the question, which names them.
[[nodiscard]] bool TextsMayBeSaved(const EditorState& state, Dialogs& dialogs);

// ConfirmDiscard: the save question (Yes, No, Cancel; "Caution"). True when the caller may go on
// and throw the edits away: No, or Yes and the theme was saved through Save As.
bool ConfirmDiscard(EditorState& state, Dialogs& dialogs, const std::filesystem::path& programDir);

// OpenThemeDialog: a theme file chosen in the dialog, empty when cancelled.
std::filesystem::path OpenThemeDialog(Dialogs& dialogs, const std::filesystem::path& programDir);

// SaveThemeAs: asks first whether letters the file cannot keep may be lost (TextsMayBeSaved), then
// for a file name (no overwrite question; a name without an extension gets ".kvx"), and writes
// the theme there; true, with CurrentFile the new file, when it was written. A resource
// name that no longer finds its archive from the new folder becomes the archive's full path
// (resourceNameForSaveAs). A failed write shows "Could not save " and the path; a cancel shows
// nothing.
[[nodiscard]] bool SaveThemeAs(EditorState& state, Dialogs& dialogs, const std::filesystem::path& programDir);

class FileCommands {
public:
    // `programDir` holds data/ and decides where the dialogs start; `tempDir` is the private
    // temporary folder resource archives unpack into.
    FileCommands(EditorState& state, Dialogs& dialogs, std::filesystem::path programDir,
        std::filesystem::path tempDir);

    void newTheme();
    void loadTheme();
    // Load without the dialog: the theme file `path` loaded as Load loads the file its dialog
    // chose, as for a file named on the command line.
    void loadThemeFrom(const std::filesystem::path& path);
    // Writes to the current file without a dialog, once TextsMayBeSaved agrees; a theme without a
    // file goes to Save As. A failed or refused write keeps the theme marked changed.
    void saveTheme();
    // A theme written through the dialog counts as unchanged; a cancelled dialog leaves the
    // changed flag as it was.
    void saveAs();
    // The first step of the shut-down: true when the editor may end (nothing unsaved, or the
    // user let it go through the save question).
    bool mayEnd();

    // True while a command runs. Its dialogs run nested event loops; a second command asked for
    // meanwhile (a double-clicked menu, closing the window) is ignored.
    bool busy() const { return m_busy; }

private:
    bool mayDiscard();
    void saveThroughDialog();

    EditorState& m_state;
    Dialogs& m_dialogs;
    std::filesystem::path m_programDir;
    std::filesystem::path m_tempDir;
    bool m_busy = false;
};

} // namespace kalvon::editor
