/*
 * Builds the play page's controls for the two local players and the internet opponents' boards,
 * then switches their visibility. For each player the constructor makes a side panel holding a
 * next-piece view and five statistics labels, then the field, LED column, specials view and
 * special-name label. It then adds the shared name, score, specials-log and talk-box controls and
 * the boards. The per-player arrays are indexed by player number, 1 or 2, except m_sidePanels,
 * which is indexed by player - 1. The mode procedures set only visibility and stacking;
 * attachPictures binds the views to their surfaces.
 */
#include "window/fields/fieldspage.h"

#include "net/chatbuffer.h"
#include "platform/qtext.h"
#include "platform/surface.h"
#include "render/windowpictures.h"
#include "render/windowskin.h"
#include "window/fields/fieldview.h"
#include "window/widgets/pictureview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

namespace kalvon {

namespace {

// The side panels (picNextPiece(0) and (4)) and the next-piece window inside each.
constexpr QPoint kSidePanelPos[3] = { {}, { 14, 34 }, { 527, 34 } };
// Relative to the side panel, because the next-piece view is the panel's child.
constexpr QRect kNextPieceInPanel{ 11, 21, 77, 77 };
// Gives the index in each player's side-panel name: player 1's panel is picNextPiece(0) and player
// 2's is picNextPiece(4).
constexpr int kSidePanelIndex[3] = { 0, 0, 4 };
// Per player: the field, its LED column, its special window and special-name label.
constexpr QPoint kFieldPos[3] = { {}, { 119, 34 }, { 329, 34 } };
constexpr QPoint kLedPos[3] = { {}, { 313, 34 }, { 323, 34 } };
constexpr QPoint kSpecialsPos[3] = { {}, { 135, 392 }, { 345, 392 } };
constexpr QPoint kSpecLabelPos[3] = { {}, { 119, 411 }, { 329, 411 } };
// The opponents' boards, each with its name label 16 pixels above it.
constexpr QPoint kBoardPos[6] = { {}, { 322, 52 }, { 427, 52 }, { 532, 52 }, { 322, 258 }, { 427, 258 } };

} // namespace

FieldsPage::FieldsPage(QWidget& area, const std::array<Surface, 2>& sidePanels, QObject* parent)
    : Page(area, parent)
{
    for (int p = 1; p <= 2; ++p) {
        const auto player = size_t(p);
        auto* panel = makePicture(controlName("picNextPiece", kSidePanelIndex[p]),
            QRect(kSidePanelPos[p], QSize(kSidePanelWidth, kSidePanelHeight)));
        panel->setSurface(&sidePanels[player - 1]);
        connect(panel, &PictureView::pressed, this, &FieldsPage::decorationPressed);
        m_sidePanels[player - 1] = panel;

        // Children of the panel, like the statistics labels below, so they move and hide with it.
        auto* next = makePicture(controlName("picNextPiece", p), kNextPieceInPanel, panel);
        connect(next, &PictureView::pressed, this, &FieldsPage::decorationPressed);
        m_picNextPiece[player] = next;
        const struct {
            QLabel** label;
            const char* name;
            const char* caption;
        } stats[] = {
            { &m_lblLevel[player], "lblLevel", "Level: 1" },
            { &m_lblActiveLevel[player], "lblActiveLevel", "Active Level: 1" },
            { &m_lblLines[player], "lblLines", "Lines: 0" },
            { &m_lblQuads[player], "lblQuads", "Quads: 0" },
            { &m_lblLPM[player], "lblLPM", "LPM: 0" },
        };
        // The five labels stack 13 pixels apart inside the panel: Level at y = 103, then 116, 129,
        // 142, and LPM at 155.
        int y = 103;
        for (const auto& stat : stats) {
            *stat.label = makeLabel(controlName(stat.name, p), QRect(6, y, 87, 13),
                QLatin1String(stat.caption), Qt::AlignLeft | Qt::AlignVCenter, panel);
            y += 13;
        }
        // The panel's own pictures and labels show with it.
        next->show();
        for (const auto& stat : stats)
            (*stat.label)->show();

        // The field is a FieldView rather than a plain picture. It starts hidden until a local
        // layout shows it, and pointer movement over it is reported through pointerOverField.
        auto* field = new FieldView(&area);
        field->setObjectName(controlName("picField", p));
        field->setGeometry(QRect(kFieldPos[p], QSize(192, 352)));
        field->hide();
        connect(field, &PictureView::mouseMoved, this, &FieldsPage::pointerOverField);
        m_picField[player] = field;

        m_picLeds[player] = makePicture(controlName("picLeds", p), QRect(kLedPos[p], QSize(4, 352)));
        connect(m_picLeds[player], &PictureView::pressed, this, &FieldsPage::decorationPressed);

        m_picSpecials[player]
            = makePicture(controlName("picSpecials", p), QRect(kSpecialsPos[p], QSize(160, 16)));
        // The specials view reacts to a click, while the other decorations react to a press.
        connect(m_picSpecials[player], &PictureView::clicked, this, &FieldsPage::decorationPressed);

        m_lblSpec[player] = makeLabel(controlName("lblSpec", p), QRect(kSpecLabelPos[p], QSize(192, 14)),
            QStringLiteral("(None)"), Qt::AlignCenter);
    }
    // Only player 1's field keeps the keyboard; the second hands it on.
    m_picField[2]->setFocusPolicy(Qt::NoFocus);
    // Focus reaching the second field is passed on as secondFieldFocused; this page does not
    // decide where the focus goes next.
    connect(m_picField[2], &FieldView::focusGained, this, &FieldsPage::secondFieldFocused);

    m_lblCliName = makeLabel(
        QStringLiteral("lblCliName"), QRect(18, 38, 91, 14), QStringLiteral("Player 1"), Qt::AlignCenter);
    m_lblPlayer2 = makeLabel(
        QStringLiteral("lblPlayer2"), QRect(531, 38, 91, 14), QStringLiteral("Player 2"), Qt::AlignCenter);
    m_lblScoreLabel
        = makeLabel(QStringLiteral("lblScoreLabel"), QRect(20, 202, 40, 13), QStringLiteral("Score:"));
    m_lblScore = makeLabel(QStringLiteral("lblScore"), QRect(60, 202, 47, 13), QStringLiteral("0"),
        Qt::AlignRight | Qt::AlignVCenter);

    m_rtSpecials = makeRichText(QStringLiteral("rtSpecials"), QRect(14, 242, 99, 246));
    m_rtSpecials->setFocusPolicy(Qt::NoFocus);
    m_rtSpecials->setFrameShape(QFrame::NoFrame);

    m_txtTalk = makeLineEdit(QStringLiteral("txtTalk"), QRect(119, 364, 192, 20));
    // The page filters the talk box's events itself, turning Enter and Escape into signals in
    // eventFilter.
    m_txtTalk->installEventFilter(this);

    // Boards run from 1 to kInternetFields; index 0 of kBoardPos and of the board arrays is
    // unused.
    for (int board = 1; board <= kInternetFields; ++board) {
        auto* view
            = makePicture(controlName("picInternetfield", board), QRect(kBoardPos[board], QSize(96, 176)));
        connect(view, &PictureView::pressed, this, &FieldsPage::decorationPressed);
        m_picInternetfield[size_t(board)] = view;
        // For example, board 1 at (322, 52) has its name label at (322, 36).
        m_lblInetName[size_t(board)] = makeLabel(controlName("lblInetName", board),
            QRect(kBoardPos[board] - QPoint(0, 16), QSize(96, 14)), QString(), Qt::AlignCenter);
    }
}

// --- the page's procedures ---

void FieldsPage::ShowLocalFields(GameMode mode)
{
    for (size_t p = 1; p <= 2; ++p) {
        m_picField[p]->show();
        m_lblSpec[p]->show();
        m_picSpecials[p]->show();
        m_picLeds[p]->show();
    }
    m_rtSpecials->show();
    m_txtTalk->hide();
    m_lblCliName->show();
    m_lblPlayer2->show();
    m_sidePanels[1]->show();
    m_sidePanels[0]->show();
    // The score and its caption show only in one-player mode.
    const bool onePlayer = mode == GameMode::OnePlayer;
    m_lblScore->setVisible(onePlayer);
    m_lblScoreLabel->setVisible(onePlayer);
}

void FieldsPage::ShowInternetFields()
{
    for (size_t board = 1; board <= kInternetFields; ++board) {
        m_picInternetfield[board]->show();
        m_lblInetName[board]->show();
    }
    // Internet play keeps player 1's field but hides player 2's controls and the score. Player 1's
    // side panel and the specials log keep whatever visibility they had before.
    for (QWidget* control : std::initializer_list<QWidget*>{ m_picField[2], m_lblPlayer2, m_lblSpec[2],
             m_picSpecials[2], m_picLeds[2], m_lblScore, m_lblScoreLabel })
        control->hide();
}

void FieldsPage::HideInternetFields()
{
    for (size_t board = 1; board <= kInternetFields; ++board) {
        m_picInternetfield[board]->hide();
        m_lblInetName[board]->hide();
    }
}

void FieldsPage::HideFieldControls()
{
    for (size_t p = 1; p <= 2; ++p) {
        m_picField[p]->hide();
        m_lblSpec[p]->hide();
        m_picSpecials[p]->hide();
        m_picLeds[p]->hide();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_rtSpecials, m_txtTalk, m_lblCliName, m_lblPlayer2, m_sidePanels[1], m_sidePanels[0] })
        control->hide();
    // Not in the page's list, but they lie over player 1's side panel.
    m_lblScore->hide();
    m_lblScoreLabel->hide();
    // The opponents' boards are hidden too, so after this call nothing on the page's list is left
    // showing.
    HideInternetFields();
}

