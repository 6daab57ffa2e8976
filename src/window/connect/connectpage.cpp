/*
 * Lays out the connect page's controls on the shared area and registers each one as listed, so
 * ShowConnectControls and HideConnectControls show and hide them together. Edits to the name and
 * address boxes are written straight into the bound NetworkSettings; before bindOptions runs they
 * are stored nowhere. Enter in either box is caught by the event filter and turned into a Connect
 * click. As the browser's view, the page passes grid work to ServerGrid and keeps the address
 * box's list itself.
 */
#include "window/connect/connectpage.h"

#include "engine/store/options.h"
#include "platform/qtext.h"
#include "window/connect/servergrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvon {

ConnectPage::ConnectPage(QWidget& area, QObject* parent)
    : Page(area, parent)
{
    m_lblClient[1]
        = makeLabel(controlName("lblClient", 1), QRect(28, 66, 104, 16), QStringLiteral("Player Name:"));
    m_txtName = makeLineEdit(QStringLiteral("txtName"), QRect(136, 64, 220, 20));
    m_lblClient[0]
        = makeLabel(controlName("lblClient", 0), QRect(28, 94, 104, 16), QStringLiteral("Server Address:"));
    m_txtIP = makeComboBox(QStringLiteral("txtIP"), QRect(136, 92, 220, 20), true);
    m_cmdConnect
        = makeButton(QStringLiteral("cmdConnect"), QRect(368, 64, 110, 48), QStringLiteral("Connect"));
    connect(m_cmdConnect, &QPushButton::clicked, this, &ConnectPage::connectClicked);
    // Enter in either box is the button's click.
    m_txtName->installEventFilter(this);
    // lineEdit() is used without a null check here, so this combo has to be editable.
    m_txtIP->lineEdit()->installEventFilter(this);
    connect(m_txtName, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Null until bindOptions; the setText there also fires this handler, which writes the same
        // value back.
        if (m_network)
            m_network->name = fromQString(text);
    });
    connect(m_txtIP, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_network)
            m_network->lastIp = fromQString(text);
    });
    m_gridServers = new ServerGrid(&area, QRect(28, 182, 450, 262));
    m_cmdServerList = makeButton(
        QStringLiteral("cmdServerList"), QRect(28, 452, 150, 24), QStringLiteral("Get Server List"));
    m_lblCredits = makeLabel(
        QStringLiteral("lblCredits"), QRect(506, 64, 110, 414), QString(), Qt::AlignLeft | Qt::AlignTop);
    m_lblCredits->setWordWrap(true);

    listed(m_lblClient[0]);
    listed(m_lblClient[1]);
    listed(m_lblCredits);
    listed(m_txtIP);
    listed(m_txtName);
    listed(m_cmdConnect);
    listed(m_cmdServerList);
    listed(m_gridServers);
}

void ConnectPage::ShowConnectControls()
{
    setListedVisible(true);
    SetupServerGrid();
}

void ConnectPage::HideConnectControls()
{
    setListedVisible(false);
}

void ConnectPage::SetupServerGrid()
{
    m_gridServers->setupHeader();
}

void ConnectPage::showConnectable()
{
    m_cmdConnect->setText(QStringLiteral("Connect"));
    m_txtName->setEnabled(true);
    m_txtIP->setEnabled(true);
}

void ConnectPage::bindOptions(NetworkSettings& network)
{
    m_network = &network;
    m_txtName->setText(toQString(network.name));
    m_txtIP->setEditText(toQString(network.lastIp));
}

bool ConnectPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // click() emits clicked, so connectClicked fires just as for a mouse press; returning
            // true keeps the key from reaching the box.
            m_cmdConnect->click();
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

void ConnectPage::showCredits()
{
    const char* sections[][2] = { { "Programming", "The Kalvon Project" }, { "GUI", "The Kalvon Project" },
        { "Other Graphics", "The Kalvon Project" }, { "Image Libary", "Qt" },
        { "Special Thanks", "Everyone who plays" } };
    QStringList lines;
    for (const auto& section : sections) {
        // A blank line goes between sections but not before the first, so five sections give 5*3+4
        // = 19 lines.
        if (!lines.isEmpty())
            lines << QString();
        lines << QLatin1String(section[0]) << QStringLiteral("--------------------")
              << QLatin1String(section[1]);
    }
    m_lblCredits->setText(lines.join(QLatin1Char('\n')));
}

void ConnectPage::colorLabels(const ColorTable& colors)
{
    for (QLabel* label : { m_lblClient[0], m_lblClient[1], m_lblCredits })
        setLabelColor(label, colors[kColorConnect]);
}

// --- the server browser's view ---

void ConnectPage::clearServers()
{
    m_gridServers->clearServers();
    // With the one empty row clearServers leaves, setupHeader makes row 0's address cell current.
    m_gridServers->setupHeader();
    // The typed address stays, as the list's only entry.
    QComboBox& box = *m_txtIP;
    // Clearing the combo also empties its edit text, so the text is saved first; an empty text
    // leaves the list empty rather than holding one blank entry.
    const QString typed = box.currentText();
    box.clear();
    if (!typed.isEmpty())
        box.addItem(typed);
    box.setEditText(typed);
}

void ConnectPage::setRefreshEnabled(bool enabled)
{
    m_cmdServerList->setEnabled(enabled);
}

void ConnectPage::addAddress(BytesView address)
{
    m_txtIP->addItem(toQString(address));
}

void ConnectPage::selectFirstAddress()
{
    QComboBox& box = *m_txtIP;
    if (box.count() > 0)
        box.setCurrentIndex(0);
}

void ConnectPage::addServerRow(const ServerRow& row)
{
    m_gridServers->addServer(row);
}

} // namespace kalvon
