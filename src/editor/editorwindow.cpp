/*
 * Builds the editing window's menus and tab pages from pageTable(), and keeps the shown tab, the
 * checked Theme Data entry and the window's fixed size in step with EditorState. The state is the
 * source. A tab change or a menu choice is written into it, and showModelPage reads back the page
 * to show at construction, after a menu choice and whenever the state reports TabStrip::Main. The
 * state listener is added in the constructor and removed in the destructor.
 */
#include "editor/editorwindow.h"

#include "editor/backgroundpage.h"
#include "editor/blockspage.h"
#include "editor/generalpage.h"
#include "editor/interfacepage.h"
#include "editor/miscpage.h"
#include "editor/model/controls.h"
#include "editor/model/editorstate.h"
#include "editor/model/filecommands.h"
#include "editor/pagecontext.h"
#include "editor/programinfo.h"
#include "editor/soundspage.h"
#include "platform/picturefile.h"
#include "platform/qtext.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabWidget>

namespace kalvon::editor {

namespace {

// The model gives the tab strip's height in twips; dividing by 15 turns it into pixels, so 4800
// twips give 320 pixels.
constexpr int kTwipsPerPixel = 15;
constexpr int kClientWidth = 720;
constexpr int kMargin = 8;

} // namespace

EditorWindow::EditorWindow(PageContext& context, FileCommands& commands)
    : m_state(context.state)
    , m_listener(context.state.addListener([this](Control control) {
        if (control == TabStrip::Main)
            showModelPage();
    }))
{
    setWindowTitle(toQString(kProgramTitle));
    buildMenus(commands);
    buildPages(context);
    showModelPage();
}

EditorWindow::~EditorWindow()
{
    m_state.removeListener(m_listener);
}

void EditorWindow::buildMenus(FileCommands& commands)
{
    // Each action gets its object name from controlName, so action() can find it again through
    // findChild.
    const auto entry = [](QMenu* menu, MenuEntry name, const QString& caption, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(toQString(controlName(name)));
        action->setShortcut(key);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(
        entry(file, MenuEntry::NewTheme, QStringLiteral("Theme &New"), QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, [&commands] { commands.newTheme(); });
    connect(
        entry(file, MenuEntry::LoadTheme, QStringLiteral("Theme &Load"), QKeySequence(Qt::CTRL | Qt::Key_L)),
        &QAction::triggered, this, [&commands] { commands.loadTheme(); });
    connect(
        entry(file, MenuEntry::SaveTheme, QStringLiteral("Theme &Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
        &QAction::triggered, this, [&commands] { commands.saveTheme(); });
    // Inside a text box Ctrl+A selects its text: the box takes the key before the menu does.
    connect(
        entry(file, MenuEntry::SaveAs, QStringLiteral("Theme Save &As"), QKeySequence(Qt::CTRL | Qt::Key_A)),
        &QAction::triggered, this, [&commands] { commands.saveAs(); });
    file->addSeparator();
    connect(entry(file, MenuEntry::Exit, QStringLiteral("E&xit")), &QAction::triggered, this,
        &EditorWindow::exitChosen);

    QMenu* data = menuBar()->addMenu(QStringLiteral("&Theme Data"));
    // There is one checkable action per page, stored at slot tab - 1 because tab numbers start at
    // 1 (tab 1 goes to slot 0).
    for (const PageInfo& page : pageTable()) {
        QAction* action = data->addAction(toQString(page.menuCaption));
        action->setObjectName(toQString(controlName(page.menuEntry)));
        action->setCheckable(true);
        // Qt toggles a checkable action by itself when it is clicked; showModelPage then sets
        // every check mark again from menuChecked, so the menu shows what the model holds.
        connect(action, &QAction::triggered, this, [this, tab = page.tab] {
            m_state.chooseMenuPage(tab);
            showModelPage();
        });
        m_pageActions[static_cast<size_t>(page.tab - 1)] = action;
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(entry(help, MenuEntry::About, QStringLiteral("About")), &QAction::triggered, this,
        &EditorWindow::aboutChosen);
}

void EditorWindow::buildPages(PageContext& context)
{
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    m_tabs = new QTabWidget(m_client);
    m_tabs->setObjectName(toQString(controlName(TabStrip::Main)));
    m_tabs->move(kMargin, kMargin);
    // The array order must match tab - 1 indexing, because the loop below picks each page by that
    // index.
    const std::array<QWidget*, 6> pages = {
        new GeneralPage(context, m_tabs),
        new InterfacePage(context, m_tabs),
        new BackgroundPage(context, m_tabs),
        new BlocksPage(context, m_tabs),
        new MiscPage(context, m_tabs),
        new SoundsPage(context, m_tabs),
    };
    for (const PageInfo& page : pageTable()) {
        const auto index = static_cast<size_t>(page.tab - 1);
        const QIcon icon(QPixmap::fromImage(
            loadProgramImage(context.imagesDir / ("editor_tab" + std::to_string(index) + ".png"))));
        pages[index]->setObjectName(toQString(controlName(page.page)));
        m_tabs->addTab(pages[index], icon, toQString(page.caption));
        m_tabs->setTabToolTip(static_cast<int>(index), toQString(page.toolTip));
    }
    // Qt's tab index starts at 0 and the model's at 1, hence the + 1.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { m_state.selectTab(index + 1); });
}

void EditorWindow::showModelPage()
{
    const int page = m_state.shownPage();
    // A shown page below 1 leaves the tabs, the menu and the size as they are.
    if (page < 1)
        return;
    {
        // Blocks currentChanged while the tab is set from the model; without it the change would
        // call selectTab and write back into the state.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(page - 1);
    }
    for (const PageInfo& info : pageTable())
        m_pageActions[static_cast<size_t>(info.tab - 1)]->setChecked(m_state.menuChecked(info.menuEntry));
    // With 4800 twips the tab strip becomes 704x320, the client area 720x336, and the window is
    // fixed at its size hint, which includes the menu bar.
    const int tabHeight = m_state.tabStripHeightTwips() / kTwipsPerPixel;
    m_tabs->setFixedSize(kClientWidth - 2 * kMargin, tabHeight);
    m_client->setFixedSize(kClientWidth, tabHeight + 2 * kMargin);
    setFixedSize(sizeHint());
}

QAction* EditorWindow::action(MenuEntry entry) const
{
    // Looks the action up by the object name it was given in buildMenus; the result is null when
    // no action has that name.
    return findChild<QAction*>(toQString(controlName(entry)));
}

void EditorWindow::setCloseGuard(std::function<bool()> mayClose)
{
    m_mayClose = std::move(mayClose);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // With no guard the close is accepted; a guard that returns false keeps the window open.
    if (m_mayClose && !m_mayClose())
        event->ignore();
    else
        event->accept();
}

} // namespace kalvon::editor
