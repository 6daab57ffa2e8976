/*
 * Builds the options page's controls at fixed places in the page area and ties each one to the
 * Options value it edits. The constructor builds every group and checks that each kOptionBoxes
 * entry got its box. It then lists the controls so the page shows and hides them together, adds
 * the key-capture box on the window, and connects the handlers. bind later supplies the options,
 * dialogs, game and effects; until then each handler returns without acting. A key button starts a
 * capture, the capture box takes the next key, and the page area stays disabled until a binding is
 * stored.
 */
#include "window/options/optionspage.h"

#include "common/dialogs.h"
#include "engine/store/options.h"
#include "game/gametick.h"
#include "platform/qtext.h"
#include "window/options/keycapturebox.h"
#include "window/options/musicoptions.h"
#include "window/widgets/checkvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace kalvon {

namespace {

// Check-box rows of the cards run 22 pixels apart.
constexpr int kRowPitch = 22;

// The key-binding buttons: three rows of three, 192 x 22, the players' and the internet sets at
// the same places; captions in 10 pixels.
constexpr int kKeyFontPixels = 10;
// Slot 0 to 8 fills three columns 196 pixels apart from x 28 and three rows 24 apart from y 384;
// slot 5, for example, is column 2, row 1, at (420, 408).
QRect keyButtonRect(int slot)
{
    return QRect(28 + 196 * (slot % 3), 384 + 24 * (slot / 3), 192, 22);
}

// The places of kPlayerKeyButtons and their capture codes.
constexpr int kPlayerKeySlot[9] = { 0, 5, 2, 3, 4, 1, 6, 7, 8 };
// Both arrays are indexed by the action's position in kPlayerKeyButtons, e.g. action 1 goes in
// slot 5 and starts capture code 4.
constexpr int kPlayerKeyCapture[9] = { 1, 4, 5, 2, 3, 8, 6, 7, 9 };

// The window caption while a capture waits; keyArrived puts kProgramCaption back.
constexpr char kCapturePrompt[] = "Press Desired Key(BackSpace For None)...";

// What a click on an option box does besides storing its value.
enum class BoxEffect { None, Doors, Leds, StayOnTop, TrayIcon };

// One option row: the box's object name, which checkRow looks up, the accessor to the option it
// edits, and its extra effect; an entry's index here is also its box's index in m_optionBoxes.
struct OptionBox {
    const char* name;
    CheckValue& (*value)(Options&);
    BoxEffect effect = BoxEffect::None;
};

// The option boxes of the page (the music boxes are the music section's).
const OptionBox kOptionBoxes[] = {
    { "chkSmoothBlock", [](Options& o) -> CheckValue& { return o.graphics.smoothBlock; } },
    { "chkDropTrail", [](Options& o) -> CheckValue& { return o.graphics.dropTrail; } },
    { "chkShadows", [](Options& o) -> CheckValue& { return o.graphics.shadows; } },
    { "chkExplode", [](Options& o) -> CheckValue& { return o.graphics.explode; } },
    { "chkBomb", [](Options& o) -> CheckValue& { return o.graphics.bombExplode; } },
    { "chkDoor", [](Options& o) -> CheckValue& { return o.graphics.door; }, BoxEffect::Doors },
    { "chkWarning", [](Options& o) -> CheckValue& { return o.graphics.warning; } },
    { "chkLeds", [](Options& o) -> CheckValue& { return o.graphics.leds; }, BoxEffect::Leds },
    { "chkP1Guide", [](Options& o) -> CheckValue& { return o.graphics.p1Guide; } },
    { "chkP2Guide", [](Options& o) -> CheckValue& { return o.graphics.p2Guide; } },
    { "chkBGAni", [](Options& o) -> CheckValue& { return o.graphics.animateBg; } },
    { "chkAniInetBG", [](Options& o) -> CheckValue& { return o.graphics.animateInetBg; } },
    { "chkblkani", [](Options& o) -> CheckValue& { return o.graphics.animateBlocks; } },
    { "chkAniSpec", [](Options& o) -> CheckValue& { return o.graphics.animateSpecials; } },
    { "chkAniInetBlks", [](Options& o) -> CheckValue& { return o.graphics.animateInetBlocks; } },
    { "chkInetSpec", [](Options& o) -> CheckValue& { return o.graphics.animateInetSpecials; } },
    { "chkNextBlk", [](Options& o) -> CheckValue& { return o.graphics.animateNextBlock; } },
    { "chkSpecWin", [](Options& o) -> CheckValue& { return o.graphics.animateSpecialWindow; } },
    { "chkOnTop", [](Options& o) -> CheckValue& { return o.general.stayOnTop; }, BoxEffect::StayOnTop },
    { "chkTaskbarIcon", [](Options& o) -> CheckValue& { return o.general.taskbarIcon; },
        BoxEffect::TrayIcon },
    { "chkSounds", [](Options& o) -> CheckValue& { return o.sound.sounds; } },
};

} // namespace

