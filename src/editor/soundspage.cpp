/*
 * Lays out the Sounds page: a sounds frame with one row per entry of soundBoxes(), and a music
 * frame to its right, each behind its include check box. Each sound row has a caption, a bound
 * line edit, a Browse button and a Play button. The handlers of both buttons pass the row index to
 * the browsing and tryout functions.
 */
#include "editor/soundspage.h"

#include "editor/animatedsetform.h"
#include "editor/controlbinder.h"
#include "editor/model/browsing.h"
#include "editor/model/soundtryout.h"
#include "editor/pagecontext.h"
#include "editor/pagelayout.h"
#include "platform/qtext.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kalvon::editor {

namespace {

using namespace layout;

// Row captions in the order of soundBoxes().
const char* const kCaptions[] = {
    "Rotate Block:",
    "Drop Block:",
    "Start Game:",
    "Lose Game:",
    "Win Game:",
    "Make Line:",
    "Quad:",
    "Explosion:",
    "Chat Message:",
    "Menu Click:",
    "Shield:",
};

} // namespace

SoundsPage::SoundsPage(PageContext& context, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kPageWidth, 352);
    ControlBinder& binder = context.binder;
    // The frame spans the full 352-high page below its include box, matching the fixed size set
    // above.
    QGroupBox* sounds = buildIncludedFrame(context, this, frameBelowIncludeBox(352), CheckBox::Sounds,
        QStringLiteral("Include Sounds in Theme"), Frame::Sound, QStringLiteral("Sounds"),
        PartChoice::Always);
    const auto boxes = soundBoxes();
    // Row i sits at rowY(i), so row 3 is at 44 + 78 = 122. kCaptions, kBrowseSoundButtons and
    // kPlaySoundButtons are indexed by the same i, so each needs at least as many entries as
    // soundBoxes().
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const int y = rowY(i);
        caption(sounds, this, QString::fromLatin1(kCaptions[i]), y);
        place(binder.lineEdit(boxes[static_cast<size_t>(i)].box(), sounds), this,
            QRect(kFieldX, y, kFieldWidth, kFieldHeight));
        connect(browseButton(sounds, this, y, kBrowseSoundButtons[i]), &QPushButton::clicked, this,
            [&context, i] { BrowseSound(context.state, context.dialogs, i); });
        connect(button(sounds, this, QStringLiteral("Play"),
                    QRect(kPreviewX, y - 1, kPreviewWidth, kButtonHeight), kPlaySoundButtons[i]),
            &QPushButton::clicked, this, [&context, i] { context.tryout.playSound(i); });
    }

    // The right column frame starts at x 488 and is 204 wide, ending at 692 of the 696-wide page.
    QGroupBox* music = buildIncludedFrame(context, this, QRect(kRightColumnX, 24, 204, 104), CheckBox::Music,
        QStringLiteral("Include Music in Theme"), Frame::Music, QStringLiteral("Music"), PartChoice::Always);
    place(binder.lineEdit(TextBox::Music, music), this, QRect(kRightColumnX + 8, 48, 188, kFieldHeight));
    connect(button(music, this, QStringLiteral("Browse"),
                QRect(kRightColumnX + 8, 76, kBrowseWidth, kButtonHeight), Button::BrowseMusic),
        &QPushButton::clicked, this, [&context] { BrowseMusic(context.state, context.dialogs); });
    QPushButton* play = button(music, this, toQString(context.tryout.musicCaption()),
        QRect(kRightColumnX + 100, 76, 96, kButtonHeight), Button::PlayMusic);
    // The caption is read again after the toggle so the button shows the tryout's new music state.
    connect(play, &QPushButton::clicked, this, [&context, play] {
        context.tryout.toggleMusic();
        play->setText(toQString(context.tryout.musicCaption()));
    });
}

} // namespace kalvon::editor
