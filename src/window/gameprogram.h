#pragma once
// The game program as a whole: every subsystem made once and wired to the others through its
// interface (settings, themes and their sheets, the skinned window and its small windows, the
// game, sounds, dialogs, scores and the ban list). main() makes one and starts it; the start-up
// benchmark and the smoke tests make one over a scratch program folder.

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>

namespace kalvon {

class ChatPageMenus;
class ChatRoomsView;
class Dialogs;
class GameCore;
class GameServer;
class InternetClient;
class RoomBrowsing;
class MainForm;
class MainWindow;
class OpponentBoardView;
class WindowChatView;
class WindowClientView;
class WindowControls;
struct Options;
struct Themes;

class GameProgram {
public:
    // `programDir` holds data/ and receives kalvon.ini, scores.ini and banlist.txt (or their
    // folder in the user's configuration, when it is not writable); `tempDir` is the private
    // temporary folder the theme archives unpack into. Every box goes to `dialogs` when given
    // (tests script them), else to Qt's; the internet client's error boxes never wait. The music
    // and sound effects play in `audioProgram`, by default the audio program of this executable
    // (paths::audioProgramFor).
    GameProgram(std::filesystem::path programDir, std::filesystem::path tempDir, Dialogs* dialogs = nullptr,
        std::filesystem::path audioProgram = {});
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // The main window's load handler: the program comes up.
    void start();
    // How the program ends after the unload handler (the application's exit by default).
    void setEndProcess(std::function<void()> end);

    MainWindow& window();
    MainForm& form();
    GameCore& core();
    Options& options();
    // The current and the preview theme as the theme files and the TNP import made them.
    const Themes& themes() const;
    // Internet play: the built-in server this program hosts and its own client.
    GameServer& server();
    InternetClient& client();
    // What the client shows: its chat and error boxes with the buffer the chat menu saves; its
    // lobby's labels and lists and the game music; the opponents' boards.
    WindowChatView& chatView();
    WindowClientView& clientView();
    OpponentBoardView& netBoards();
    // The controls the client's state decides.
    WindowControls& controls();
    // The chat page's pop-up menus.
    ChatPageMenus& chatMenus();
    RoomBrowsing& roomBrowsing();
    // The client's chat box and room password box.
    ChatRoomsView& roomsView();

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

} // namespace kalvon