OptionsPage::OptionsPage(QWidget& area, QWidget& window, QObject* parent)
    : Page(area, parent)
    , m_optionBoxes(std::size(kOptionBoxes), nullptr)
{
    buildGraphics();
    buildAnimation();
    buildWindowOptions();
    buildSoundAndMusic();
    buildTheme();
    buildControls();
    // Each table entry must have been claimed by some checkRow call; one the builders never named
    // stays null and throws here instead of being dereferenced in connectOptions.
    if (std::find(m_optionBoxes.begin(), m_optionBoxes.end(), nullptr) != m_optionBoxes.end())
        throw std::logic_error("an entry of the options table has no box on the page");

    // The page's list: the captions, then the boxes and fields, then the binding panel. The music
    // section's captions come and go with it.
    for (QLabel* label : m_lblOptionMenu) {
        // Only captions placed on the page area itself are listed; the music captions are children
        // of m_music, which is listed whole.
        if (label->parentWidget() == &area)
            listed(label);
    }
    for (QCheckBox* box : m_optionBoxes)
        listed(box);
    for (QWidget* control :
        std::initializer_list<QWidget*>{ m_cmdTrailColor, m_txtTheme, m_cmdPreview, m_cmdThemeBrowse })
        listed(control);
    listed(m_music);
    listed(m_hsControl);
    listed(m_clearControls);
    listed(m_switchControls);
    listed(m_cmbControls);
    for (const auto& player : m_playerKeys) {
        for (QPushButton* button : player)
            listed(button);
    }
    for (QPushButton* button : m_internetKeys)
        listed(button);

    // A 1 x 1 child of the window, not of the page area, so disabling the area during a capture
    // leaves it enabled; it sits behind its siblings, takes focus only by click or code, and is
    // not listed, so the page's show and hide leave it alone.
    m_txtkeys = new KeyCaptureBox(&window);
    m_txtkeys->setObjectName(QStringLiteral("txtkeys"));
    m_txtkeys->setGeometry(0, 0, 1, 1);
    m_txtkeys->setFocusPolicy(Qt::ClickFocus);
    m_txtkeys->lower();

    connectOptions();
}

OptionsPage::~OptionsPage() = default;

QCheckBox* OptionsPage::checkRow(
    const char* box, int label, QPoint at, int labelWidth, const QString& caption)
{
    const auto option = std::find_if(std::begin(kOptionBoxes), std::end(kOptionBoxes),
        [box](const OptionBox& entry) { return std::strcmp(entry.name, box) == 0; });
    // An unknown name throws, so every box on the page has a table entry.
    if (option == std::end(kOptionBoxes))
        throw std::logic_error(std::string("an option box the options table does not hold: ") + box);
    const CheckRow row
        = makeCheckRow(QLatin1String(box), at, controlName("lblOptionMenu", label), labelWidth, caption);
    m_lblOptionMenu[size_t(label)] = row.label;
    // The box goes to the slot of its table position, e.g. chkDoor, sixth in the table, lands in
    // m_optionBoxes[5].
    m_optionBoxes[size_t(option - std::begin(kOptionBoxes))] = row.box;
    return row.box;
}

