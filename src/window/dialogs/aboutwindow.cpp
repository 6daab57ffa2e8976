/*
 * Builds the non-modal About dialog with fixed geometry: a clickable picture, the about text, a
 * link label and an OK button. The picture and the link both pass their web address to the
 * openLink callback given at construction, so the dialog opens nothing itself, and with no
 * callback their clicks do nothing. The picture's click is caught by this dialog's event filter,
 * since a QLabel emits no click signal.
 */
#include "window/dialogs/aboutwindow.h"

#include "platform/picturefile.h"
#include "platform/qtext.h"
#include "window/widgets/windowfont.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace kalvon {

Bytes aboutText(BytesView version)
{
    // Lines are separated by CR rather than newline; the constructor turns each CR into a newline
    // before the text reaches a label.
    return "Kalvon v" + Bytes(version)
        + "\rWritten by the Kalvon Project\r(kalvon@example.org)\r\rBuild Date: " + kVersionDate
        + "\rArtwork: the Kalvon Project";
}

AboutWindow::AboutWindow(BytesView version, const std::filesystem::path& imagesFolder,
    std::function<void(const QString&)> openLink, QWidget* parent)
    : QDialog(parent)
    , m_openLink(std::move(openLink))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Kalvon"));
    setModal(false);
    setFixedSize(360, 136);
    setFont(windowFont());

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picAbout"));
    picture->setGeometry(12, 12, 96, 96);
    picture->setPixmap(QPixmap::fromImage(loadProgramImage(imagesFolder / "about.png")));
    picture->setCursor(Qt::PointingHandCursor);
    picture->setToolTip(QString::fromLatin1(kGamePage));
    // This dialog's eventFilter catches the label's left-button release and opens the game page
    // through openLink.
    picture->installEventFilter(this);
    m_picAbout = picture;

    QString text = toQString(aboutText(version));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* about = new QLabel(text, this);
    about->setObjectName(QStringLiteral("lblAbout"));
    about->setTextFormat(Qt::PlainText);
    about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about->setGeometry(120, 12, 228, 84);

    const QString home = QString::fromLatin1(kMakerHomePage);
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">kalvon.example.org</a>").arg(home), this);
    link->setObjectName(QStringLiteral("Label1"));
    link->setGeometry(120, 100, 136, 16);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [this](const QString& address) {
        // An empty openLink is allowed: the link is still shown, but activating it does nothing.
        if (m_openLink)
            m_openLink(address);
    });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(260, 104, 88, 24);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picAbout && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (m_openLink)
            m_openLink(QString::fromLatin1(kGamePage));
        // Consumed, so the label does not handle the click as well; all other events and objects
        // go on to QDialog's filter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kalvon
