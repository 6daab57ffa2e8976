/*
 * Lays out the Misc page. It holds the explosion and bomb animated sets, a colour frame and a misc
 * images frame, a set selector on ComboBox::Misc, and three preview boxes. Every part is built
 * with the same page height. The two frames get the same frameBelowIncludeBox rectangle and both
 * use PartChoice::BySelector. Button lambdas capture the page context by reference, so it must
 * outlive the page.
 */
#include "editor/miscpage.h"

#include "editor/animatedsetform.h"
#include "editor/controlbinder.h"
#include "editor/model/browsing.h"
#include "editor/model/controls.h"
#include "editor/pagecontext.h"
#include "editor/pagelayout.h"
#include "editor/previewbox.h"
#include "editor/previewpictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kalvon::editor {

namespace {

using namespace layout;

constexpr int kHeight = 352;

// The colour rows are closer than the others: twelve of them fill the frame.
constexpr int kColorTop = 40;
// Colour row i starts at 40 + 25 * i, so row 0 is at 40 and row 11 at 315.
constexpr int kColorPitch = 25;

// Captions in the colour boxes' index order.
const char* const kColorCaptions[] = {
    "Title:",
    "Fields:",
    "Options:",
    "Theme:",
    "Server:",
    "Connect:",
    "Internet:",
    "High Score Title:",
    "High Score Normal:",
    "High Score First:",
    "High Score Second:",
    "High Score Third:",
};

// Captions in the misc picture boxes' index order.
const char* const kMiscCaptions[] = {
    "Game Door 1:",
    "Game Door 2:",
    "Internet Door:",
    "Win Game Image:",
    "Internet Win Image:",
    "Height Led:",
    "Warning Image:",
    "Team Font:",
};

} // namespace

MiscPage::MiscPage(PageContext& context, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kPageWidth, kHeight);
    // The last member pairs each set's transparency check box control with its caption.
    buildAnimatedSet(context, this, kHeight,
        { CheckBox::Explosion, QStringLiteral("Include Explosion in Theme"), Frame::Explosion,
            QStringLiteral("Explosion"), Button::BrowseExplosion, Button::PreviewExplosion, {}, std::nullopt,
            std::nullopt, { CheckBox::ExplosionTrans, QStringLiteral("Transparent Explosion") } });
    buildAnimatedSet(context, this, kHeight,
        { CheckBox::Bomb, QStringLiteral("Include Bomb in Theme"), Frame::Bomb, QStringLiteral("Block Bomb"),
            Button::BrowseBomb, Button::PreviewBomb, {}, std::nullopt, std::nullopt,
            { CheckBox::BombTrans, QStringLiteral("Transparent Blocks") } });
    buildColors(context);
    buildMiscImages(context);
    buildSetSelector(context, this, ComboBox::Misc);

    // The explosion preview is clipped to 192x64 and the bomb preview to 64x64, while the misc
    // picture is scaled into 204x176.
    place(new PreviewBox(context.previews, Picture::PreviewExplosion, PreviewBox::Fit::Clip, this), this,
        QRect(496, 28, 192, 64));
    place(new PreviewBox(context.previews, Picture::PreviewBomb, PreviewBox::Fit::Clip, this), this,
        QRect(496, 100, 64, 64));
    place(new PreviewBox(context.previews, Picture::PreviewMisc, PreviewBox::Fit::Scale, this), this,
        QRect(kRightColumnX, 172, 204, 176));
}

void MiscPage::buildColors(PageContext& context)
{
    QGroupBox* colors = buildIncludedFrame(context, this, frameBelowIncludeBox(kHeight), CheckBox::Color,
        QStringLiteral("Include Colors in Theme"), Frame::Color, QStringLiteral("Theme Colors"),
        PartChoice::BySelector);
    // kColorCaptions, kColorBoxes and kBrowseColorButtons are indexed by i, so each needs at least
    // kColorCount entries.
    for (int i = 0; i < kColorCount; ++i) {
        const int y = kColorTop + kColorPitch * i;
        caption(colors, this, QString::fromLatin1(kColorCaptions[i]), y);
        // The text field is 100 wide. The swatch for colour i sits at x 252, one pixel lower, and
        // the Browse button at x 296, one pixel higher.
        place(context.binder.lineEdit(kColorBoxes[i], colors), this, QRect(kFieldX, y, 100, kFieldHeight));
        place(context.binder.swatch(i, colors), this, QRect(252, y + 1, 40, 18));
        connect(button(colors, this, QStringLiteral("Browse"), QRect(296, y - 1, kBrowseWidth, kButtonHeight),
                    kBrowseColorButtons[i]),
            &QPushButton::clicked, this, [&context, i] { BrowseColor(context.state, context.dialogs, i); });
    }
}

void MiscPage::buildMiscImages(PageContext& context)
{
    QGroupBox* images = buildIncludedFrame(context, this, frameBelowIncludeBox(kHeight), CheckBox::MImg,
        QStringLiteral("Include Misc. Images in Theme"), Frame::MImg, QStringLiteral("Miscellaneous Images"),
        PartChoice::BySelector);
    // kMiscCaptions, kMiscImageBoxes and both button tables are indexed by i, so each needs at
    // least kMiscImageCount entries.
    for (int i = 0; i < kMiscImageCount; ++i) {
        const int y = rowY(i);
        caption(images, this, QString::fromLatin1(kMiscCaptions[i]), y);
        place(context.binder.lineEdit(kMiscImageBoxes[i], images), this,
            QRect(kFieldX, y, kFieldWidth, kFieldHeight));
        connect(browseButton(images, this, y, kBrowseMiscButtons[i]), &QPushButton::clicked, this,
            [&context, i] { BrowseMiscImage(context.state, context.dialogs, i); });
        connect(previewButton(images, this, y, kPreviewMiscButtons[i]), &QPushButton::clicked, this,
            [&context, i] { context.previews.previewMiscImage(i); });
    }
    // The two transparency check boxes take rows 8 and 9, below the image rows.
    place(context.binder.checkBox(CheckBox::WinTrans, QStringLiteral("Win Game Image Transparent"), images),
        this, QRect(kCaptionX, rowY(8), 300, kFieldHeight));
    place(context.binder.checkBox(
              CheckBox::WinInetTrans, QStringLiteral("Internet Win Game Image Transparent"), images),
        this, QRect(kCaptionX, rowY(9), 300, kFieldHeight));
}

} // namespace kalvon::editor
