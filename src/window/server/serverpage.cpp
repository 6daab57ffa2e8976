/*
 * Builds the server page's controls at fixed positions from two tables, the rule check boxes and
 * the ranged rule fields, plus the start-height, server, user and ban controls, and registers them
 * all in the page's list so they show and hide together. Until bindOptions hands over the [Game
 * Options] and [Network] structs, edits only change the widgets. After that, every change handler
 * corrects its text where needed, writes it into the struct and emits settingsEdited. Rule boxes
 * store 0, 1 or 2 from their check state, with 2 shown as the greyed state. The user box and the
 * ban list change only through addUser, removeUser, showBans and showServerRunning.
 */
#include "window/server/serverpage.h"

#include "engine/store/options.h"
#include "engine/store/rulefields.h"
#include "platform/qtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <initializer_list>

namespace kalvon {

namespace {

// The rule boxes in the page's order, each with its caption and its value in [Game Options].
struct RuleBox {
    const char* control;
    const char* caption;
    // Member pointer into GameOptionSettings; the box's state is read from it and written to it.
    CheckValue GameOptionSettings::*setting;
};
// The order fixes the layout: box i sits at y = 66 + 22 * i and takes caption label i, so the last
// box (index 3) lands at y 132.
constexpr std::array<RuleBox, 4> kRuleBoxes{ {
    { "chkSpecials", "Use Specials", &GameOptionSettings::specials },
    { "chkSpecialLine", "Specials Given = Lines Made", &GameOptionSettings::lineSpecial },
    { "chkClassic", "Classic Mode: Lines Go To Others", &GameOptionSettings::classic },
    { "chkSameLevel", "Players Have The Same Level", &GameOptionSettings::sameLevel },
} };

// The rule fields from top to bottom, with their captions.
constexpr std::array<std::array<const char*, 2>, 7> kRuleRows{ {
    { "txtDelay", "Piece Delay (Milliseconds):" },
    { "txtLevel", "Starting Level:" },
    { "txtLineLevel", "Lines To Make To Raise Level:" },
    { "txtLevelsMade", "Levels Raised:" },
    { "txtLineSpec", "Lines To Make To Make Special:" },
    { "txtSpecialsMade", "Specials Made:" },
    { "txtMaxSpecial", "Max. Number Of Specials:" },
} };

// Maps the check states to the stored values: checked gives 1, greyed gives 2 and unchecked gives
// 0. showRuleBox maps them back.
CheckValue checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    case Qt::Unchecked: break;
    }
    // Unchecked, and any state outside the switch, stores 0.
    return 0;
}

} // namespace