void OptionsPage::buildGraphics()
{
    const struct {
        int row;
        const char* box;
        const char* caption;
    } rows[]
        = { { 0, "chkSmoothBlock", "Smooth Block Movement" }, { 1, "chkDropTrail", "Drop Particle Trail" },
              { 3, "chkShadows", "Shadows" }, { 4, "chkExplode", "Kalvon Explosion" },
              { 5, "chkBomb", "Block Bomb Explosion" }, { 6, "chkDoor", "Kalvon Door" },
              { 7, "chkWarning", "Show Warning Sign" }, { 8, "chkLeds", "Enable Height Led" },
              { 9, "chkP1Guide", "Player 1 Guide Lines" }, { 10, "chkP2Guide", "Player 2 Guide Lines" } };
    // Caption numbers count the entries, 0 to 9, so they stay consecutive although row 2 is
    // skipped.
    int label = 0;
    for (const auto& row : rows)
        checkRow(row.box, label++, QPoint(28, 66 + kRowPitch * row.row), 148, QLatin1String(row.caption));
    // The trail colour's button takes the free row under the trail's box.
    m_cmdTrailColor = makeButton(
        QStringLiteral("cmdTrailColor"), QRect(47, 106, 110, 20), QStringLiteral("Change Color"));
}

void OptionsPage::buildAnimation()
{
    const struct {
        const char* box;
        const char* caption;
        AnimationBox animation;
    } rows[] = { { "chkBGAni", "Animate Backround", AnimationBox::chkBGAni },
        { "chkAniInetBG", "Animate Internet Backround", AnimationBox::chkAniInetBG },
        { "chkblkani", "Animate Blocks", AnimationBox::chkblkani },
        { "chkAniSpec", "Animate Specials", AnimationBox::chkAniSpec },
        { "chkAniInetBlks", "Animate Internet Blocks", AnimationBox::chkAniInetBlks },
        { "chkInetSpec", "Animate Internet Specials", AnimationBox::chkInetSpec },
        { "chkNextBlk", "Animate Next Block Window", AnimationBox::chkNextBlk },
        { "chkSpecWin", "Animate Special Window", AnimationBox::chkSpecWin } };
    for (int i = 0; i < 8; ++i) {
        // Each box is stored by its AnimationBox value for setAnimationBoxEnabled; the captions
        // take numbers 10 to 17, and the rows run down from y 66 at x 224.
        m_animationBoxes[size_t(rows[i].animation)] = checkRow(
            rows[i].box, 10 + i, QPoint(224, 66 + kRowPitch * i), 180, QLatin1String(rows[i].caption));
    }
}

void OptionsPage::buildWindowOptions()
{
    checkRow("chkOnTop", 18, QPoint(224, 278), 180, QStringLiteral("Stay On Top"));
    checkRow("chkTaskbarIcon", 19, QPoint(224, 278 + kRowPitch), 180, QStringLiteral("Show Tray Icon"));
}

void OptionsPage::buildSoundAndMusic()
{
    checkRow("chkSounds", 20, QPoint(452, 66), 144, QStringLiteral("Play Sounds"));
    // A child of the page area at (452, 86), just under the sounds row, hidden until the page's
    // list is shown.
    m_music = new MusicOptionsSection(&area());
    m_music->move(452, 86);
    m_music->hide();
    for (size_t i = 0; i < m_music->captions().size(); ++i) {
        QLabel* caption = m_music->captions()[i];
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Its captions take numbers 21 to 23, so colorLabels colours them along with the page's
        // own captions.
        m_lblOptionMenu[21 + i] = caption;
    }
}

void OptionsPage::buildTheme()
{
    m_lblOptionMenu[24] = makeLabel(
        controlName("lblOptionMenu", 24), QRect(452, 220, 164, 16), QStringLiteral("Theme File Name:"));
    m_txtTheme = makeLineEdit(QStringLiteral("txtTheme"), QRect(452, 238, 164, 20));
    m_cmdThemeBrowse
        = makeButton(QStringLiteral("cmdThemeBrowse"), QRect(452, 266, 80, 22), QStringLiteral("Browse"));
    m_cmdPreview
        = makeButton(QStringLiteral("cmdPreview"), QRect(536, 266, 80, 22), QStringLiteral("Previewer"));
}

