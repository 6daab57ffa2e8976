#pragma once
// Hosting from the server page: the page's rules, port and client limit reach the built-in
// server (through HostOptions, kept in step with the options model), its start button starts
// and stops the server, and what the server reports shows on the page (the game controls follow
// the server themselves: window/windowcontrols.h). A click on a rule box sends the game
// settings to the connected clients at once; cmdChangeRatio opens the block occurrence dialog.
// The kick and ban buttons act on the user box's user through the player administration, and
// the ban list on the page is the server's: entries typed in or removed there count at the
// next login.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace kalvon {

class BanList;
class BlockRatioDialog;
class Dialogs;
class GameServer;
class PlayerAdministration;
class ServerPage;
struct HostOptions;
struct Options;
struct ThemeImages;
struct Themes;

struct ServerHostingParts {
    ServerPage& page;
    // The block occurrence dialog's parent, and whether its frames are on (the View menu's).
    QWidget& dialogParent;
    std::function<bool()> blockRatioFramesEnabled;
    GameServer& server;
    HostOptions& hostOptions;
    Options& options;
    const Themes& themes;
    const ThemeImages& images;
    Dialogs& dialogs;
    BanList& bans;
    PlayerAdministration& administration;
};

class ServerHosting final : public QObject {
    Q_OBJECT
public:
    explicit ServerHosting(ServerHostingParts parts, QObject* parent = nullptr);

    // The server page shows the options model and the ban list (after the settings and the
    // list were read) and edits them.
    void bindOptions();
    // The page's ban list shows the entries again (after a ban from a menu).
    void showBans();
    // The server button: "Start Server" starts the server, "Stop Server" stops it.
    void startOrStopServer();
    // The "Block Occurancy" button: the block occurrence dialog, made when it is not open.
    void openBlockRatioDialog();
    // The View menu's block occurrence frames turned on or off: the open dialog follows.
    void blockRatioFramesChanged(bool enabled);

private:
    // HostOptions takes the options model's port, client limit and rules.
    void updateHostOptions();
    void serverRunningChanged(bool running);

    ServerHostingParts m;
    QPointer<BlockRatioDialog> m_blockRatio;
};

} // namespace kalvon
