/*
 * Forwards the connect page's connectClicked to the internet client. At the moment of the click it
 * reads the name and address from the connect page and the team from the chat page's box,
 * converting each to bytes.
 */
#include "window/connect/connectbutton.h"

#include "net/internetclient.h"
#include "platform/qtext.h"
#include "window/connect/connectpage.h"

#include <QComboBox>
#include <QLineEdit>

namespace kalvon {

ConnectButton::ConnectButton(ConnectButtonParts parts, QObject* parent)
    : QObject(parent)
    , m(std::move(parts))
{
    connect(&m.page, &ConnectPage::connectClicked, this, &ConnectButton::connectToServer);
}

void ConnectButton::connectToServer()
{
    m.client.connectButtonClicked(fromQString(m.page.nameBox().text()), fromQString(m.teamBox.text()),
        fromQString(m.page.addressBox().currentText()));
}

} // namespace kalvon
