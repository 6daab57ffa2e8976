/*
 * Implements QtDialogs with Qt's message, input, file, colour and font dialogs. The modal boxes go
 * through runModal, which records each box in m_open and refuses to run any box once abandonBoxes
 * has been called. showWithoutWaiting keeps its box in m_open until the box finishes. ModalScope
 * brackets the modal boxes with aroundModal(false) and aroundModal(true), and FreshKeysOnly
 * filters the input box's keys. Byte texts and paths are converted with the qtext helpers, and
 * message texts are shown as plain text.
 */
#include "platform/ui/qtdialogs.h"

#include "platform/qtext.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <algorithm>

namespace kalvon {

namespace {

// Turns "*.kvx" into "*.[kK][vV][xX]" so the pattern matches a name in either case.
QString caseBlindPattern(const QString& pattern)
{
    QString out;
    for (QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        // Only characters whose lower and upper forms differ get a class; '*', '.', '?' and digits
        // pass through unchanged.
        if (lower != upper)
            out += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    // None, or a value outside the enum, gives no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // A value outside the enum falls back to a lone OK.
    return QMessageBox::Ok;
}

// While it lives, a box takes only keys pressed while it is open: the auto-repeats of a key
// held from before (a game key still down when the box came up) neither type nor answer.
class FreshKeysOnly final : public QObject {
public:
    explicit FreshKeysOnly(QWidget& box)
        : m_box(box)
    {
        // The filter is installed on the whole application, because key events go to whichever
        // child has focus. It holds the box by reference and is removed in the destructor, so it
        // lives inside the box's scope, as in inputBox.
        qApp->installEventFilter(this);
    }
    ~FreshKeysOnly() override { qApp->removeEventFilter(this); }
    FreshKeysOnly(const FreshKeysOnly&) = delete;
    FreshKeysOnly& operator=(const FreshKeysOnly&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        auto* widget = qobject_cast<QWidget*>(watched);
        // Passes on everything except key events aimed at the box or at a widget inside it.
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !widget
            || (widget != &m_box && !m_box.isAncestorOf(widget)))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // A fresh press records its key and passes. A repeat passes only if its key was pressed
        // afresh while the filter lived. E.g. an arrow held when the box opened: its repeats find
        // no entry and are eaten until the key is released and pressed again.
        if (type == QEvent::KeyPress) {
            if (!key->isAutoRepeat())
                m_pressed.insert(key->key());
            return !m_pressed.contains(key->key());
        }
        // Only a real release forgets the key, and releases are never eaten.
        if (!key->isAutoRepeat())
            m_pressed.remove(key->key());
        return false;
    }

private:
    QWidget& m_box;
    QSet<int> m_pressed;
};

MessageAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    // Any other value, Cancel included, maps to Cancel.
    default: return MessageAnswer::Cancel;
    }
}

QColor qtColor(uint32_t colorRef)
{
    // The same byte order as rgbFromColorRef: red in the low byte.
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// Steps a stay-on-top window out of the way for the life of one modal box.
class ModalScope {
public:
    // Holds a reference to the callback, so the QtDialogs member must outlive the scope. The
    // destructor restores the window on every way out of the function, early returns included.
    explicit ModalScope(const std::function<void(bool)>& aroundModal)
        : m_aroundModal(aroundModal)
    {
        if (m_aroundModal)
            m_aroundModal(false);
    }
    ~ModalScope()
    {
        if (m_aroundModal)
            m_aroundModal(true);
    }

private:
    const std::function<void(bool)>& m_aroundModal;
};

} // namespace

QtDialogs::QtDialogs(
    QWidget* parent, QString programName, std::function<void(bool)> aroundModal, Overwrite overwrite)
    : m_parent(parent)
    , m_programName(std::move(programName))
    , m_aroundModal(std::move(aroundModal))
    , m_overwrite(overwrite)
{
}

std::optional<int> QtDialogs::runModal(QDialog& box)
{
    // A box asked for after abandonBoxes is never shown.
    if (m_abandoned)
        return std::nullopt;
    // QPointer entries turn null when a box is deleted, so m_open holds no dangling pointer.
    m_open.emplace_back(&box);
    const int result = box.exec();
    // Removes this box, plus any entries whose boxes were deleted during the run.
    std::erase_if(m_open, [&box](const QPointer<QDialog>& open) { return !open || open == &box; });
    // Checked again because abandonBoxes may have run during exec; the box's result is then
    // discarded.
    if (m_abandoned)
        return std::nullopt;
    return result;
}

void QtDialogs::abandonBoxes()
{
    m_abandoned = true;
    // Each box's own loop ends once the events that brought this request are done. Besides the
    // boxes asked for here, every modal dialog on screen closes: a standard dialog may have
    // opened one inside itself (the file dialog asks before it replaces a file), and the box
    // that opened it cannot end before the one it waits on.
    std::vector<QPointer<QDialog>> open = m_open;
    // Adds each modal top-level dialog that is not already listed.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isModal() && std::find(open.begin(), open.end(), dialog) == open.end())
            open.emplace_back(dialog);
    }
    // Works on a copy because reject() emits finished at once, and the handler in
    // showWithoutWaiting erases from m_open; the QPointer check skips boxes deleted meanwhile.
    for (const QPointer<QDialog>& box : open) {
        if (box && box->isVisible())
            box->reject();
    }
}

