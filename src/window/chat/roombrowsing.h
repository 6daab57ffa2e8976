#pragma once
// The rooms of outside servers on the chat page: the room browser, the room-creation panel and
// the rule-vote panel in the chat box's place, their buttons driving the internet client, and
// the chat menu's "Room Browser" and "Start Vote". What the client shows of rooms is the room
// browser's (the list and information) and ChatRoomsView's (the chat box, the password box).

#include "common/bytes.h"

#include <QObject>

namespace kalvon {

class ChatPage;
class ChatPageMenus;
class ChatView;
class NetGame;
class Rooms;
class RoomBrowserPanel;
class RoomCreationPanel;
class RuleVotePanel;
class Votes;

struct RoomBrowsingParts {
    ChatPage& page;
    // The room browser in its place on the page, made before the client that fills its list.
    RoomBrowserPanel& browser;
    // The client's rooms and votes, which the panels' buttons drive.
    Rooms& rooms;
    Votes& votes;
    ChatPageMenus& menus;
    // The client's error boxes, which never block.
    ChatView& view;
    // The network game, whose rules the vote panel shows.
    const NetGame& game;
};

class RoomBrowsing final : public QObject {
    Q_OBJECT
public:
    explicit RoomBrowsing(RoomBrowsingParts parts, QObject* parent = nullptr);

    RoomBrowserPanel& browser() { return m.browser; }
    RoomCreationPanel& creation() { return *m_creation; }
    RuleVotePanel& vote() { return *m_vote; }

    // cmdRoomBrowser, "/rooms" and (`fromMenu`) the chat menu's "Room Browser": the browser in
    // the chat box's place, its boxes emptied, the room list asked for. The menu leaves the
    // room-creation and vote panels as they are.
    void openRoomBrowser(bool fromMenu = false);
    // The browser's close button: the chat box back.
    void closeRoomBrowser();
    // A double click on the list: the selected room joined (an error box without one).
    void joinSelectedRoom();
    // The join button: the room named in the join box.
    void joinTypedRoom();
    // The quick create: the room of the name and password boxes.
    void createRoom();
    // "More Options": the room-creation panel over the browser.
    void openRoomCreation();
    // The room-creation panel's "Create Room", and its close button.
    void createRoomWithOptions();
    void closeRoomCreation();
    // The chat menu's "Start Vote": the vote panel in the chat box's place, the first rule shown.
    void openVotePanel();
    // The vote panel's start (the vote asked for, the chat box back) and its cancel.
    void startRuleVote(int rule, const Bytes& value);
    void closeVotePanel();

private:
    void setRoomBrowserAvailable(bool available);

    RoomBrowsingParts m;
    RoomCreationPanel* m_creation = nullptr;
    RuleVotePanel* m_vote = nullptr;
};

} // namespace kalvon
