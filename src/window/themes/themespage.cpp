/*
 * Builds the themes page's controls at fixed picForm positions, lists them for showing and hiding,
 * and answers the theme browser's reads and switches. The constructor builds the preview, then the
 * browser, then the preview options, and only then lists the controls in an order of its own, so
 * the listing order decides the order in which they are shown. The preview timer emits previewTick
 * every 10 ms. ShowThemeControls starts it only while the Open Door test is enabled.
 * switchThemePage can start or stop the timer and can enable the animation boxes, Generate Preview
 * and the tests. bindPreviewChecks ties the six boxes to fields of a PreviewChecks that the caller
 * owns.
 */
#include "window/themes/themespage.h"

#include "platform/qtext.h"
#include "render/previewpictures.h"
#include "render/windowpictures.h"
#include "window/widgets/pictureview.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <initializer_list>

namespace kalvon {

namespace {

// The preview options' captions are two lines of 10 pixels.
constexpr int kSmallFontPixels = 10;

// Places in the page's arrays: Generate Preview among the browser's buttons, Quad Explosion
// among the tests.
constexpr size_t kGeneratePreview = 1;
// An index into m_testButtons, which is filled in the order Open Door, Close Door, Quad Explosion,
// Block Bomb.
constexpr size_t kExplodeTest = 2;
// The boxes a type-0 theme switches: next piece, background, blocks, internet background.
constexpr size_t kAnimationBoxes[] = { 2, 0, 4, 1 };

// The widget's own font is copied, so its family and weight stay and only the pixel size changes.
void setFontPixels(QWidget* widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

} // namespace

ThemesPage::ThemesPage(QWidget& area, QObject* parent)
    : Page(area, parent)
{
    m_tmrPreview.setObjectName(QStringLiteral("tmrPreview"));
    // The timer is started only by ShowThemeControls or by a previewTimer switch.
    m_tmrPreview.setInterval(10);
    connect(&m_tmrPreview, &QTimer::timeout, this, &ThemesPage::previewTick);

    // The builders fill the arrays and pointers that the listing below reads. Listing before
    // building would list null pointers.
    buildPreview();
    buildBrowser();
    buildPreviewOptions();

    // The page's list; the preview's LED column shows last.
    for (QLabel* label : m_lblThemeMenu)
        listed(label);
    listed(m_cboThemes);
    for (QPushButton* button : m_browserButtons)
        listed(button);
    for (QLabel* label : m_themeLabels)
        listed(label);
    // The preview pictures come next, then the six animation boxes in kPreviewBoxOrder, which
    // differs from the array's order.
    for (QWidget* picture : std::initializer_list<QWidget*>{ m_picField3, m_picBlkPreview, m_picSpecPreview,
             m_picInetBlkPreview, m_picNextPiece3, m_picSpecials0, m_picInetPreview })
        listed(picture);
    // Show blocks, special window, blocks, background, internet background, next piece.
    constexpr size_t kPreviewBoxOrder[] = { 5, 3, 4, 0, 1, 2 };
    // For example, the first box listed is m_previewBoxes[5] (Show Blocks on Background) and the
    // last is [2] (next piece).
    for (size_t box : kPreviewBoxOrder)
        listed(m_previewBoxes[box]);
    listed(m_cmbSounds);
    listed(m_cmdPlaySound);
    for (QPushButton* button : m_testButtons)
        listed(button);
    for (QPushButton* button : m_internetDoorButtons)
        listed(button);
    // This control is listed last, so setListedVisible shows it after every other control of the
    // page.
    listed(m_picLeds0);
}

void ThemesPage::buildPreview()
{
    m_picField3 = makePicture(controlName("picField", 3), QRect(24, 60, 192, 352));
    m_picLeds0 = makePicture(controlName("picLeds", 0), QRect(220, 60, 8, 352));
    m_picSpecials0 = makePicture(controlName("picSpecials", 0), QRect(40, 418, 160, 16));
    // The preview's tests can be used once a preview is made.
    const char* tests[][2] = { { "cmdOpenDoor", "Open Door" }, { "cmdCloseDoor", "Close Door" },
        { "cmdExplode", "Quad Explosion" }, { "cmdBomb", "Block Bomb" } };
    // Two columns of 100-pixel buttons 104 apart, in two rows 24 apart. For i = 3 (Block Bomb)
    // this gives x 128 and y 464.
    for (int i = 0; i < 4; ++i) {
        m_testButtons[size_t(i)] = makeButton(QLatin1String(tests[i][0]),
            QRect(24 + 104 * (i % 2), 440 + 24 * (i / 2), 100, 20), QLatin1String(tests[i][1]));
        // The tests start disabled. Once switchThemePage enables them, ShowThemeControls also
        // starts the timer.
        m_testButtons[size_t(i)]->setEnabled(false);
    }

    m_picInetPreview = makePicture(QStringLiteral("picInetPreview"), QRect(252, 60, 96, 176));
    m_picNextPiece3 = makePicture(controlName("picNextPiece", 3), QRect(351, 60, 77, 77));
    m_internetDoorButtons = { makeButton(QStringLiteral("cmdInetOpenDoor"), QRect(252, 242, 176, 20),
                                  QStringLiteral("Open Internet Door")),
        makeButton(QStringLiteral("cmdInetCloseDoor"), QRect(252, 266, 176, 20),
            QStringLiteral("Close Internet Door")) };
    // The internet door tests are enabled and disabled together with the four tests, through
    // setTestButtonsEnabled.
    for (QPushButton* button : m_internetDoorButtons)
        button->setEnabled(false);

    // Samples and sounds.
    m_picBlkPreview = makePicture(QStringLiteral("picBlkPreview"), QRect(256, 330, 96, 16));
    m_picSpecPreview = makePicture(QStringLiteral("picSpecPreview"), QRect(256, 352, 96, 48));
    m_picInetBlkPreview = makePicture(QStringLiteral("picInetBlkPreview"), QRect(256, 406, 96, 16));
    // These captions fill slots 7 to 10 of m_lblThemeMenu. Slots 0 to 5 are the preview options'
    // captions and slot 6 is the browser's Theme: label, so all eleven slots are set only after
    // all three builders have run.
    const struct {
        int index;
        QRect rect;
        const char* caption;
    } captions[] = { { 8, { 358, 330, 66, 16 }, "Blocks" }, { 9, { 358, 352, 66, 16 }, "Specials" },
        { 10, { 358, 406, 66, 16 }, "Internet" }, { 7, { 256, 436, 44, 16 }, "Sound:" } };
    for (const auto& caption : captions) {
        m_lblThemeMenu[size_t(caption.index)] = makeLabel(
            controlName("lblThemeMenu", caption.index), caption.rect, QLatin1String(caption.caption));
    }
    // The sound list is not editable: the sound is chosen by its index, which themePageInputs
    // returns.
    m_cmbSounds = makeComboBox(QStringLiteral("cmbSounds"), QRect(302, 434, 118, 20), false);
    m_cmdPlaySound
        = makeButton(QStringLiteral("cmdPlaySound"), QRect(256, 460, 164, 20), QStringLiteral("Play Sound"));
}

void ThemesPage::buildBrowser()
{
    // Its text is set by showBrowserVersion. It is kept as the last of m_themeLabels.
    auto* view
        = makeLabel(QStringLiteral("lblThemeView"), QRect(452, 60, 160, 28), QString(), Qt::AlignCenter);
    m_lblThemeMenu[6]
        = makeLabel(controlName("lblThemeMenu", 6), QRect(452, 92, 160, 16), QStringLiteral("Theme:"));
    // The theme list is editable, so a path can be typed; themePageInputs reads this text, not the
    // chosen row.
    m_cboThemes = makeComboBox(QStringLiteral("cboThemes"), QRect(452, 108, 160, 20), true);
    m_browserButtons = {
        makeButton(QStringLiteral("cmdBrowsePreview"), QRect(452, 132, 160, 22), QStringLiteral("Browse")),
        makeButton(QStringLiteral("cmdGeneratePreview"), QRect(452, 156, 160, 22),
            QStringLiteral("Generate Preview")),
        makeButton(QStringLiteral("cmdUseTheme"), QRect(452, 180, 160, 22), QStringLiteral("Use This Theme"))
    };
    const char* description[][2]
        = { { "lblThemeTitle", "Theme Name: Unknown" }, { "lblThemeAuthor", "Theme Author: Unknown" },
              { "lblThemeVersion", "Theme Version: Unknown" }, { "lblThemeType", "Theme Type: 0" } };
    std::array<QLabel*, 4> labels{};
    // The labels step down 16 pixels from 212, so the type label (i = 3) sits at y 260.
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i] = makeLabel(QLatin1String(description[i][0]), QRect(452, 212 + 16 * int(i), 160, 15),
            QLatin1String(description[i][1]));
    }
    // In the order the theme's colour reaches them: author, type, title, version, browser.
    m_themeLabels = { labels[1], labels[3], labels[0], labels[2], view };
}

