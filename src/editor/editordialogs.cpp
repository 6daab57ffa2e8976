/*
 * Implements the editor's Dialogs by handing each box to a QtDialogs helper that has no parent and
 * carries the program title. Only two methods do more: messageBox first turns lone carriage
 * returns into line feeds, and saveFile builds its own Qt file dialog.
 */
#include "editor/editordialogs.h"

#include "editor/programinfo.h"
#include "platform/qtext.h"
#include "platform/ui/qtdialogs.h"

#include <QFileDialog>

namespace kalvon::editor {

namespace {

// A message text may break its lines with a lone CR; it shows as a line break.
Bytes shownText(BytesView text)
{
    // Works on a copy, so the caller's text is untouched; "a\rb" becomes "a\nb", while in "a\r\nb"
    // the CR is followed by LF and stays as it is.
    Bytes shown(text);
    for (size_t i = 0; i < shown.size(); ++i) {
        // A CR that is the last byte has no follower, so it is turned into a line feed too.
        if (shown[i] == '\r' && (i + 1 == shown.size() || shown[i + 1] != '\n'))
            shown[i] = '\n';
    }
    return shown;
}

} // namespace

EditorDialogs::EditorDialogs()
    : m_standard(nullptr, toQString(kProgramTitle))
{
}

MessageAnswer EditorDialogs::messageBox(
    BytesView text, BytesView title, MessageIcon icon, MessageButtons buttons)
{
    // Only the message text is rewritten; the title goes through as given.
    return m_standard.messageBox(shownText(text), title, icon, buttons);
}

std::optional<Bytes> EditorDialogs::inputBox(BytesView prompt, BytesView title, BytesView defaultAnswer)
{
    return m_standard.inputBox(prompt, title, defaultAnswer);
}

std::optional<Bytes> EditorDialogs::openFile(const FileDialogRequest& request)
{
    return m_standard.openFile(request);
}

std::optional<Bytes> EditorDialogs::saveFile(const FileDialogRequest& request)
{
    // Qt's own dialog is used with DontConfirmOverwrite, so choosing an existing file returns it
    // with no question. No default suffix is set, so the name comes back as typed.
    QFileDialog dialog(m_standard.parentWindow(), toQString(request.title), toQString(request.initialDir),
        QtDialogs::qtNameFilter(request.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A cancelled dialog or an empty selection gives nullopt; otherwise the first selected path is
    // returned.
    if (m_standard.runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fromQString(dialog.selectedFiles().constFirst());
}

std::optional<uint32_t> EditorDialogs::chooseColor(uint32_t initial)
{
    return m_standard.chooseColor(initial);
}

std::optional<FontChoice> EditorDialogs::chooseFont(const FontChoice& initial)
{
    return m_standard.chooseFont(initial);
}

void EditorDialogs::abandonBoxes()
{
    m_standard.abandonBoxes();
}

} // namespace kalvon::editor
