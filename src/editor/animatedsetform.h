#pragma once
// The rows of one animated image set on a page (background, internet background, blocks,
// next-block window, special window, explosion, bomb): its include box and frame, the first
// frame's file with Browse and Preview, the frame count, the animate boxes and the
// "Animation Configuration" frame, or for the explosion and bomb their plain rows.

#include "editor/model/animationpreview.h"
#include "editor/model/browsing.h"

#include <QRect>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QGroupBox;
class QWidget;

namespace kalvon::editor {

struct PageContext;

struct AnimatedSetForm {
    CheckBox includeBox;
    QString includeCaption;
    Frame frame;
    QString frameTitle;
    Button browseButton; // an entry of imageSetButtons()
    Button previewButton; // an entry of previewParts()
    std::vector<std::pair<CheckBox, QString>> animateBoxes;
    std::optional<Frame> animationFrame; // nothing for a set without one (explosion, bomb)
    std::optional<TextBox> stillBox; // nothing likewise
    std::pair<std::optional<CheckBox>, QString> transparencyBox; // no box for none
};

void buildAnimatedSet(PageContext& context, QWidget* page, int pageHeight, const AnimatedSetForm& form);

// A part's include box at the top left of a page and its frame below it, enabled while the box
// is ticked; a part of a page with a "Data Set to Edit:" list is also shown only while chosen.
enum class PartChoice { Always, BySelector };
QGroupBox* buildIncludedFrame(PageContext& context, QWidget* page, const QRect& frameRect,
    CheckBox includeBox, const QString& includeCaption, Frame frame, const QString& frameTitle,
    PartChoice choice);

// The "Data Set to Edit:" list of a page with several sets, beside the include boxes.
void buildSetSelector(PageContext& context, QWidget* page, ComboBox list);

} // namespace kalvon::editor
