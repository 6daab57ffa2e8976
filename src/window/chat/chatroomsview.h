#pragma once
// What the internet client shows of rooms beside the room list: the chat box back in the place
// of the room panels, and the room password box. The box never blocks: it is opened and
// answered later, and the client keeps it to one at a time.

#include "common/bytes.h"
#include "net/clientview.h"

#include <QInputDialog>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace kalvon {

class ChatPage;

struct ChatRoomsViewParts {
    ChatPage& page;
    // The password box's parent.
    QWidget& window;
    // The box's answer; nothing for a cancelled box (Rooms::answerRoomPassword).
    std::function<void(const std::optional<Bytes>&)> answered;
};

class ChatRoomsView final : public QObject, public RoomsView {
    Q_OBJECT
public:
    explicit ChatRoomsView(ChatRoomsViewParts parts, QObject* parent = nullptr);
    ~ChatRoomsView() override;

    // The room password box while it is open.
    QInputDialog* passwordBox() const { return m_passwordBox; }

    void showChatBox() override;
    void askRoomPassword(BytesView room) override;
    void closeRoomPassword() override;

private:
    ChatRoomsViewParts m;
    QPointer<QInputDialog> m_passwordBox;
};

} // namespace kalvon