ServerPage::ServerPage(QWidget& area, QObject* parent)
    : Page(area, parent)
{
    // The caption labels share one name with an index: 0 to 3 for the rule boxes, 4 to 10 for the
    // rule fields, and 11 to 14 for the height, port, client and address captions. Together they
    // fill all 15 slots of m_lblServerMenu.
    const auto menuLabel = [](int i) { return controlName("lblServerMenu", i); };
    // Game rules.
    for (int i = 0; i < int(kRuleBoxes.size()); ++i) {
        const RuleBox& rule = kRuleBoxes[size_t(i)];
        const CheckRow row = makeCheckRow(QLatin1String(rule.control), QPoint(28, 66 + 22 * i), menuLabel(i),
            260, QLatin1String(rule.caption));
        m_lblServerMenu[size_t(i)] = row.label;
        QCheckBox* box = row.box;
        m_ruleBoxes[size_t(i)] = box;
        // Fires on every state change, including setCheckState from showRuleBox and from the
        // default button, so the model follows the box however it changed.
        connect(box, &QCheckBox::stateChanged, this, [this, i] { ruleBoxChanged(i); });
        // Only user clicks reach this handler. In Qt the click changes the state (and runs the
        // stateChanged handler) before clicked is emitted, so the model already holds the new
        // value when ruleBoxClicked goes out.
        connect(box, &QCheckBox::clicked, this, [this, box] {
            // A click leaves the greyed state behind for good.
            if (box->checkState() != Qt::PartiallyChecked)
                box->setTristate(false);
            emit ruleBoxClicked();
        });
    }
    // The rule fields, each beside its caption.
    std::array<QLineEdit*, kRuleRows.size()> ruleRowBoxes{};
    for (int row = 0; row < int(kRuleRows.size()); ++row) {
        const auto& [name, caption] = kRuleRows[size_t(row)];
        // Row r's caption sits at y = 160 + 24 * r and its box two pixels higher, so the last row
        // (6) is at 304 and 302.
        m_lblServerMenu[size_t(4 + row)]
            = makeLabel(menuLabel(4 + row), QRect(28, 160 + 24 * row, 220, 16), QLatin1String(caption));
        QLineEdit* box = makeLineEdit(QLatin1String(name), QRect(256, 158 + 24 * row, 48, 20));
        ruleRowBoxes[size_t(row)] = box;
        // A row becomes ranged field i only when its object name matches kRuleFields[i].control. A
        // row without a match gets no handler, and its text is never stored.
        for (int i = 0; i < int(kRuleFields.size()); ++i) {
            if (QLatin1String(kRuleFields[size_t(i)].control) == QLatin1String(name)) {
                m_ruleFields[size_t(i)] = box;
                // The captured index is the position in kRuleFields, not the row, so
                // m_ruleFields[i] and kRuleFields[i] always describe the same field.
                connect(box, &QLineEdit::textChanged, this, [this, i] { ruleFieldChanged(i); });
            }
        }
    }
    m_cmdChangeRatio = makeButton(
        QStringLiteral("cmdChangeRatio"), QRect(16, 344, 146, 24), QStringLiteral("Block Occurancy"));
    connect(m_cmdChangeRatio, &QPushButton::clicked, this, &ServerPage::changeRatioClicked);
    m_cmdDefaultServOptions = makeButton(
        QStringLiteral("cmdDefaultServOptions"), QRect(170, 344, 146, 24), QStringLiteral("Default Options"));
    connect(m_cmdDefaultServOptions, &QPushButton::clicked, this, &ServerPage::restoreDefaultServerOptions);

    // Start heights of the six players, three to a row.
    m_lblServerMenu[11]
        = makeLabel(menuLabel(11), QRect(28, 404, 276, 16), QStringLiteral("Starting Block Stack Height:"));
    // Slot i goes to column i % 3 and row i / 3, so slot 4 (Player 5) sits at (124, 454).
    for (int i = 0; i < 6; ++i) {
        const QPoint at(28 + 96 * (i % 3), 428 + 26 * (i / 3));
        m_lblHeight[size_t(i)] = makeLabel(
            controlName("lblHeight", i), QRect(at, QSize(52, 16)), QStringLiteral("Player %1:").arg(i + 1));
        // The height boxes are named from 1, unlike their labels, and the handler receives the
        // 1-based slot that heightField expects.
        m_txtPlayerHeight[size_t(i)]
            = makeLineEdit(controlName("txtPlayerHeight", i + 1), QRect(at + QPoint(54, -2), QSize(32, 20)));
        connect(m_txtPlayerHeight[size_t(i)], &QLineEdit::textChanged, this,
            [this, i] { heightFieldChanged(i + 1); });
    }

    // The server itself.
    m_lblServerMenu[12] = makeLabel(menuLabel(12), QRect(336, 66, 90, 16), QStringLiteral("Server Port:"));
    m_txtPort = makeLineEdit(QStringLiteral("txtPort"), QRect(432, 64, 64, 20));
    m_lblServerMenu[13] = makeLabel(menuLabel(13), QRect(336, 92, 90, 16), QStringLiteral("Max Clients:"));
    m_txtMax = makeLineEdit(QStringLiteral("txtMax"), QRect(432, 90, 64, 20));
    // The port and the client limit are stored as raw text without correction. The lambda chooses
    // the struct member by the box that fired.
    for (QLineEdit* box : { m_txtPort, m_txtMax }) {
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            // Before bindOptions there is no model to write into.
            if (!m_network)
                return;
            (box == m_txtPort ? m_network->port : m_network->maxClients) = fromQString(text);
            emit settingsEdited();
        });
    }
    m_lblServerMenu[14] = makeLabel(menuLabel(14), QRect(336, 118, 90, 16), QStringLiteral("Server IP:"));
    m_txtServIP = makeLineEdit(QStringLiteral("txtServIP"), QRect(432, 116, 180, 20));
    // Only showServerRunning fills this box.
    m_txtServIP->setReadOnly(true);
    m_cmdStartServer = makeButton(
        QStringLiteral("cmdStartServer"), QRect(336, 146, 276, 28), QStringLiteral("Start Server"));
    connect(m_cmdStartServer, &QPushButton::clicked, this, &ServerPage::startServerClicked);

    // Players and the ban list; the user box and its buttons work while the server runs.
    m_lblUserName
        = makeLabel(QStringLiteral("lblUserName"), QRect(336, 224, 40, 16), QStringLiteral("User:"));
    m_cmbUsers = makeComboBox(QStringLiteral("cmbUsers"), QRect(380, 222, 232, 20), false);
    m_cmdKickUser
        = makeButton(QStringLiteral("cmdKickUser"), QRect(336, 252, 134, 24), QStringLiteral("Kick User"));
    m_cmdBanUser
        = makeButton(QStringLiteral("cmdBanUser"), QRect(478, 252, 134, 24), QStringLiteral("Ban User"));
    connect(m_cmdKickUser, &QPushButton::clicked, this,
        [this] { emit kickUserClicked(m_cmbUsers->currentText()); });
    connect(m_cmdBanUser, &QPushButton::clicked, this,
        [this] { emit banUserClicked(m_cmbUsers->currentText()); });
    m_lstBans = makeList(QStringLiteral("lstBans"), QRect(336, 334, 276, 120));
    // Emits the row of the double-clicked item. The list keeps the entries' order from showBans,
    // so the row also indexes the ban list.
    connect(m_lstBans, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem* item) { emit banRemoved(m_lstBans->row(item)); });
    m_txtBan = makeLineEdit(QStringLiteral("txtBan"), QRect(336, 458, 276, 20));
    // Enter in the ban box is caught by eventFilter below.
    m_txtBan->installEventFilter(this);
    // Puts the controls into the stopped state before the server reports anything.
    showServerRunning(false, QString());

    // The page's list.
    for (QLabel* label : m_lblServerMenu)
        listed(label);
    for (int i = 0; i < 6; ++i) {
        listed(m_lblHeight[size_t(i)]);
        listed(m_txtPlayerHeight[size_t(i)]);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{ m_lblUserName, m_cmbUsers, m_cmdChangeRatio,
             m_cmdDefaultServOptions, m_cmdStartServer, m_txtServIP, m_txtMax, m_txtPort })
        listed(control);
    for (QCheckBox* box : m_ruleBoxes)
        listed(box);
    for (QLineEdit* box : ruleRowBoxes)
        listed(box);
    for (QWidget* control :
        std::initializer_list<QWidget*>{ m_lstBans, m_txtBan, m_cmdBanUser, m_cmdKickUser })
        listed(control);
}

