/*
 * Builds the chat options panel's widgets by hand and keeps the swatch colours in m_swatches,
 * apart from the chat options, until OK copies them in. Clicks on the swatch labels arrive through
 * eventFilter, which opens the colour dialog for that index. paintSwatch both records a colour and
 * fills its label, so the stored colour and the shown one stay in step.
 */
#include "window/chat/chatoptionspanel.h"

#include "common/colortext.h"
#include "common/dialogs.h"
#include "engine/store/chatswatches.h"
#include "platform/qtext.h"
#include "platform/surface.h"
#include "window/widgets/windowfont.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace kalvon {

ChatOptionsPanel::ChatOptionsPanel(ChatOptions& options, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("picChatOptions"));
    resize(424, 392);
    setFont(windowFont());
    auto* frame = new QGroupBox(QStringLiteral("Chat Room Colors"), this);
    frame->setObjectName(QStringLiteral("fraChatColors"));
    frame->setGeometry(8, 4, 408, 216);
    // The swatch table drives both the labels and m_swatches; for example index 9 gives x = 224, y
    // = 26 + 23 * 1 = 49, and its swatch sits at x 358.
    for (int i = 0; i < int(kChatSwatches.size()); ++i) {
        // Two columns of eight, in panel coordinates.
        const int x = i < 8 ? 20 : 224;
        const int y = 26 + 23 * (i % 8);
        auto* caption = new QLabel(QString::fromLatin1(kChatSwatches[size_t(i)].caption), this);
        caption->setObjectName(QStringLiteral("lblChatColor(%1)").arg(i));
        caption->setGeometry(x, y, 130, 16);
        auto* swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("lblColor(%1)").arg(i));
        swatch->setGeometry(x + 134, y - 1, 44, 18);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        swatch->setCursor(Qt::PointingHandCursor);
        // The panel filters each swatch's events, so a left release on it reaches eventFilter
        // below.
        swatch->installEventFilter(this);
        m_lblColor[size_t(i)] = swatch;
    }
    auto* fontCaption = new QLabel(QStringLiteral("Chat Room Font:"), this);
    fontCaption->setGeometry(8, 232, 110, 16);
    m_cmbFonts = new QComboBox(this);
    m_cmbFonts->setObjectName(QStringLiteral("cmbFonts"));
    m_cmbFonts->setGeometry(120, 230, 220, 20);

    // All three buttons share the bottom row at y 362 and differ only in x, caption and the member
    // called on click.
    const auto button
        = [this](const char* name, const char* text, int x, void (ChatOptionsPanel::*handler)()) {
              auto* pushButton = new QPushButton(QString::fromLatin1(text), this);
              pushButton->setObjectName(QString::fromLatin1(name));
              pushButton->setGeometry(x, 362, 96, 24);
              connect(pushButton, &QPushButton::clicked, this, handler);
          };
    button("cmdChatOptionsOK", "OK", 8, &ChatOptionsPanel::applyAndClose);
    button("cmdChatOptionsDefault", "Defaults", 164, &ChatOptionsPanel::restoreDefaultChatOptions);
    button("cmdChatOptionsCancel", "Cancel", 320, &ChatOptionsPanel::closeWithoutApplying);
    paintSwatches();
}

void ChatOptionsPanel::paintSwatch(int index, int32_t color)
{
    m_swatches[size_t(index)] = color;
    QLabel* swatch = m_lblColor[size_t(index)];
    QPalette palette = swatch->palette();
    // The stored value goes through rgbFromColorRef before Qt sees it; autoFillBackground, set in
    // the constructor, makes the Window colour show.
    palette.setColor(QPalette::Window, QColor::fromRgb(rgbFromColorRef(uint32_t(color))));
    swatch->setPalette(palette);
}

void ChatOptionsPanel::paintSwatches()
{
    for (int i = 0; i < int(kChatSwatches.size()); ++i)
        paintSwatch(i, m_options.*kChatSwatches[size_t(i)].color);
}

void ChatOptionsPanel::openPanel(QStringList fonts)
{
    // The default face is the program's own name for the font it shows, which no system lists.
    const QString defaultFont = toQString(ChatOptions().font);
    const QString chatFont = toQString(m_options.font);
    // Both names are added when missing, so a non-empty chat font is always found below; an empty
    // chat font is not added, findText gives -1 and the list is left without a selection.
    for (const QString& name : { defaultFont, chatFont }) {
        if (!name.isEmpty() && !fonts.contains(name))
            fonts << name;
    }
    // Sorting comes after the additions, so the added names take their alphabetical place.
    fonts.sort(Qt::CaseInsensitive);
    m_cmbFonts->clear();
    m_cmbFonts->addItems(fonts);
    m_cmbFonts->setCurrentIndex(m_cmbFonts->findText(chatFont));
    show();
    raise();
}

void ChatOptionsPanel::applyAndClose()
{
    // An empty list gives an empty current text, and that becomes the font.
    m_options.font = fromQString(m_cmbFonts->currentText());
    for (size_t i = 0; i < kChatSwatches.size(); ++i)
        m_options.*kChatSwatches[i].color = m_swatches[i];
    // applied comes before the hide and closed after it, so listeners of applied see the new
    // options while the panel is still shown.
    emit applied();
    hide();
    emit closed();
}

void ChatOptionsPanel::restoreDefaultChatOptions()
{
    // Defaults only repaints the swatches and moves the font selection; the chat options keep
    // their values until OK.
    for (int i = 0; i < int(kChatSwatches.size()); ++i)
        paintSwatch(i, ParseColor(kChatSwatches[size_t(i)].defaultColor));
    // Every entry of that name is selected in turn: the last one stays; none leaves the list.
    const QString defaultFont = toQString(ChatOptions().font);
    for (int i = 0; i < m_cmbFonts->count(); ++i) {
        if (m_cmbFonts->itemText(i) == defaultFont)
            m_cmbFonts->setCurrentIndex(i);
    }
}

void ChatOptionsPanel::closeWithoutApplying()
{
    hide();
    emit closed();
}

void ChatOptionsPanel::chooseSwatchColour(int index)
{
    // A cancelled dialog gives no value and the swatch keeps its colour; at() throws for an index
    // outside 0..15.
    if (const std::optional<uint32_t> chosen = m_dialogs.chooseColor(uint32_t(m_swatches.at(size_t(index)))))
        paintSwatch(index, int32_t(*chosen));
}

bool ChatOptionsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only the left button's release opens the dialog; returning true keeps the label from
    // handling that release itself, and other events go to the base filter.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < int(m_lblColor.size()); ++i) {
            if (watched == m_lblColor[size_t(i)]) {
                chooseSwatchColour(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kalvon