QString QtDialogs::titleOrProgram(BytesView title) const
{
    // An empty title shows the program's name.
    return title.empty() ? m_programName : toQString(title);
}

QString QtDialogs::qtNameFilter(BytesView filter)
{
    QStringList entries;
    // Each entry becomes "description (patterns)", its patterns made case-blind and joined by
    // spaces; entries are joined by ";;", the separator Qt's name filters use.
    for (const FileFilter& entry : parseFileFilter(filter)) {
        QStringList patterns;
        for (const Bytes& pattern : entry.patterns)
            patterns << caseBlindPattern(toQString(pattern));
        entries << toQString(entry.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtDialogs::boxText(const TextWithNames& text)
{
    QString shown = shownText(text);
    // CR LF is replaced first, so the lone-CR pass that follows cannot turn one break into two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

MessageAnswer QtDialogs::messageBox(
    const TextWithNames& text, BytesView title, MessageIcon icon, MessageButtons buttons)
{
    ModalScope scope(m_aroundModal);
    QMessageBox box(qtIcon(icon), titleOrProgram(title), boxText(text), qtButtons(buttons), m_parent);
    // A name or path in the text is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    const std::optional<int> button = runModal(box);
    // An abandoned box answers Cancel.
    return button ? answerOf(*button) : MessageAnswer::Cancel;
}

void QtDialogs::showWithoutWaiting(
    const TextWithNames& text, BytesView title, MessageIcon icon, std::function<void()> closed)
{
    // After abandonBoxes nothing is shown, but closed still runs, so the caller's follow-up
    // happens.
    if (m_abandoned) {
        if (closed)
            closed();
        return;
    }
    auto* box
        = new QMessageBox(qtIcon(icon), titleOrProgram(title), boxText(text), QMessageBox::Ok, m_parent);
    box->setTextFormat(Qt::PlainText);
    // The box deletes itself when it closes, and its QPointer in m_open then turns null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_open.emplace_back(box);
    // The box is the connection's context, so the connection ends with the box. The lambda
    // captures this, so QtDialogs must outlive an open box.
    QObject::connect(box, &QDialog::finished, box, [this, box, closed = std::move(closed)] {
        std::erase_if(m_open, [box](const QPointer<QDialog>& open) { return !open || open == box; });
        if (closed)
            closed();
    });
    // open() shows the box window-modal and returns at once, unlike exec().
    box->open();
}

std::optional<Bytes> QtDialogs::inputBox(BytesView prompt, BytesView title, BytesView defaultAnswer)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(titleOrProgram(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(boxText(TextWithNames::words(prompt)));
    // The label is set to plain text so that a prompt with markup-like characters shows literally.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(toQString(defaultAnswer));
    // Installed before the box runs and removed when inputBox returns, on every path.
    const FreshKeysOnly freshKeys(dialog);
    ModalScope scope(m_aroundModal);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Characters the code page lacks become "?".
    return fromQString(dialog.textValue());
}

std::optional<std::filesystem::path> QtDialogs::fileDialog(const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(
        m_parent, toQString(request.title), pathToQString(request.initialDir), qtNameFilter(request.filter));
    // Qt's own dialog honours the case-blind patterns on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // A save accepts a name that does not exist yet; an open needs an existing file.
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // With Replace, overwriting an existing file asks nothing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, m_overwrite == Overwrite::Replace);
    if (!request.fileName.empty())
        dialog.selectFile(pathToQString(request.fileName));
    ModalScope scope(m_aroundModal);
    // An accepted dialog with no selection also counts as cancelled; only the first selected file
    // is used.
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return pathFromQString(dialog.selectedFiles().constFirst());
}

std::optional<std::filesystem::path> QtDialogs::openFile(const FileDialogRequest& request)
{
    return fileDialog(request, false);
}

std::optional<std::filesystem::path> QtDialogs::saveFile(const FileDialogRequest& request)
{
    return fileDialog(request, true);
}

std::optional<uint32_t> QtDialogs::chooseColor(uint32_t initial)
{
    QColorDialog dialog(m_parent);
    dialog.setCurrentColor(qtColor(initial));
    ModalScope scope(m_aroundModal);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return std::nullopt;
    // Packed back with red in the low byte: e.g. red 0x12, green 0x34 and blue 0x56 give
    // 0x00563412.
    return static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8)
        | (static_cast<uint32_t>(chosen.blue()) << 16);
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& initial)
{
    QFont font(toQString(initial.name));
    // A size of 0 or less falls back to 8 points.
    font.setPointSizeF(initial.size > 0 ? initial.size : 8.0);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeout);
    QFontDialog dialog(m_parent);
    dialog.setCurrentFont(font);
    ModalScope scope(m_aroundModal);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    // The family goes through fromQString, so characters the code page lacks become "?".
    return FontChoice{ fromQString(chosen.family()), chosen.pointSizeF(), chosen.bold(), chosen.italic(),
        chosen.underline(), chosen.strikeOut() };
}

} // namespace kalvon
