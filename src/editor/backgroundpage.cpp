/*
 * Builds the background page from two animated sets at one page height, the normal and the
 * internet background. It adds the Data Set to Edit list that shows one of them at a time, and a
 * clipped preview of the background picture.
 */
#include "editor/backgroundpage.h"

#include "editor/animatedsetform.h"
#include "editor/pagecontext.h"
#include "editor/pagelayout.h"
#include "editor/previewbox.h"

namespace kalvon::editor {

namespace {
constexpr int kHeight = 408;
}

BackgroundPage::BackgroundPage(PageContext& context, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(layout::kPageWidth, kHeight);
    // Neither set has a transparency box ({}), and each has a single animate box.
    buildAnimatedSet(context, this, kHeight,
        { CheckBox::BG, QStringLiteral("Include Game Backgrond"), Frame::Background,
            QStringLiteral("Game Background"), Button::BrowseBG, Button::PreviewBG,
            { { CheckBox::BGAni, QStringLiteral("Animated Background") } }, Frame::BGAni, TextBox::BGStill,
            {} });
    buildAnimatedSet(context, this, kHeight,
        { CheckBox::IBG, QStringLiteral("Include Game Internet Backgrond"), Frame::IBG,
            QStringLiteral("Game Internet Background"), Button::BrowseIBG, Button::PreviewIBG,
            { { CheckBox::IBGAni, QStringLiteral("Animated Internet Background") } }, Frame::IBGAni,
            TextBox::IBGStill, {} });
    buildSetSelector(context, this, ComboBox::Fields);
    // Parented to the page, which owns it through Qt.
    auto* preview = new PreviewBox(context.previews, Picture::PreviewBG, PreviewBox::Fit::Clip, this);
    layout::place(preview, this, QRect(496, 28, 192, 352));
}

} // namespace kalvon::editor
