/*
 * Lays out one animated image set on a page. buildAnimatedSet first makes the include box and
 * frame through buildIncludedFrame. It then puts the first-frame box with Browse and Preview on
 * row 0. After that come either the plain rows of a set without an animation frame, or the frame
 * count, the animate boxes and an indented Animation Configuration sub-frame. SetRows places
 * captions and binder-made controls, so every control follows the model. The click handlers hold
 * references to entries of the button and preview tables.
 */
#include "editor/animatedsetform.h"

#include "editor/controlbinder.h"
#include "editor/pagecontext.h"
#include "editor/pagelayout.h"
#include "editor/previewpictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QWidget>

namespace kalvon::editor {

namespace {

using namespace layout;

// Linear search; a name missing from imageSetButtons() throws std::invalid_argument, so each
// form's browseButton must be listed there.
const ImageSetButton& imageSetButton(Button name)
{
    for (const ImageSetButton& button : imageSetButtons()) {
        if (button.button == name)
            return button;
    }
    throw std::invalid_argument("no such image set button");
}

// Holds the context and page shared by all rows of one set, so each call gives only its row,
// caption, control and width.
class SetRows {
public:
    SetRows(PageContext& context, QWidget* page)
        : m_context(context)
        , m_page(page)
    {
    }

    // A caption and its box on row `row` of `parent`.
    QLineEdit* box(
        QWidget* parent, int row, const QString& text, TextBox name, int width, int captionX = kCaptionX)
    {
        // Caption at captionX and box at kFieldX share rowY(row), so captions and boxes line up
        // from row to row.
        caption(parent, m_page, text, rowY(row), captionX);
        QLineEdit* edit = m_context.binder.lineEdit(name, parent);
        place(edit, m_page, QRect(kFieldX, rowY(row), width, kFieldHeight));
        return edit;
    }

    QCheckBox* check(QWidget* parent, int row, CheckBox name, const QString& text, int x = kCaptionX)
    {
        QCheckBox* box = m_context.binder.checkBox(name, text, parent);
        // A fixed width of 224; paired checks go one at kCaptionX and one at x 240.
        place(box, m_page, QRect(x, rowY(row), 224, kFieldHeight));
        return box;
    }

private:
    PageContext& m_context;
    QWidget* m_page;
};

} // namespace

void buildAnimatedSet(PageContext& context, QWidget* page, int pageHeight, const AnimatedSetForm& form)
{
    QGroupBox* frame = buildIncludedFrame(context, page, frameBelowIncludeBox(pageHeight), form.includeBox,
        form.includeCaption, form.frame, form.frameTitle, PartChoice::BySelector);

    const ImageSetButton& names = imageSetButton(form.browseButton);
    // Dereferenced without a check, so each form's previewButton must have a preview part.
    const PreviewPart& part = *findPreviewPart(form.previewButton);
    SetRows rows(context, page);
    rows.box(frame, 0, QStringLiteral("First Frame File:"), names.firstFrame.box(), kFieldWidth);
    QPushButton* browse = browseButton(frame, page, rowY(0), names.button);
    QObject::connect(browse, &QPushButton::clicked, frame,
        [&context, &names] { BrowseImageSet(context.state, context.dialogs, names); });
    QPushButton* preview = previewButton(frame, page, rowY(0), part.button);
    QObject::connect(
        preview, &QPushButton::clicked, frame, [&context, &part] { context.previews.build(part); });

    const auto& [transparency, transparencyCaption] = form.transparencyBox;
    if (!form.animationFrame) {
        // The explosion and the bomb always animate: no animation frame, no start or still frame.
        rows.box(frame, 1, QStringLiteral("File Name:"), names.root.box(), kFieldWidth);
        rows.box(frame, 2, QStringLiteral("Extension:"), names.extension.box(), kNumberWidth);
        rows.box(frame, 3, QStringLiteral("Frame Count:"), part.countBox.box(), kNumberWidth);
        rows.box(frame, 4, QStringLiteral("Delay (ms):"), part.delayBox.box(), kNumberWidth);
        // value() throws std::bad_optional_access when the box is absent, so explosion and bomb
        // forms must give a transparency box.
        rows.check(frame, 5, transparency.value(), transparencyCaption);
        return;
    }

    rows.box(frame, 1, QStringLiteral("Frame Count:"), part.countBox.box(), kNumberWidth);
    // The transparency check shares row 1 with the frame count, to its right at x 240.
    if (transparency)
        rows.check(frame, 1, *transparency, transparencyCaption, 240);
    int row = 2;
    // Animate boxes go two per row: even indices at the left, odd ones at x 240. The row advances
    // after each odd one and after the last. Example: four boxes take rows 2 and 3 and leave row
    // at 4; one box takes row 2 and leaves row at 3.
    for (size_t i = 0; i < form.animateBoxes.size(); ++i) {
        const auto& [name, text] = form.animateBoxes[i];
        rows.check(frame, row, name, text, i % 2 == 0 ? kCaptionX : 240);
        if (i % 2 == 1 || i + 1 == form.animateBoxes.size())
            ++row;
    }

    // The sub-frame is sized by subFrameRows for rows row to row + 6, just below the animate
    // boxes, and is enabled by the set's animation frame flag.
    QGroupBox* animation
        = layout::frame(frame, page, QStringLiteral("Animation Configuration"), subFrameRows(row, row + 6));
    context.binder.followEnabled(*form.animationFrame, animation);
    const int indented = kCaptionX + kSubFrameIndent;
    rows.box(animation, row + 1, QStringLiteral("File Name:"), names.root.box(), kFieldWidth, indented);
    rows.box(animation, row + 2, QStringLiteral("Extension:"), names.extension.box(), kNumberWidth, indented);
    // startBox is dereferenced without a check, and stillBox.value() throws when empty, so every
    // set with an animation frame needs both.
    rows.box(
        animation, row + 3, QStringLiteral("Starting Frame:"), part.startBox->box(), kNumberWidth, indented);
    rows.box(
        animation, row + 4, QStringLiteral("Still Frame:"), form.stillBox.value(), kNumberWidth, indented);
    rows.box(animation, row + 5, QStringLiteral("Delay (ms):"), part.delayBox.box(), kNumberWidth, indented);
    rows.check(animation, row + 6, part.reverseBox.value(), QStringLiteral("Reverse Animation"), indented);
}

QGroupBox* buildIncludedFrame(PageContext& context, QWidget* page, const QRect& frameRect,
    CheckBox includeBox, const QString& includeCaption, Frame frame, const QString& frameTitle,
    PartChoice choice)
{
    ControlBinder& binder = context.binder;
    QCheckBox* include = binder.checkBox(includeBox, includeCaption, page);
    // The include box sits just above the frame's top-left corner (4 right, 20 up), so the frame
    // rectangle places both.
    place(include, page, QRect(frameRect.x() + 4, frameRect.y() - 20, 230, 18));
    QGroupBox* box = layout::frame(page, page, frameTitle, frameRect);
    binder.followEnabled(frame, box);
    // Only on pages with a set selector do the box and frame also follow their Visible flags;
    // otherwise they stay shown.
    if (choice == PartChoice::BySelector) {
        binder.followVisible(includeBox, include);
        binder.followVisible(frame, box);
    }
    return box;
}

void buildSetSelector(PageContext& context, QWidget* page, ComboBox list)
{
    // Fixed coordinates along the page's top edge.
    place(new QLabel(QStringLiteral("Data Set to Edit:"), page), page, QRect(240, 6, 108, 16));
    place(context.binder.comboBox(list, page), page, QRect(350, 2, 130, kButtonHeight));
}

} // namespace kalvon::editor
