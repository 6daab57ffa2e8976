#include "editor/model/filecommands.h"

#include "common/dialogs.h"
#include "common/paths.h"
#include "editor/model/editorstate.h"
#include "editor/model/newtheme.h"
#include "editor/model/resourcename.h"
#include "editor/model/themeloader.h"
#include "editor/model/themewriter.h"

namespace kalvon::editor {

namespace {

// Marks a command as running for its whole length; a command asked for meanwhile does not run.
class BusyScope {
public:
    explicit BusyScope(bool& busy)
        : m_busy(busy)
        , m_entered(!busy)
    {
        m_busy = true;
    }
    ~BusyScope()
    {
        if (m_entered)
            m_busy = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    bool entered() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};

} // namespace

bool TextsMayBeSaved(const EditorState& state, Dialogs& dialogs)
{
    const std::u32string letters = state.lettersTheFileCannotKeep();
    if (letters.empty())
        return true;
    return dialogs.messageBox(
               kLostLettersQuestion + TextWithNames::letters(letters) + kLostLettersQuestionEnd, "Caution",
               MessageIcon::Exclamation, MessageButtons::YesNo)
        == MessageAnswer::Yes;
}

bool ConfirmDiscard(EditorState& state, Dialogs& dialogs, const std::filesystem::path& programDir)
{
    switch (dialogs.messageBox(
        kDiscardQuestion, "Caution", MessageIcon::Exclamation, MessageButtons::YesNoCancel)) {
    case MessageAnswer::No: return true;
    case MessageAnswer::Yes: return SaveThemeAs(state, dialogs, programDir);
    default: return false;
    }
}

std::filesystem::path OpenThemeDialog(Dialogs& dialogs, const std::filesystem::path& programDir)
{
    FileDialogRequest request;
    request.filter = Bytes(kThemeFilter);
    request.initialDir = paths::themeDialogStart(programDir);
    return dialogs.openFile(request).value_or(std::filesystem::path());
}

bool SaveThemeAs(EditorState& state, Dialogs& dialogs, const std::filesystem::path& programDir)
{
    if (!TextsMayBeSaved(state, dialogs))
        return false;
    FileDialogRequest request;
    request.filter = Bytes(kThemeFilter);
    request.initialDir = paths::themeDialogStart(programDir);
    std::optional<std::filesystem::path> chosen = dialogs.saveFile(request);
    if (!chosen || chosen->empty())
        return false;
    // A name typed without an extension would save a file the theme lists never show.
    if (!chosen->has_extension())
        *chosen += kThemeExtension;
    const std::filesystem::path& file = *chosen;
    // The theme keeps the archive its previous file found, wherever it is written now; a failed
    // write leaves the resource box and the changed flag as they were.
    const std::filesystem::path resource = state.fileName(TextBox::Resource);
    const bool changed = state.Changed();
    state.setFileName(TextBox::Resource, resourceNameForSaveAs(state.files().CurrentFile, file, resource));
    if (!WriteThemeFile(state, file, dialogs)) {
        state.setFileName(TextBox::Resource, resource);
        state.setChanged(changed);
        return false;
    }
    state.files().CurrentFile = file;
    return true;
}

FileCommands::FileCommands(
    EditorState& state, Dialogs& dialogs, std::filesystem::path programDir, std::filesystem::path tempDir)
    : m_state(state)
    , m_dialogs(dialogs)
    , m_programDir(std::move(programDir))
    , m_tempDir(std::move(tempDir))
{
}

bool FileCommands::mayDiscard()
{
    return !m_state.Changed() || ConfirmDiscard(m_state, m_dialogs, m_programDir);
}

void FileCommands::newTheme()
{
    BusyScope scope(m_busy);
    if (!scope.entered() || !mayDiscard())
        return;
    ApplyNewTheme(m_state);
}

void FileCommands::loadTheme()
{
    BusyScope scope(m_busy);
    if (!scope.entered() || !mayDiscard())
        return;
    m_state.setChanged(false);
    const std::filesystem::path path = OpenThemeDialog(m_dialogs, m_programDir);
    if (path.empty())
        return;
    // The loader sets CurrentFile, or clears it when the load stopped with a message, so a
    // Save cannot overwrite a file that was no theme.
    LoadThemeFile(m_state, path, m_dialogs, m_tempDir);
}

void FileCommands::loadThemeFrom(const std::filesystem::path& path)
{
    BusyScope scope(m_busy);
    if (!scope.entered() || !mayDiscard())
        return;
    m_state.setChanged(false);
    LoadThemeFile(m_state, path, m_dialogs, m_tempDir);
}

void FileCommands::saveTheme()
{
    BusyScope scope(m_busy);
    if (!scope.entered())
        return;
    const std::filesystem::path current = m_state.files().CurrentFile;
    if (current.empty())
        saveThroughDialog();
    else if (TextsMayBeSaved(m_state, m_dialogs) && WriteThemeFile(m_state, current, m_dialogs))
        m_state.setChanged(false);
}

void FileCommands::saveAs()
{
    BusyScope scope(m_busy);
    if (!scope.entered())
        return;
    saveThroughDialog();
}

void FileCommands::saveThroughDialog()
{
    // A theme written is saved; a cancel (or a failed write) leaves the flag as it was, so an
    // unedited theme does not start asking to be saved.
    if (SaveThemeAs(m_state, m_dialogs, m_programDir))
        m_state.setChanged(false);
}

bool FileCommands::mayEnd()
{
    BusyScope scope(m_busy);
    return scope.entered() && mayDiscard();
}

} // namespace kalvon::editor