void ThemesPage::buildPreviewOptions()
{
    const char* rows[][2] = { { "chkPreviewBack", "Animate Background" },
        { "chkPreviewInetBG", "Animate Internet Background" },
        { "chkPreviewNext", "Animate Next Piece Window" }, { "chkSpecPreview", "Animate Special Window" },
        { "chkPreviewBlocks", "Animate Blocks" }, { "chkBltBlocks", "Show Blocks on Background" } };
    // Rows are 27 pixels apart from y 318. Each caption starts 2 pixels above its box and is 26
    // high, so a wrapped second line fits. For row 5 the box is at y 453 and its caption at 451.
    for (int i = 0; i < 6; ++i) {
        const int y = 318 + 27 * i;
        m_previewBoxes[size_t(i)] = makeCheckBox(QLatin1String(rows[i][0]), QRect(452, y, 13, 13));
        QLabel* caption = makeLabel(controlName("lblThemeMenu", i), QRect(470, y - 2, 146, 26),
            QLatin1String(rows[i][1]), Qt::AlignLeft | Qt::AlignTop);
        caption->setWordWrap(true);
        setFontPixels(caption, kSmallFontPixels);
        // The caption's slot equals its box's index in m_previewBoxes.
        m_lblThemeMenu[size_t(i)] = caption;
    }
}