void FieldsPage::showSidePanels(GameMode mode)
{
    m_sidePanels[0]->show();
    // Player 1's panel is raised, then player 2's, then the labels, so the labels end up above
    // both panels.
    m_sidePanels[0]->raise();
    // Player 2's panel is visible only in two-player mode, but it is raised in every mode.
    m_sidePanels[1]->setVisible(mode == GameMode::TwoPlayers);
    m_sidePanels[1]->raise();
    // The name and score labels lie over the panels.
    for (QLabel* label : { m_lblCliName, m_lblPlayer2, m_lblScoreLabel, m_lblScore })
        label->raise();
}

void FieldsPage::layOutForMode(GameMode mode, bool fieldsShown)
{
    // In internet mode the boards appear only when fieldsShown is true; with false the call only
    // relabels player 1 and hides player 2's panel.
    if (mode == GameMode::Internet) {
        m_lblCliName->setText(QStringLiteral("1. (Not Playing)"));
        if (fieldsShown) {
            m_sidePanels[0]->raise();
            ShowInternetFields();
        }
        m_sidePanels[1]->hide();
        return;
    }
    // The fields are shown only when fieldsShown is true, but the steps after this run either way.
    // For example, in one-player mode ShowLocalFields first shows both side panels, and the else
    // branch then hides player 2's.
    if (fieldsShown)
        ShowLocalFields(mode);
    if (mode == GameMode::TwoPlayers) {
        if (fieldsShown)
            m_sidePanels[1]->show();
        m_lblScore->hide();
        m_lblScoreLabel->hide();
        // Only player 1's active-level label is switched here; player 2's is left to
        // showActiveLevels.
        m_lblActiveLevel[1]->show();
    } else {
        m_lblActiveLevel[1]->hide();
        m_sidePanels[1]->hide();
    }
    HideInternetFields();
    m_lblCliName->setText(QStringLiteral("Player 1"));
}