void OptionsPage::buildControls()
{
    m_lblOptionMenu[25] = makeLabel(
        controlName("lblOptionMenu", 25), QRect(28, 358, 112, 16), QStringLiteral("Player Control Set:"));
    // The set order ShowKeyCaptions relies on: indexes 0 and 1 are players 1 and 2, index 2 the
    // internet set.
    m_cmbControls = makeComboBox(QStringLiteral("cmbControls"), QRect(142, 356, 110, 20), false);
    m_cmbControls->addItems(
        { QStringLiteral("Player 1"), QStringLiteral("Player 2"), QStringLiteral("Internet") });
    m_cmbControls->setCurrentIndex(0);
    m_switchControls = makeButton(
        controlName("cmdP1Rotate", 0), QRect(264, 355, 168, 22), QStringLiteral("Switch Player Controls"));
    m_clearControls = makeButton(
        QStringLiteral("cmdClearControls"), QRect(440, 355, 172, 22), QStringLiteral("Clear All Controls"));

    // Both players' sets take the same nine places; captionKeyButtons later rewrites these
    // captions with the bound keys once options are bound.
    for (int p = 1; p <= 2; ++p) {
        for (size_t action = 0; action < std::size(kPlayerKeyButtons); ++action) {
            m_playerKeys[size_t(p - 1)][action]
                = makeButton(controlName(kPlayerKeyButtons[action], p), keyButtonRect(kPlayerKeySlot[action]),
                    toQString(keyButtonLabel(kPlayerKeyCapture[action])), kKeyFontPixels);
        }
    }
    // The internet set: the revenge special and the specials on players 1 to 6 (cmdISpec(0..6)),
    // talk and team talk; capture codes 10 to 18 in that order.
    for (int n = 0; n <= 6; ++n) {
        // The revenge button (n 0) takes slot 6 and players 1 to 6 take slots 0 to 5, e.g.
        // cmdISpec(3) goes in slot 2, the top-right place.
        m_internetKeys[size_t(n)] = makeButton(controlName("cmdISpec", n), keyButtonRect(n == 0 ? 6 : n - 1),
            toQString(keyButtonLabel(kFirstInternetCapture + n)), kKeyFontPixels);
    }
    m_internetKeys[7] = makeButton(QStringLiteral("cmdITalk"), keyButtonRect(7),
        toQString(keyButtonLabel(kFirstInternetCapture + 7)), kKeyFontPixels);
    m_internetKeys[8] = makeButton(QStringLiteral("cmdITeamTalk"), keyButtonRect(8),
        toQString(keyButtonLabel(kFirstInternetCapture + 8)), kKeyFontPixels);

    m_lblOptionMenu[26] = makeLabel(
        controlName("lblOptionMenu", 26), QRect(28, 463, 112, 16), QStringLiteral("Control Sensitivity:"));
    m_lblOptionMenu[27]
        = makeLabel(controlName("lblOptionMenu", 27), QRect(142, 463, 30, 16), QStringLiteral("High"));
    // Range 1 to 200, with the High caption at its left end and Low at its right.
    m_hsControl = makeScrollBar(QStringLiteral("hsControl"), QRect(174, 463, 250, 16), 1, 200);
    m_lblOptionMenu[28]
        = makeLabel(controlName("lblOptionMenu", 28), QRect(428, 463, 30, 16), QStringLiteral("Low"));
}

void OptionsPage::ShowOptionsControls()
{
    // ShowKeyCaptions comes after the list is shown, so its per-set visibility is applied last.
    setListedVisible(true);
    ShowKeyCaptions();
}

void OptionsPage::HideOptionsControls()
{
    setListedVisible(false);
}

void OptionsPage::ShowKeyCaptions()
{
    const int set = m_cmbControls->currentIndex();
    // currentIndex is -1 with nothing chosen; the buttons then keep their visibility.
    if (set < 0 || set > 2)
        return;
    for (int p = 1; p <= 2; ++p) {
        for (QPushButton* button : m_playerKeys[size_t(p - 1)])
            button->setVisible(set == p - 1);
    }
    // Switching concerns the two player sets only, so it is disabled while the internet set shows.
    m_switchControls->setEnabled(set != 2);
    for (QPushButton* button : m_internetKeys)
        button->setVisible(set == 2);
}

void OptionsPage::setAnimationBoxEnabled(AnimationBox box, bool enabled)
{
    m_animationBoxes.at(size_t(box))->setEnabled(enabled);
}

void OptionsPage::colorLabels(const ColorTable& colors)
{
    for (QLabel* label : m_lblOptionMenu)
        setLabelColor(label, colors[kColorOptions]);
}

QLineEdit& OptionsPage::keyCaptureBox()
{
    return *m_txtkeys;
}