void ThemesPage::ShowThemeControls()
{
    setListedVisible(true);
    // isEnabledTo checks the button's own enabled state up to the page area, so a disabled
    // ancestor above the area does not stop the timer.
    if (openDoorButton().isEnabledTo(&area()))
        m_tmrPreview.start();
}

void ThemesPage::HideThemeControls()
{
    setListedVisible(false);
    // Hiding always stops the timer, whatever state the tests are in.
    m_tmrPreview.stop();
}

void ThemesPage::fillThemeList(const std::vector<std::filesystem::path>& files, const QString& text)
{
    // In an editable box, adding the first item can replace the edit text, so the text is set only
    // after every item is added.
    m_cboThemes->clear();
    for (const std::filesystem::path& file : files)
        m_cboThemes->addItem(pathToQString(file));
    m_cboThemes->setEditText(text);
    // The list opens as wide as its longest path, past the box if need be: an installed theme
    // and a user's of the same name differ only in their folders.
    QAbstractItemView* view = m_cboThemes->view();
    // Each row's text is measured, then both frame edges and the scroll bar's width are added, so
    // the longest path fits without being cut.
    int widest = 0;
    for (int row = 0; row < m_cboThemes->count(); ++row)
        widest = std::max(widest, view->sizeHintForIndex(m_cboThemes->model()->index(row, 0)).width());
    view->setMinimumWidth(widest + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width());
}

void ThemesPage::showBrowserVersion(BytesView version)
{
    // back() is lblThemeView. The newline splits the text, so version bytes "1.0" give a second
    // line that reads "v1.0".
    m_themeLabels.back()->setText(QStringLiteral("Kalvon Theme Browser\nv") + toQString(version));
}

void ThemesPage::fillSoundList()
{
    m_cmbSounds->clear();
    // This order defines the index themePageInputs returns: 0 is Start Game and 10 is Holy Shield.
    m_cmbSounds->addItems({ QStringLiteral("Start Game"), QStringLiteral("Lose Game"),
        QStringLiteral("Win Game"), QStringLiteral("Clear Line"), QStringLiteral("Quad"),
        QStringLiteral("Drop Block"), QStringLiteral("Rotate Block"), QStringLiteral("Explosion"),
        QStringLiteral("Chat Message"), QStringLiteral("GUI Click"), QStringLiteral("Holy Shield") });
    m_cmbSounds->setCurrentIndex(0);
}

void ThemesPage::colorLabels(const ColorTable& colors)
{
    // Every caption and description label takes the same entry of the table, kColorThemes (1).
    for (QLabel* label : m_lblThemeMenu)
        setLabelColor(label, colors[kColorThemes]);
    for (QLabel* label : m_themeLabels)
        setLabelColor(label, colors[kColorThemes]);
}