void FieldsPage::showActiveLevels(bool shown)
{
    m_lblActiveLevel[1]->setVisible(shown);
    m_lblActiveLevel[2]->setVisible(shown);
}

// --- texts ---

void FieldsPage::setLabel(LabelId id, int p, BytesView text)
{
    // Any player number other than 1 or 2 is ignored.
    if (p != 1 && p != 2)
        return;
    const QString value = toQString(text);
    // The active level is shared: the same text goes to both players' labels, whatever p is.
    if (id == LabelId::ActiveLevel) {
        m_lblActiveLevel[1]->setText(value);
        m_lblActiveLevel[2]->setText(value);
        return;
    }
    QLabel& target = label(id, p);
    // The text is written only when it differs, so repeating an equal text causes no update of the
    // label.
    if (target.text() != value)
        target.setText(value);
}

void FieldsPage::setLinesPerMinute(LocalField p, BytesView text)
{
    // Only fields 1 and 2 have lines-per-minute labels; any other field is ignored.
    if (p != LocalField{ 1 } && p != LocalField{ 2 })
        return;
    const QString value = toQString(text);
    if (m_lblLPM[p.slot()]->text() != value)
        m_lblLPM[p.slot()]->setText(value);
}

void FieldsPage::showBanner(BytesView version)
{
    // The log is cleared, then each banner run is appended through one cursor, each with its own
    // colour and weight.
    m_rtSpecials->clear();
    QTextCursor cursor(m_rtSpecials->document());
    for (const ChatBufferRun& run : chatBanner(version)) {
        QTextCharFormat format;
        format.setForeground(QColor::fromRgb(rgbFromColorRef(static_cast<uint32_t>(run.colour))));
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        cursor.insertText(toQString(run.text), format);
    }
}

void FieldsPage::colorLabels(const ColorTable& colors)
{
    // Every local label, for both players and the shared ones, takes the same fields colour.
    const int32_t fields = colors[kColorFields];
    for (size_t p = 1; p <= 2; ++p) {
        for (QLabel* label :
            { m_lblSpec[p], m_lblLevel[p], m_lblActiveLevel[p], m_lblQuads[p], m_lblLines[p], m_lblLPM[p] })
            setLabelColor(label, fields);
    }
    for (QLabel* label : { m_lblScoreLabel, m_lblCliName, m_lblPlayer2, m_lblScore })
        setLabelColor(label, fields);
}