QPushButton& OptionsPage::playerKeyButton(int p, int action)
{
    return *m_playerKeys.at(size_t(p - 1)).at(size_t(action));
}

// --- the options ---

void OptionsPage::connectOptions()
{
    for (size_t i = 0; i < std::size(kOptionBoxes); ++i) {
        const OptionBox& option = kOptionBoxes[i];
        QCheckBox* box = m_optionBoxes.at(i);
        connect(box, &QCheckBox::clicked, this, [this, box, &option](bool checked) {
            // The click becomes a CheckValue even while unbound; the option, the game and the
            // effect are touched only after bind.
            const CheckValue value = clickedCheckValue(*box, checked);
            if (!m_options)
                return;
            option.value(*m_options) = value;
            m_game->optionsChanged();
            switch (option.effect) {
            case BoxEffect::None: break;
            case BoxEffect::Doors: m_effects->redrawAllFields(); break;
            // The LEDs are drawn only for the value 1 and cleared for any other.
            case BoxEffect::Leds: m_effects->showHeightLeds(value == 1); break;
            case BoxEffect::StayOnTop: m_effects->applyStayOnTop(); break;
            case BoxEffect::TrayIcon: m_effects->applyTrayIcon(); break;
            }
        });
    }
    connect(m_cmdTrailColor, &QPushButton::clicked, this, &OptionsPage::trailColor);
    // The theme box holds the path of the theme in use, whoever writes it.
    connect(m_txtTheme, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_options)
            m_options->general.theme = pathFromQString(text);
    });
    connect(m_hsControl, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_options)
            m_options->controls.controlSensitivity = static_cast<int16_t>(value);
    });

    for (int p = 1; p <= 2; ++p) {
        for (size_t action = 0; action < std::size(kPlayerKeyButtons); ++action) {
            // A player key button captures its own code for its own player, 1 or 2.
            connect(m_playerKeys[size_t(p - 1)][action], &QPushButton::clicked, this,
                [this, p, action] { startCapture(kPlayerKeyCapture[action], p); });
        }
    }
    for (size_t i = 0; i < m_internetKeys.size(); ++i) {
        // Internet buttons use codes counting up from kFirstInternetCapture, always for player 1.
        connect(m_internetKeys[i], &QPushButton::clicked, this,
            [this, i] { startCapture(kFirstInternetCapture + int(i), 1); });
    }
    connect(m_switchControls, &QPushButton::clicked, this, &OptionsPage::switchPlayerControls);
    connect(m_clearControls, &QPushButton::clicked, this, &OptionsPage::clearControls);
    // activated fires only on the user's choice, not on setCurrentIndex, which is why
    // SetupControls calls ShowKeyCaptions itself.
    connect(m_cmbControls, &QComboBox::activated, this, &OptionsPage::ShowKeyCaptions);
    connect(m_txtkeys, &KeyCaptureBox::keyDown, this, &OptionsPage::keyArrived);
    // The refocus is queued so it runs after the focus change under way has finished; outside a
    // capture, losing focus does nothing.
    connect(m_txtkeys, &KeyCaptureBox::focusLost, this, [this] {
        // The box keeps the keyboard until the key arrives.
        if (m_capture.KeyCaptureActive)
            QMetaObject::invokeMethod(
                m_txtkeys, [this] { m_txtkeys->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    });
}

void OptionsPage::bind(const OptionsPageBinding& binding)
{
    // Only addresses are kept, so the binding's options, dialogs, game and effects must outlive
    // the page's use of them.
    m_options = &binding.options;
    m_dialogs = &binding.dialogs;
    m_game = &binding.game;
    m_effects = &binding.effects;
    SoundSettings& sound = m_options->sound;
    // The music section edits the [Sound] fields for music, theme music and the last music file.
    m_music->bind({ sound.playMusic, sound.useThemeMusic, sound.lastMusic }, binding.music);
    showOptionValues();
}

void OptionsPage::showOptionValues()
{
    if (!m_options)
        return;
    for (size_t i = 0; i < std::size(kOptionBoxes); ++i)
        showCheckValue(*m_optionBoxes.at(i), kOptionBoxes[i].value(*m_options));
    const QString theme = pathToQString(m_options->general.theme);
    // Rewritten only when different; the theme box's textChanged handler then stores the same path
    // back.
    if (m_txtTheme->text() != theme)
        m_txtTheme->setText(theme);
    // The bar keeps its value to its range, and the option follows it.
    m_hsControl->setValue(m_options->controls.controlSensitivity);
    // setValue keeps to 1..200 and emits nothing when the kept value equals the current one: with
    // the bar at 200 and a stored 500, the bar stays silent and only this line brings the option
    // down to 200.
    m_options->controls.controlSensitivity = static_cast<int16_t>(m_hsControl->value());
    m_music->showValues();
    captionKeyButtons();
}

void OptionsPage::setThemeBoxText(const std::filesystem::path& path)
{
    // Set directly too, since setText reaches the textChanged handler only when the text differs.
    if (m_options)
        m_options->general.theme = path;
    m_txtTheme->setText(pathToQString(path));
}

ThemeMusicChoice OptionsPage::musicChoice() const
{
    if (!m_options)
        return {};
    return { m_options->sound.useThemeMusic == 1, m_options->sound.lastMusic };
}

void OptionsPage::SetupControls()
{
    captionKeyButtons();
    m_cmbControls->setCurrentIndex(0);
    // Another page may be shown: its controls stay alone.
    if (!m_cmbControls->isHidden())
        ShowKeyCaptions();
}

void OptionsPage::trailColor()
{
    if (!m_options)
        return;
    int32_t& color = m_options->graphics.dropColor;
    // The dialog starts at the stored colour; cancelling leaves the option and the trail as they
    // are.
    const std::optional<uint32_t> chosen = m_dialogs->chooseColor(static_cast<uint32_t>(color));
    if (!chosen)
        return;
    // Only the low 24 bits are kept, e.g. 0xFF123456 is stored as 0x123456, and the trail is
    // rebuilt from it.
    color = static_cast<int32_t>(*chosen & 0xFFFFFF);
    m_game->GenerateTrail();
}

// --- key bindings ---

void OptionsPage::captionKeyButtons()
{
    if (!m_options)
        return;
    const ControlSettings& controls = m_options->controls;
    for (int p = 1; p <= 2; ++p) {
        for (size_t action = 0; action < std::size(kPlayerKeyButtons); ++action) {
            const int code = kPlayerKeyCapture[action];
            // Each caption pairs the capture code with player p's binding for the action that code
            // stands for.
            m_playerKeys[size_t(p - 1)][action]->setText(
                toQString(keyButtonCaption(code, controls.binding(p, *captureAction(code)))));
        }
    }
    for (size_t i = 0; i < m_internetKeys.size(); ++i) {
        const int code = kFirstInternetCapture + int(i);
        // The internet set's bindings are read as player 1's.
        m_internetKeys[i]->setText(
            toQString(keyButtonCaption(code, controls.binding(1, *captureAction(code)))));
    }
}

void OptionsPage::startCapture(int captureCode, int player)
{
    if (!m_options)
        return;
    m_capture.start(captureCode, player);
    // The capture box takes the keyboard; lying outside the page area, it stays enabled once the
    // area is disabled below.
    m_txtkeys->setFocus(Qt::OtherFocusReason);
    emit captionRequested(QLatin1String(kCapturePrompt));
    // The rest of the window takes no pointer input until the key arrives.
    area().setEnabled(false);
}

void OptionsPage::keyArrived(int virtualKey)
{
    // When bindKey refuses the key nothing here changes, so the prompt and the disabled area
    // remain.
    if (!m_options || !m_capture.bindKey(m_options->controls, virtualKey))
        return;
    captionKeyButtons();
    emit captionRequested(QLatin1String(kProgramCaption));
    area().setEnabled(true);
}

void OptionsPage::switchPlayerControls()
{
    if (!m_options)
        return;
    SwapPlayerControls(m_options->controls);
    captionKeyButtons();
}

void OptionsPage::clearControls()
{
    if (!m_options)
        return;
    const MessageAnswer answer = m_dialogs->messageBox(
        "Are you sure you wish to clear all controls?", "Confirm", MessageIcon::None, MessageButtons::YesNo);
    // Any answer but Yes leaves the bindings untouched.
    if (answer != MessageAnswer::Yes)
        return;
    ClearAllControls(m_options->controls);
    captionKeyButtons();
}

} // namespace kalvon
