/*
 * Lays out the General page. It holds a frame of captioned text fields, a theme type combo box,
 * resource and skin rows with browse buttons, a description area with a generate button, and the
 * splash picture on the right. Fields come from the ControlBinder by control name. The button
 * lambdas capture the page context by reference, so the context must outlive the page.
 */
#include "editor/generalpage.h"

#include "editor/controlbinder.h"
#include "editor/model/browsing.h"
#include "editor/model/description.h"
#include "editor/pagecontext.h"
#include "editor/pagelayout.h"
#include "platform/picturefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kalvon::editor {

namespace {

using namespace layout;

// The rows of this page start right below the frame's title: it has no include box.
constexpr int kTop = 24;

// Row positions come from layout::rowY, starting at kTop instead of below an include box.
int generalRow(int row)
{
    return rowY(row, kTop);
}

} // namespace

GeneralPage::GeneralPage(PageContext& context, QWidget* parent)
    : QWidget(parent)
{
    // The page is 352 pixels high and its frame 344 high, starting 4 pixels down.
    setFixedSize(kPageWidth, 352);
    ControlBinder& binder = context.binder;
    QGroupBox* general
        = frame(this, this, QStringLiteral("General Theme Information"), QRect(4, 4, kFrameWidth, 344));

    // Puts a caption and a bound line edit on the same row.
    const auto textRow = [&](int row, const QString& text, TextBox name) {
        caption(general, this, text, generalRow(row));
        place(
            binder.lineEdit(name, general), this, QRect(kFieldX, generalRow(row), kFieldWidth, kFieldHeight));
    };
    textRow(0, QStringLiteral("Theme Name:"), TextBox::ThemeName);
    textRow(1, QStringLiteral("Theme Author:"), TextBox::Author);
    textRow(2, QStringLiteral("Theme Version"), TextBox::Version);
    caption(general, this, QStringLiteral("Theme Type:"), generalRow(3));
    // The combo box is raised one pixel and given button height, so it lines up with the text
    // fields.
    place(binder.comboBox(ComboBox::Type, general), this,
        QRect(kFieldX, generalRow(3) - 1, 160, kButtonHeight));

    // The longest caption of the editor takes two lines.
    QLabel* resourceCaption
        = caption(general, this, QStringLiteral("Resource File(Theme Type 1):"), generalRow(4) - 7);
    // The caption starts 7 pixels above its row and is 32 pixels high, so its two wrapped lines
    // sit beside the field.
    resourceCaption->setWordWrap(true);
    resourceCaption->resize(resourceCaption->width(), 32);
    QLineEdit* resource = binder.lineEdit(TextBox::Resource, general);
    place(resource, this, QRect(kFieldX, generalRow(4), kFieldWidth, kFieldHeight));
    // The resource field and its browse button take their enabled state from the model's controls
    // of the same names.
    binder.followEnabled(TextBox::Resource, resource);
    QPushButton* browseResource = browseButton(general, this, generalRow(4), Button::BrowseResource);
    binder.followEnabled(Button::BrowseResource, browseResource);
    connect(browseResource, &QPushButton::clicked, this,
        [&context] { BrowseResource(context.state, context.dialogs, context.tempDir); });

    caption(general, this, QStringLiteral("Theme Description:"), generalRow(5));
    QPlainTextEdit* description = binder.textArea(TextBox::Description, general);
    place(description, this, QRect(kFieldX, generalRow(5), 306, 98));
    QPushButton* generate = button(general, this, QStringLiteral("Generate Description"),
        QRect(kCaptionX, generalRow(6), 146, 24), Button::GenerateDescription);
    connect(generate, &QPushButton::clicked, this, [&context] { GenerateDescription(context.state); });

    // The type 0 frame covers rows 9 to 11. Its enabled state follows Frame::Theme0, and a
    // disabled Qt frame disables every widget inside it.
    QGroupBox* typeZero = frame(general, this, QStringLiteral("Theme Type 0"), subFrameRows(9, 11, kTop));
    binder.followEnabled(Frame::Theme0, typeZero);
    // Captions inside the sub-frame are indented by kSubFrameIndent.
    const int indented = kCaptionX + kSubFrameIndent;
    caption(typeZero, this, QStringLiteral("Skin File:"), generalRow(10), indented);
    place(binder.lineEdit(TextBox::SkinFile, typeZero), this,
        QRect(kFieldX, generalRow(10), kFieldWidth, kFieldHeight));
    connect(browseButton(typeZero, this, generalRow(10), Button::BrowseSkin), &QPushButton::clicked, this,
        [&context] { BrowseSkin(context.state, context.dialogs); });
    QCheckBox* transparent = binder.checkBox(
        CheckBox::SkinTransparent, QStringLiteral("Use Skin File Transparency Effects"), typeZero);
    place(transparent, this, QRect(indented, generalRow(11), 300, kFieldHeight));

    // The splash picture is stretched to fill its 204x94 place.
    auto* splash = new QLabel(this);
    splash->setPixmap(QPixmap::fromImage(loadProgramImage(context.imagesDir / "editor_splash.png")));
    splash->setScaledContents(true);
    place(splash, this, QRect(kRightColumnX, 24, 204, 94));
}

} // namespace kalvon::editor