void FieldsPage::colorInternetNames(const ColorTable& colors)
{
    for (size_t board = 1; board <= kInternetFields; ++board)
        setLabelColor(m_lblInetName[board], colors[kColorInternet]);
}

// --- the talk box ---

void FieldsPage::openTalkBox(bool teamChat)
{
    // For team chat the box is prefilled with the team command; otherwise it keeps whatever text
    // it holds.
    if (teamChat)
        m_txtTalk->setText(QStringLiteral("/sayteam "));
    m_txtTalk->show();
    m_txtTalk->raise();
    // The cursor is placed after any prefilled text, so typing continues from it.
    m_txtTalk->setCursorPosition(int(m_txtTalk->text().size()));
    m_txtTalk->setFocus();
}

void FieldsPage::closeTalkBox()
{
    // Cleared before hiding, so the next opening starts empty unless team chat prefills it.
    m_txtTalk->clear();
    m_txtTalk->hide();
}

bool FieldsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object go straight to the base page's filter.
    if (watched != m_txtTalk)
        return Page::eventFilter(watched, event);
    // Enter sends the line and Escape abandons it, and both keys are consumed. The box is neither
    // cleared nor hidden here.
    if (isEnterPress(event)) {
        emit talkLineEntered(m_txtTalk->text());
        return true;
    }
    if (isEscapePress(event)) {
        emit talkLineEscaped();
        return true;
    }
    return Page::eventFilter(watched, event);
}

// --- pictures ---

void FieldsPage::attachPictures(WindowPictures& pictures)
{
    for (size_t p = 1; p <= 2; ++p) {
        // Binds each view to its drawing surface. Only players 1 and 2 and boards 1 to
        // kInternetFields are used.
        m_picField[p]->showBox(pictures.picField[p]);
        m_picLeds[p]->showBox(pictures.picLeds[p]);
        m_picNextPiece[p]->showBox(pictures.picNextPiece[p]);
        m_picSpecials[p]->showBox(pictures.picSpecials[p]);
    }
    for (size_t board = 1; board <= kInternetFields; ++board)
        m_picInternetfield[board]->showBox(pictures.picInternetfield[board]);
}

void FieldsPage::showSkin()
{
    // Only the side panels are asked to repaint; they draw the surfaces given at construction.
    for (PictureView* panel : m_sidePanels)
        panel->update();
}

FieldView& FieldsPage::field(int p)
{
    // at() throws std::out_of_range for an index past the array. Index 0 exists but is never
    // filled by the constructor.
    return *m_picField.at(size_t(p));
}

PictureView& FieldsPage::leds(int p)
{
    return *m_picLeds.at(size_t(p));
}

PictureView& FieldsPage::nextPiece(int p)
{
    return *m_picNextPiece.at(size_t(p));
}

PictureView& FieldsPage::specials(int p)
{
    return *m_picSpecials.at(size_t(p));
}

PictureView& FieldsPage::internetField(int board)
{
    return *m_picInternetfield.at(size_t(board));
}

PictureView& FieldsPage::sidePanel(int p)
{
    // Players 1 and 2 map to slots 0 and 1, so p = 0 wraps to a huge index and at() throws.
    return *m_sidePanels.at(size_t(p - 1));
}

QLabel& FieldsPage::label(LabelId id, int p)
{
    // Any p other than 2 is treated as player 1, unlike setLabel, which rejects such numbers
    // first.
    const size_t player = p == 2 ? 2 : 1;
    switch (id) {
    case LabelId::Lines: return *m_lblLines[player];
    case LabelId::Quads: return *m_lblQuads[player];
    case LabelId::Score: return *m_lblScore;
    case LabelId::Spec: return *m_lblSpec[player];
    case LabelId::Level: return *m_lblLevel[player];
    case LabelId::ActiveLevel: return *m_lblActiveLevel[player];
    }
    // Reached only for a value outside the enum's named cases, which gets the score label.
    return *m_lblScore;
}

QLabel& FieldsPage::linesPerMinute(int p)
{
    return *m_lblLPM.at(size_t(p));
}

QLabel& FieldsPage::nameLabel(int p)
{
    // Player 2 gets its own name label; any other number gets player 1's.
    return p == 2 ? *m_lblPlayer2 : *m_lblCliName;
}

QLabel& FieldsPage::internetName(int board)
{
    return *m_lblInetName.at(size_t(board));
}

QLabel& FieldsPage::scoreLabel()
{
    return *m_lblScoreLabel;
}

QPlainTextEdit& FieldsPage::specialsLog()
{
    return *m_rtSpecials;
}

QLineEdit& FieldsPage::talkBox()
{
    return *m_txtTalk;
}

} // namespace kalvon