void ServerPage::ShowServerControls()
{
    setListedVisible(true);
}

void ServerPage::HideServerControls()
{
    setListedVisible(false);
}

void ServerPage::colorLabels(const ColorTable& colors)
{
    for (QLabel* label : m_lblServerMenu)
        setLabelColor(label, colors[kColorServer]);
    for (QLabel* label : m_lblHeight)
        setLabelColor(label, colors[kColorServer]);
}

void ServerPage::bindOptions(GameOptionSettings& rules, NetworkSettings& network)
{
    // The pointers are set before any text, so the handlers fired by setText store into the model,
    // correcting out-of-range stored texts as they go.
    m_rules = &rules;
    m_network = &network;
    // Each box shows the stored text; the change handlers correct it and store it back.
    for (size_t i = 0; i < kRuleFields.size(); ++i)
        m_ruleFields[i]->setText(toQString(rules.*kRuleFields[i].setting));
    for (int slot = 1; slot <= 6; ++slot)
        heightField(slot).setText(toQString(rules.startHeight[size_t(slot - 1)]));
    // setCheckState in showRuleBox also fires the stateChanged handler, which writes the same
    // value back.
    for (int i = 0; i < int(m_ruleBoxes.size()); ++i)
        showRuleBox(i);
    m_txtPort->setText(toQString(network.port));
    m_txtMax->setText(toQString(network.maxClients));
}

