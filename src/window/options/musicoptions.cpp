/*
 * Builds the music section's controls at fixed places inside its 164 x 84 area and wires each one
 * to the bound option values and MusicBoxes. Until bind has run, clicks and edits still reach
 * their handlers but stop before touching any option. bind stores the values and the MusicBoxes
 * together, and showValues copies the values back into the controls.
 */
#include "window/options/musicoptions.h"

#include "platform/qtext.h"
#include "window/widgets/checkvalue.h"
#include "window/widgets/windowfont.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace kalvon {

namespace {

// The captions' design names: the options page's caption labels 21 to 23.
constexpr int kFirstCaption = 21;

QString captionName(int index)
{
    // Index 0 to 2 becomes caption 21 to 23, e.g. 2 gives lblOptionMenu(23).
    return QStringLiteral("lblOptionMenu(%1)").arg(kFirstCaption + index);
}

} // namespace

MusicOptionsSection::MusicOptionsSection(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MusicOptionsSection"));
    resize(164, 84);
    setFont(windowFont());
    // The two box rows sit 22 pixels apart, at y 0 and 22; the file caption and box follow at y 44
    // and 62.
    m_chkMusic = makeCheckBox("chkMusic", 0, 0, "Play Music");
    m_chkThemeMusic = makeCheckBox("chkThemeMusic", 22, 1, "Use Theme Music");
    m_captions[2] = new QLabel(QStringLiteral("Music File:"), this);
    m_captions[2]->setObjectName(captionName(2));
    m_captions[2]->setGeometry(0, 44, 164, 16);
    m_txtMidi = new QLineEdit(this);
    m_txtMidi->setObjectName(QStringLiteral("txtMidi"));
    m_txtMidi->setGeometry(0, 62, 108, 20);
    m_cmdBrowse = new QPushButton(QStringLiteral("Browse"), this);
    m_cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    m_cmdBrowse->setGeometry(112, 61, 52, 22);

    connect(m_chkMusic, &QCheckBox::clicked, this, [this](bool checked) {
        const int16_t value = clickedCheckValue(*m_chkMusic, checked);
        if (!m_boxes)
            return;
        m_values->playMusic = value;
        m_boxes->playMusicToggled();
    });
    connect(m_chkThemeMusic, &QCheckBox::clicked, this, [this](bool checked) {
        const int16_t value = clickedCheckValue(*m_chkThemeMusic, checked);
        if (!m_boxes)
            return;
        m_values->useThemeMusic = value;
        // The file box's enabled state follows the theme-music box at once, as fileBoxEnabled
        // reports it.
        m_txtMidi->setEnabled(m_boxes->fileBoxEnabled());
        m_boxes->themeMusicToggled();
    });
    // textEdited fires only for typing, not for setText, so the refresh in showValues never runs
    // this handler.
    connect(m_txtMidi, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_boxes)
            return;
        m_values->file = pathFromQString(text);
        m_boxes->musicFileEdited();
    });
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] {
        // Only when browseForMusic returns true are the controls refreshed from the values.
        if (m_boxes && m_boxes->browseForMusic())
            showValues();
    });
}

MusicOptionsSection::MusicOptionsSection(MusicBoxValues values, MusicBoxesContext context, QWidget* parent)
    : MusicOptionsSection(parent)
{
    bind(values, std::move(context));
}

void MusicOptionsSection::bind(MusicBoxValues values, MusicBoxesContext context)
{
    m_values.emplace(values);
    // A second bind replaces both the values and the MusicBoxes; showValues relies on the two
    // always being set together.
    m_boxes.emplace(values, std::move(context));
    showValues();
}

QCheckBox* MusicOptionsSection::makeCheckBox(const char* name, int y, int caption, const char* text)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    // The box sits 2 pixels lower than its 16-pixel caption at x 19, and setBuddy ties the caption
    // to it.
    box->setGeometry(0, y + 2, 13, 13);
    // The caption is a label of its own, so that it takes the theme's colour.
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setObjectName(captionName(caption));
    label->setGeometry(19, y, 144, 16);
    label->setBuddy(box);
    m_captions[size_t(caption)] = label;
    return box;
}

void MusicOptionsSection::showValues()
{
    if (!m_values)
        return;
    showCheckValue(*m_chkMusic, m_values->playMusic);
    showCheckValue(*m_chkThemeMusic, m_values->useThemeMusic);
    const QString file = pathToQString(m_values->file);
    // Rewritten only when different, with the box's signals blocked, so the refresh emits nothing
    // to listeners.
    if (m_txtMidi->text() != file) {
        const QSignalBlocker quiet(m_txtMidi);
        m_txtMidi->setText(file);
    }
    m_txtMidi->setEnabled(m_boxes->fileBoxEnabled());
}

} // namespace kalvon
