/*
 * Builds the blocks page from three animated sets sharing one page height: the game blocks, the
 * next-block window and the special window. It adds the list that picks which set is shown and
 * three clipped previews at fixed places to the right.
 */
#include "editor/blockspage.h"

#include "editor/animatedsetform.h"
#include "editor/pagecontext.h"
#include "editor/pagelayout.h"
#include "editor/previewbox.h"

namespace kalvon::editor {

namespace {
constexpr int kHeight = 352;
}

BlocksPage::BlocksPage(PageContext& context, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(layout::kPageWidth, kHeight);
    // Four animate boxes fill two rows, and this is the only one of the three sets with a
    // transparency box; that check sits beside the frame count.
    buildAnimatedSet(context, this, kHeight,
        { CheckBox::Blk, QStringLiteral("Include Game Blocks"), Frame::Blocks, QStringLiteral("Game Blocks"),
            Button::BrowseBlocks, Button::PreviewBlocks,
            { { CheckBox::BlkAni, QStringLiteral("Animated Blocks") },
                { CheckBox::SpecAni, QStringLiteral("Animated Specials") },
                { CheckBox::InetBlkAni, QStringLiteral("Animated Internet Blocks") },
                { CheckBox::InetSpecAni, QStringLiteral("Animated Internet Specials") } },
            Frame::BlkAni, TextBox::BlkStill, { CheckBox::BlkTrans, QStringLiteral("Transparent Blocks") } });
    // The next window and special window sets each have one animate box and no transparency box.
    buildAnimatedSet(context, this, kHeight,
        { CheckBox::Next, QStringLiteral("Include Next Window GFX"), Frame::Next,
            QStringLiteral("Next Block Window"), Button::BrowseNext, Button::PreviewNext,
            { { CheckBox::NextAni, QStringLiteral("Animated Blocks") } }, Frame::NextAni, TextBox::NextStill,
            {} });
    buildAnimatedSet(context, this, kHeight,
        { CheckBox::SW, QStringLiteral("Include Special Window GFX"), Frame::SW,
            QStringLiteral("Special Window"), Button::BrowseSpec, Button::PreviewSpec,
            { { CheckBox::SWAni, QStringLiteral("Animated Special Window") } }, Frame::SWAni,
            TextBox::SWStill, {} });
    buildSetSelector(context, this, ComboBox::Blocks);
    // Creates a clipped preview of one picture and places it; the page owns each preview through
    // Qt parenting.
    const auto previewBox = [&](Picture box, const QRect& rect) {
        layout::place(new PreviewBox(context.previews, box, PreviewBox::Fit::Clip, this), this, rect);
    };
    previewBox(Picture::PreviewBlk, QRect(540, 28, 96, 80));
    previewBox(Picture::PreviewNext, QRect(550, 120, 77, 77));
    previewBox(Picture::PreviewSW, QRect(510, 210, 160, 16));
}

} // namespace kalvon::editor
