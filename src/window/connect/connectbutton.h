#pragma once
// The connect page's Connect button (and Enter in the name and address boxes): the internet
// client connects with the name and address typed there and the team typed on the chat page.

#include <QObject>
#include <functional>

class QLineEdit;

namespace kalvon {

class ConnectPage;
class InternetClient;
struct NetworkSettings;

struct ConnectButtonParts {
    ConnectPage& page;
    // The chat page's team box: the team the player joins with.
    const QLineEdit& teamBox;
    InternetClient& client;
    NetworkSettings& network;
    // The toolbar's buttons repainted: the connect button's picture follows the connection.
    std::function<void()> paintToolbarButtons;
};

class ConnectButton final : public QObject {
    Q_OBJECT
public:
    explicit ConnectButton(ConnectButtonParts parts, QObject* parent = nullptr);

    // The page shows and edits the options model's name and address (after the settings were read).
    void bindOptions();
    // The client connects with the name, team and address typed.
    void connectToServer();

private:
    ConnectButtonParts m;
};

} // namespace kalvon
