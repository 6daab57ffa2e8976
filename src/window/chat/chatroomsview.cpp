/*
 * Shows what the client needs of rooms beside the room list. showChatBox puts the chat box back in
 * place of the room list, room-creation and vote panels. The room password box is a non-modal
 * QInputDialog held in m_passwordBox, so only the box still held passes its answer to the answered
 * callback.
 */
#include "window/chat/chatroomsview.h"

#include "platform/qtext.h"
#include "window/chat/chatpage.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kalvon {

ChatRoomsView::ChatRoomsView(ChatRoomsViewParts parts, QObject* parent)
    : QObject(parent)
    , m(std::move(parts))
{
}

ChatRoomsView::~ChatRoomsView()
{
    // The QPointer is null once a box has deleted itself on close, so only a box still open is
    // deleted here.
    delete m_passwordBox;
}

void ChatRoomsView::showChatBox()
{
    m.page.roomListPanel().hide();
    m.page.roomCreationPanel().hide();
    m.page.votePanel().hide();
    m.page.chatBox().show();
}

void ChatRoomsView::askRoomPassword(BytesView room)
{
    // An earlier box is let go before it closes, so its finished handler finds it is no longer
    // held and passes no answer.
    closeRoomPassword();
    auto* box = new QInputDialog(&m.window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Enter Room Password"));
    box->setLabelText(QStringLiteral("Enter password for room '") + toQString(room) + QStringLiteral("':"));
    box->setTextValue({});
    // A server's room name is shown as it is, never read as markup.
    for (QLabel* label : box->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // Only the box still held answers: an accepted box gives its text, and any other result gives
    // nullopt.
    connect(box, &QInputDialog::finished, this, [this, box](int result) {
        if (box != m_passwordBox)
            return;
        m_passwordBox = nullptr;
        m.answered(
            result == QDialog::Accepted ? std::optional<Bytes>(fromQString(box->textValue())) : std::nullopt);
    });
    m_passwordBox = box;
    box->open();
}

void ChatRoomsView::closeRoomPassword()
{
    QInputDialog* box = m_passwordBox;
    m_passwordBox = nullptr;
    if (box)
        box->close();
}

} // namespace kalvon