void ServerPage::showRuleBox(int index)
{
    QCheckBox* box = m_ruleBoxes[size_t(index)];
    // Runs only after bindOptions has set m_rules. Value 2 turns on the tristate mode that the
    // greyed state needs; any value other than 1 or 2 shows as unchecked.
    const CheckValue value = m_rules->*kRuleBoxes[size_t(index)].setting;
    box->setTristate(value == 2);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool ServerPage::correct(QLineEdit* box, BytesView corrected)
{
    const QString text = toQString(corrected);
    // Equal texts return false so the caller stores the text. Otherwise setText emits textChanged,
    // and the nested handler call stores the corrected text.
    if (box->text() == text)
        return false;
    box->setText(text);
    box->setCursorPosition(int(text.size()));
    return true;
}

void ServerPage::ruleFieldChanged(int index)
{
    QLineEdit* box = m_ruleFields[size_t(index)];
    const RuleField& field = kRuleFields[size_t(index)];
    // A corrected text comes back through this handler and is stored there.
    if (correct(box, correctedRangedText(fromQString(box->text()), field.upper)) || !m_rules)
        return;
    // Reached only when the text needed no correction and the page is bound.
    m_rules->*field.setting = fromQString(box->text());
    emit settingsEdited();
}

void ServerPage::heightFieldChanged(int slot)
{
    QLineEdit& box = heightField(slot);
    // Same correct-then-store pattern as ruleFieldChanged, with slots 1 to 6 mapped to startHeight
    // indexes 0 to 5.
    if (correct(&box, correctedStartHeightText(fromQString(box.text()))) || !m_rules)
        return;
    m_rules->startHeight[size_t(slot - 1)] = fromQString(box.text());
    emit settingsEdited();
}

void ServerPage::ruleBoxChanged(int index)
{
    if (!m_rules)
        return;
    // The value comes from the box's current state, so a greyed box stores 2.
    m_rules->*kRuleBoxes[size_t(index)].setting = checkValue(m_ruleBoxes[size_t(index)]);
    emit settingsEdited();
}

void ServerPage::restoreDefaultServerOptions()
{
    for (int i = 0; i < int(m_ruleBoxes.size()); ++i) {
        QCheckBox* box = m_ruleBoxes[size_t(i)];
        // Boxes that are already checked are skipped, so ruleBoxClicked goes out once for each box
        // that actually changes.
        if (box->checkState() == Qt::Checked)
            continue;
        // Tristate is dropped first, so the box cannot return to the greyed state.
        box->setTristate(false);
        box->setCheckState(Qt::Checked);
        emit ruleBoxClicked();
    }
    // These setText calls run the port and client handlers, which store the texts when the page is
    // bound.
    m_txtPort->setText(QStringLiteral("90"));
    m_txtMax->setText(QStringLiteral("6"));
    const std::pair<const char*, const char*> texts[]
        = { { "txtDelay", "0" }, { "txtLevel", "0" }, { "txtLineLevel", "1" }, { "txtLevelsMade", "1" },
              { "txtLineSpec", "1" }, { "txtSpecialsMade", "1" }, { "txtMaxSpecial", "16" } };
    // Each text reaches ruleFieldChanged through its control's name, so it is corrected and stored
    // like typed input.
    for (const auto& [name, text] : texts)
        control<QLineEdit>(QLatin1String(name))->setText(QLatin1String(text));
    for (QLineEdit* box : m_txtPlayerHeight)
        box->setText(QStringLiteral("0"));
}

void ServerPage::showServerRunning(bool running, const QString& address)
{
    m_cmdStartServer->setText(running ? QStringLiteral("Stop Server") : QStringLiteral("Start Server"));
    m_cmdKickUser->setEnabled(running);
    m_cmdBanUser->setEnabled(running);
    // The port and the client limit cannot be edited while the server runs.
    m_txtPort->setEnabled(!running);
    m_txtMax->setEnabled(!running);
    m_txtServIP->setText(running ? address : QString());
    // The user box is emptied on every start and stop, so no names remain from an earlier run.
    m_cmbUsers->clear();
    m_cmbUsers->setEnabled(running);
}

void ServerPage::addUser(BytesView name)
{
    // The first name added would become the chosen one; the choice stays the host's.
    const int chosen = m_cmbUsers->currentIndex();
    m_cmbUsers->addItem(toQString(name));
    // An index of -1 (nobody chosen) stays -1 after the add.
    m_cmbUsers->setCurrentIndex(chosen);
}

void ServerPage::removeUser(BytesView name)
{
    // Qt::MatchFixedString compares the whole text without regard to case.
    const int index = m_cmbUsers->findText(toQString(name), Qt::MatchFixedString);
    if (index < 0)
        return;
    // A user who left is no longer chosen, and nobody else is chosen in the place.
    const int chosen = m_cmbUsers->currentIndex();
    m_cmbUsers->removeItem(index);
    // Example: with index 3 chosen and index 1 removed, the choice moves to 2. Removing the chosen
    // index itself gives -1, and a choice below the removed index stays where it is.
    m_cmbUsers->setCurrentIndex(chosen == index ? -1 : chosen - (chosen > index ? 1 : 0));
}

void ServerPage::showBans(const std::vector<Bytes>& entries)
{
    // The list is rebuilt whole, so row i always shows entries[i].
    m_lstBans->clear();
    for (const Bytes& entry : entries)
        m_lstBans->addItem(toQString(entry));
}

bool ServerPage::eventFilter(QObject* watched, QEvent* event)
{
    // Any other object or event goes to Page's filter unchanged.
    if (watched != m_txtBan || !isEnterPress(event))
        return Page::eventFilter(watched, event);
    // Enter is swallowed.
    const QString entry = m_txtBan->text();
    // An empty box emits nothing, but the Enter press is still consumed.
    if (!entry.isEmpty()) {
        m_txtBan->clear();
        emit banTyped(entry);
    }
    return true;
}

} // namespace kalvon