void ThemesPage::attachPictures(WindowPictures& pictures)
{
    // Each view shows a fixed element of the renderer's picture arrays: field 3, LED column 0,
    // special window 0 and next piece 3.
    m_picField3->showBox(pictures.picField[3]);
    m_picLeds0->showBox(pictures.picLeds[0]);
    m_picSpecials0->showBox(pictures.picSpecials[0]);
    m_picNextPiece3->showBox(pictures.picNextPiece[3]);
    m_picInetPreview->showBox(pictures.picInetPreview);
    m_picBlkPreview->showBox(pictures.picBlkPreview);
    m_picSpecPreview->showBox(pictures.picSpecPreview);
    m_picInetBlkPreview->showBox(pictures.picInetBlkPreview);
}

void ThemesPage::bindPreviewChecks(PreviewChecks& checks)
{
    // In the order of m_previewBoxes.
    constexpr bool PreviewChecks::*kChecks[]
        = { &PreviewChecks::background, &PreviewChecks::internetBackground, &PreviewChecks::nextPiece,
              &PreviewChecks::specialWindow, &PreviewChecks::blocks, &PreviewChecks::blocksOnBackground };
    // Keeps the member list and the box array the same length at compile time.
    static_assert(std::size(kChecks) == std::tuple_size_v<decltype(m_previewBoxes)>);
    for (size_t i = 0; i < m_previewBoxes.size(); ++i) {
        QCheckBox* box = m_previewBoxes[i];
        bool PreviewChecks::*const checked = kChecks[i];
        // The field takes the box's state right away, so checks is correct before any toggle. The
        // lambda holds checks by reference, so the struct must outlive the page's connection.
        checks.*checked = box->isChecked();
        connect(box, &QCheckBox::toggled, this, [&checks, checked](bool on) { checks.*checked = on; });
    }
}

ThemePageInputs ThemesPage::themePageInputs() const
{
    // An editable box returns whatever was typed, so the path may name a file that is not in the
    // list.
    return { pathFromQString(m_cboThemes->currentText()), m_cmbSounds->currentIndex() };
}

void ThemesPage::setThemeListText(const std::filesystem::path& path)
{
    m_cboThemes->setEditText(pathToQString(path));
}

void ThemesPage::showThemeDescription(const ThemeDescription& description)
{
    // Each label is looked up by its design name through the page area on every call, not read
    // from m_themeLabels.
    control<QLabel>(QStringLiteral("lblThemeTitle"))->setText(toQString(description.title));
    control<QLabel>(QStringLiteral("lblThemeAuthor"))->setText(toQString(description.author));
    control<QLabel>(QStringLiteral("lblThemeVersion"))->setText(toQString(description.version));
    control<QLabel>(QStringLiteral("lblThemeType"))->setText(toQString(description.type));
}

void ThemesPage::switchThemePage(const ThemePageSwitches& switches)
{
    // Each switch is optional. An empty one leaves its control as it is, so a caller changes only
    // what it sets.
    if (switches.previewBoxes)
        setPreviewBoxesEnabled(*switches.previewBoxes);
    if (switches.generatePreview)
        m_browserButtons[kGeneratePreview]->setEnabled(*switches.generatePreview);
    if (switches.previewTimer)
        setPreviewTimerRunning(*switches.previewTimer);
    if (switches.testButtons)
        setTestButtonsEnabled(*switches.testButtons);
    // This runs after testButtons, so when both are set, the explode value decides Quad Explosion.
    if (switches.explode)
        m_testButtons[kExplodeTest]->setEnabled(*switches.explode);
}

void ThemesPage::setPreviewBoxesEnabled(bool enabled)
{
    // Only boxes 2, 0, 4 and 1 change. The special-window and blocks-on-background boxes keep
    // their state.
    for (size_t box : kAnimationBoxes)
        m_previewBoxes[box]->setEnabled(enabled);
}

void ThemesPage::setTestButtonsEnabled(bool enabled)
{
    // All six buttons change: the four tests and both internet doors.
    for (QPushButton* button : m_testButtons)
        button->setEnabled(enabled);
    for (QPushButton* button : m_internetDoorButtons)
        button->setEnabled(enabled);
}

void ThemesPage::setPreviewTimerRunning(bool running)
{
    if (running)
        m_tmrPreview.start();
    else
        m_tmrPreview.stop();
}

QPushButton& ThemesPage::button(const char* name) const
{
    // The found button is dereferenced, so name must be a button this page made.
    return *control<QPushButton>(QLatin1String(name));
}

} // namespace kalvon
