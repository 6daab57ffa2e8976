#pragma once
// What the internet client shows and asks of the main window, one small view per role: chat
// and error boxes, the lobby's labels and lists, the room list and the rest of the rooms of
// outside servers, the pages, the caption and music, the opponent boards' drawing and doors
// (engine/netboardsview.h) and its state, from which the window derives its controls (net/clientstate.h). The
// window implements them over its widgets; tests plug in a recording fake. Plain C++, so the client's rules
// run without widgets. What the engine's ports already offer (the game timer, pausing, resuming and stopping
// the game music, the trails, the height indicator) the client asks of them, and whether this program hosts
// of the built-in server.

#include "common/bytes.h"
#include "engine/indices.h"
#include "engine/netboardsview.h"
#include "net/clientstate.h"
#include "net/windowcaption.h"

#include <functional>
#include <vector>

namespace kalvon {

// The chat colours, by their [Chat Options] keys.
enum class ChatColour {
    Normal,
    Player,
    Server,
    Client,
    Other,
    Action,
    Team,
    Vote,
    Stat,
    SendMsg,
    RecvMsg,
    SpecialGood,
    SpecialBad,
    SpecialTarget,
    SpecialUser
};

// The main window's pages, as CurrentScreen numbers them.
inline constexpr int kFieldScreen = 1;
inline constexpr int kChatScreen = 6;

// The chat boxes keep at most this many lines; older lines go first.
inline constexpr int kChatLineLimit = 20000;

// The spot label of the big field, which shows no board.
inline constexpr Board kBigFieldLabel{ 0 };

// What the room browser shows of one room: sixteen lines of rules and seven piece percentages
// (each line ending in CR LF), and sixteen special percentages. The empty record with
// kNoRoomSelected as its first text is the state without a room.
struct RoomInfoText {
    Bytes rules;
    Bytes pieces;
    std::vector<Bytes> specials;
    bool operator==(const RoomInfoText&) const = default;
};
inline constexpr const char* kNoRoomSelected = "=== No Room Selected ===";

// Chat and boxes.
class ChatView {
public:
    virtual ~ChatView() = default;
    // Appends plain text (Windows-1252, CR LF as line breaks) to both chat boxes in the chat
    // font, bold or not, in the colour of `colour`, and scrolls them to the end.
    virtual void AddChatText(BytesView text, bool bold, ChatColour colour) = 0;
    virtual void scrollChatToEnd() = 0;
    // A critical box titled "Error". It must not block: it is raised while network messages
    // are being handled. `closed` (when given) runs once the box is gone, at once for a box
    // that was answered before this returned.
    virtual void showError(BytesView text, std::function<void()> closed) = 0;
};

// The lobby's spot labels and lists.
class LobbyView {
public:
    virtual ~LobbyView() = default;
    // The name above a field: kBigFieldLabel for the big field, else the opponent board 1..5.
    virtual void setSpotLabel(Board board, BytesView text) = 0;
    virtual void setPlayerList(const std::vector<Bytes>& lines) = 0;
    virtual void setSpectatorList(const std::vector<Bytes>& names) = 0;
};

// The room list of an outside server, as the room browser shows it.
class RoomListView {
public:
    virtual ~RoomListView() = default;
    // The room list emptied, a room appended, and a row selected as a click selects it (its
    // name goes into the join box).
    virtual void clearRoomList() = 0;
    virtual void addRoom(BytesView name) = 0;
    virtual void selectRoom(int row) = 0;
    // The caption of the room list's frame ("Rooms - 3").
    virtual void setRoomsCaption(BytesView caption) = 0;
    virtual void showRoomInfo(const RoomInfoText& info) = 0;
};

// The rest of the rooms of outside servers: the chat box back and the room password box.
class RoomsView {
public:
    virtual ~RoomsView() = default;
    // The room browser, room-creation and vote panels hidden, the chat box shown.
    virtual void showChatBox() = 0;
    // The room password box for `room`. It must not block; its answer (or its cancelling)
    // goes to Rooms::answerRoomPassword. closeRoomPassword takes an open box away
    // without an answer.
    virtual void askRoomPassword(BytesView room) = 0;
    virtual void closeRoomPassword() = 0;
};

// The main window's pages as network games start and end.
class ClientPages {
public:
    virtual ~ClientPages() = default;
    // The page shown, as CurrentScreen numbers them (kFieldScreen, kChatScreen, ...).
    virtual int shownScreen() const = 0;
    virtual void ShowChatScreen() = 0;
    virtual void ShowFieldScreen() = 0;
};

// The game music and the window's game labels as network games start and end.
class NetGameView {
public:
    virtual ~NetGameView() = default;
    // The game music from the file named on the options page, and stopping whatever plays.
    virtual void PlayGameMusic() = 0;
    virtual void StopMusic() = 0;
    // Player 1's active-level label shown or hidden (its text goes through the engine's labels).
    virtual void showActiveLevel(bool visible) = 0;
};

// Where the client shows everything, one view per role.
struct ClientViews {
    ChatView& chat;
    LobbyView& lobby;
    RoomListView& roomList;
    RoomsView& rooms;
    ClientPages& pages;
    WindowCaption& caption;
    NetGameView& game;
    NetBoardsView& boards;
    ClientStateView& state;
};

} // namespace kalvon
