#include "window/dialogs/helpwindow.h"

#include "common/regularfile.h"
#include "platform/qtext.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kalvon {

namespace {

// A help page or its style sheet is a few kilobytes.
constexpr uintmax_t kMaxHelpFileBytes = 1024 * 1024;

// The help's pages are read by the program itself from its help folder, by the folder's own bytes
// (its name may be in any script, or no UTF-8), and only as regular files of a bounded size.
// The pages link to each other by their names in the same folder; nothing else is read.
class HelpBrowser final : public QTextBrowser {
public:
    HelpBrowser(std::filesystem::path folder, QWidget* parent)
        : QTextBrowser(parent)
        , m_folder(std::move(folder))
    {
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (!name.isRelative() && !name.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        const QString file = name.fileName();
        if (file.isEmpty() || file.startsWith(QLatin1Char('.')))
            return {};
        const std::optional<std::string> bytes
            = readRegularFile(m_folder / pathFromQString(file), kMaxHelpFileBytes);
        if (!bytes)
            return {};
        return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
    }

private:
    std::filesystem::path m_folder;
};

} // namespace

HelpWindow::HelpWindow(std::filesystem::path helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_helpFolder(std::move(helpFolder))
{
    setWindowTitle(QStringLiteral("Kalvon Help"));
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new HelpBrowser(m_helpFolder, this);
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser);
    // Where no window manager draws a title bar, Escape is the way to close it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::ShowHelp()
{
    const std::filesystem::path index = m_helpFolder / "index.html";
    std::error_code error;
    if (std::filesystem::is_regular_file(index, error)) {
        m_browser->setSource(QUrl(QStringLiteral("index.html")));
    } else {
        m_browser->setPlainText(QStringLiteral("The help could not be found: ") + pathToQString(index));
    }
    show();
    raise();
    activateWindow();
}

} // namespace kalvon
