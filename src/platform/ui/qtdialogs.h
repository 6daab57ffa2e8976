#pragma once
// The dialogs interface over Qt's standard dialogs. It knows the boxes it has open, so an end
// from outside can close them, and with them any box a standard dialog opened inside itself (a
// file dialog's "replace?" question). A box shows its texts as plain text, never read as markup.

#include "common/dialogs.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace kalvon {

class QtDialogs final : public Dialogs {
public:
    // Whether the save dialog asks before it replaces an existing file (the theme editor's does
    // not: its Save As always replaced without a question).
    enum class Overwrite { Ask, Replace };

    // `parent` owns the boxes; `aroundModal` is called with false before a box and true after
    // it, so a stay-on-top window can step out of the way (ClearTopmost/ApplyStayOnTop).
    QtDialogs(QWidget* parent, QString programName, std::function<void(bool)> aroundModal = {},
        Overwrite overwrite = Overwrite::Ask);
    // The window the boxes belong to, when it is made after them.
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    QWidget* parentWindow() const { return m_parent; }

    MessageAnswer messageBox(
        const TextWithNames& text, BytesView title, MessageIcon icon, MessageButtons buttons) override;
    void showWithoutWaiting(
        const TextWithNames& text, BytesView title, MessageIcon icon, std::function<void()> closed) override;
    // The box takes only keys pressed while it is open: a key held from before, and its
    // repeats, do not type into it.
    std::optional<Bytes> inputBox(BytesView prompt, BytesView title, BytesView defaultAnswer) override;
    std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) override;
    std::optional<uint32_t> chooseColor(uint32_t initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    void abandonBoxes() override;
    // Runs a box modally: what its exec returned, or nothing when the boxes were abandoned,
    // whether it was open then or asked after and never shown.
    std::optional<int> runModal(QDialog& box);

    // The Qt name filter for a "desc|pattern|" text; each pattern matches both cases.
    static QString qtNameFilter(BytesView filter);
    // A box's text as shown: lines break at CR LF, at a lone CR and at a lone LF.
    static QString boxText(const TextWithNames& text);

private:
    QString titleOrProgram(BytesView title) const;
    std::optional<std::filesystem::path> fileDialog(const FileDialogRequest& request, bool save);

    QPointer<QWidget> m_parent;
    QString m_programName;
    std::function<void(bool)> m_aroundModal;
    Overwrite m_overwrite;
    std::vector<QPointer<QDialog>> m_open;
    bool m_abandoned = false;
};

} // namespace kalvon
