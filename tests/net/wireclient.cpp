#include "wireclient.h"

#include "net/wire/toclient.h"

#include <QTest>

namespace kalvon::testing {

WireClient::WireClient(quint16 port, BytesView fromAddress)
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { onReadyRead(); });
    QObject::connect(&m_socket, &QAbstractSocket::disconnected, [this] { m_closed = true; });
    const QHostAddress from(
        QString::fromLatin1(fromAddress.data(), static_cast<qsizetype>(fromAddress.size())));
    m_socket.bind(from);
    // The loopback of the address's own family.
    m_socket.connectToHost(from.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::LocalHostIPv6
                                                                            : QHostAddress::LocalHost,
        port);
    (void)QTest::qWaitFor(
        [this] { return isConnected() || m_socket.state() == QAbstractSocket::UnconnectedState; },
        kEventWaitMs);
}

bool WireClient::waitClosed()
{
    return QTest::qWaitFor([this] { return m_closed; }, kEventWaitMs);
}

void WireClient::send(BytesView bytes)
{
    m_socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    m_socket.flush();
}

void WireClient::onReadyRead()
{
    const QByteArray data = m_socket.readAll();
    for (Bytes& line : m_splitter.feed(BytesView(data.constData(), static_cast<std::size_t>(data.size()))))
        m_lines.push_back(std::move(line));
}

std::optional<Bytes> WireClient::nextLine()
{
    if (m_lines.empty() && !QTest::qWaitFor([this] { return !m_lines.empty(); }, kEventWaitMs))
        return std::nullopt;
    Bytes line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

bool welcomed(WireClient& client, int waitMs)
{
    namespace toClient = wire::toClient;
    for (;;) {
        if (!QTest::qWaitFor([&] { return client.pending() > 0 || client.closedByServer(); }, waitMs)
            || client.pending() == 0)
            return false;
        const auto message = toClient::decode(client.nextLine().value_or(""));
        if (!message || !std::holds_alternative<toClient::PlayerInfo>(*message))
            return message && std::holds_alternative<toClient::Welcome>(*message);
    }
}

} // namespace kalvon::testing
