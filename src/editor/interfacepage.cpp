/*
 * Lays out the Interface page: an include check box above a frame with one row per entry of
 * interfaceBoxes(). Each row holds a caption, a bound text field, a browse button and a preview
 * button. A menu transparency check box follows, and a scaled preview picture sits on the right.
 */
#include "editor/interfacepage.h"

#include "editor/animatedsetform.h"
#include "editor/controlbinder.h"
#include "editor/model/browsing.h"
#include "editor/pagecontext.h"
#include "editor/pagelayout.h"
#include "editor/previewbox.h"
#include "editor/previewpictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvon::editor {

namespace {

using namespace layout;

// Captions in the order of interfaceBoxes().
const char* const kCaptions[] = {
    "Main/Fields Screen:",
    "Options Screen:",
    "Theme Previewer Screen:",
    "Server Screen:",
    "Chat Screen:",
    "Client Connect Screen:",
    "High Score Screen:",
    "Miscellaneous Screen:",
    "Menu Graphics:",
    "Internet Field Screen:",
};

} // namespace

InterfacePage::InterfacePage(PageContext& context, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kPageWidth, 352);
    ControlBinder& binder = context.binder;
    QGroupBox* iface = buildIncludedFrame(context, this, frameBelowIncludeBox(352), CheckBox::Iface,
        QStringLiteral("Include Interface in Theme"), Frame::Iface, QStringLiteral("Interface"),
        PartChoice::Always);

    const auto boxes = interfaceBoxes();
    // kCaptions, kBrowseIfaceButtons and kPreviewIfaceButtons are indexed by the same i, so each
    // must have at least as many entries as interfaceBoxes() returns.
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const int y = rowY(i);
        caption(iface, this, QString::fromLatin1(kCaptions[i]), y);
        place(binder.lineEdit(boxes[static_cast<size_t>(i)].box(), iface), this,
            QRect(kFieldX, y, kFieldWidth, kFieldHeight));
        // i is captured by value, so each row's buttons browse and preview that row's picture.
        connect(browseButton(iface, this, y, kBrowseIfaceButtons[i]), &QPushButton::clicked, this,
            [&context, i] { BrowseInterface(context.state, context.dialogs, i); });
        connect(previewButton(iface, this, y, kPreviewIfaceButtons[i]), &QPushButton::clicked, this,
            [&context, i] { context.previews.previewInterface(i); });
    }
    QCheckBox* transparent = binder.checkBox(
        CheckBox::IMenuTransparent, QStringLiteral("Enable Menu Graphic Transparency"), iface);
    // The transparency check box is placed at row 10, after the picture rows.
    place(transparent, this, QRect(kCaptionX, rowY(10), 300, kFieldHeight));

    place(new QLabel(QStringLiteral("Preview:"), this), this, QRect(kRightColumnX, 24, 204, 16));
    // Shows Picture::IPreview scaled to fill 204x166.
    auto* preview = new PreviewBox(context.previews, Picture::IPreview, PreviewBox::Fit::Scale, this);
    place(preview, this, QRect(kRightColumnX, 42, 204, 166));
}

} // namespace kalvon::editor
