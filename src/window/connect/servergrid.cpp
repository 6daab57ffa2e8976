/*
 * Shows game servers in a five-column table with read-only cells and single-row selection, where
 * the address column (index 1) identifies each row. Clicks and double clicks read that column and
 * emit only when the row has an address, so the blank row left by clearServers does nothing.
 * addServer fills that blank row with the first server and appends later ones after it, stopping
 * at kMaxRows.
 */
#include "window/connect/servergrid.h"

#include "platform/qtext.h"

#include <QHeaderView>
#include <iterator>

namespace kalvon {

namespace {
constexpr int kAddressColumn = 1;
} // namespace

ServerGrid::ServerGrid(QWidget* parent, QRect rect)
    : QTableWidget(0, 5, parent)
{
    setObjectName(QStringLiteral("gridServers"));
    setGeometry(rect);
    // Starts hidden; ConnectPage lists the grid, so its ShowConnectControls shows it.
    hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) {
        const QString address = addressAt(row);
        if (!address.isEmpty())
            emit serverChosen(address);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QString address = addressAt(row);
        if (!address.isEmpty())
            emit serverOpened(address);
    });
}

void ServerGrid::setupHeader()
{
    // The columns' titles and their widths in pixels.
    const struct {
        const char* title;
        int width;
    } columns[] = { { "Server Name", 200 }, { "IP Address", 114 }, { "Clients", 39 }, { "Rooms", 39 },
        { "Ping", 39 } };
    setColumnCount(int(std::size(columns)));
    for (int c = 0; c < int(std::size(columns)); ++c) {
        setHorizontalHeaderItem(c, new QTableWidgetItem(QLatin1String(columns[c].title)));
        setColumnWidth(c, columns[c].width);
    }
    if (rowCount() > 0)
        setCurrentCell(0, kAddressColumn);
}

void ServerGrid::clearServers()
{
    clearContents();
    setRowCount(1);
}

bool ServerGrid::addServer(const ServerRow& server)
{
    // The empty row a refresh leaves is known by its address, which no server lacks (a server
    // may well have an empty name).
    int row = 0;
    // A row is appended when the table is empty or row 0 already has an address; otherwise row 0
    // is the blank refresh row and is filled in place. After clearServers, the first server lands
    // in row 0 and the second in row 1.
    if (rowCount() == 0 || !addressAt(0).isEmpty()) {
        if (rowCount() >= kMaxRows)
            return false;
        row = rowCount();
        setRowCount(row + 1);
    }
    // A server with 3 clients of a limit of 8 shows "3/8".
    const QString cells[] = { toQString(server.name), toQString(server.address),
        QStringLiteral("%1/%2").arg(server.clients).arg(server.clientLimit), QString::number(server.rooms),
        QString::number(server.ping) };
    for (int c = 0; c < int(std::size(cells)); ++c)
        setItem(row, c, new QTableWidgetItem(cells[c]));
    return true;
}

QString ServerGrid::addressAt(int row) const
{
    // The range check keeps item() from being asked about a missing row; cells emptied by
    // clearContents come back null and read as empty.
    const QTableWidgetItem* cell = row >= 0 && row < rowCount() ? item(row, kAddressColumn) : nullptr;
    return cell ? cell->text() : QString();
}

} // namespace kalvon
