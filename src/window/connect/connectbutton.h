#pragma once
// The connect page's Connect button (and Enter in the name and address boxes): the internet
// client connects with the name and address typed there and the team typed on the chat page.

#include <QObject>

class QLineEdit;

namespace kalvon {

class ConnectPage;
class InternetClient;

struct ConnectButtonParts {
    ConnectPage& page;
    // The chat page's team box: the team the player joins with.
    const QLineEdit& teamBox;
    InternetClient& client;
};

class ConnectButton final : public QObject {
    Q_OBJECT
public:
    explicit ConnectButton(ConnectButtonParts parts, QObject* parent = nullptr);

    // The client connects with the name, team and address typed (or disconnects while online);
    // the toolbar's face follows the client's state through WindowControls.
    void connectToServer();

private:
    ConnectButtonParts m;
};

} // namespace kalvon
