/*
 * Creates the widgets of the editing pages at page coordinates. place turns a page rectangle into
 * a rectangle in the widget's parent. The frame, caption and button helpers each create a widget
 * on its parent and pass it through place, and the rectangle helpers derive frame geometry from
 * the row grid.
 */
#include "editor/pagelayout.h"

#include "platform/qtext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace kalvon::editor::layout {

void place(QWidget* widget, QWidget* page, const QRect& pageRect)
{
    QPoint offset;
    // Adds up the positions of every ancestor below page. For example, a label whose frame sits at
    // (4,24) on the page and is placed at page (12,46) ends up at (8,22) inside the frame.
    for (QWidget* parent = widget->parentWidget(); parent && parent != page; parent = parent->parentWidget())
        offset += parent->pos();
    widget->setGeometry(pageRect.translated(-offset));
}

QGroupBox* frame(QWidget* parent, QWidget* page, const QString& title, const QRect& pageRect)
{
    auto* box = new QGroupBox(title, parent);
    place(box, page, pageRect);
    return box;
}

QRect frameBelowIncludeBox(int pageHeight)
{
    // Starts 24 down and ends 4 above the page bottom; a page 352 high gives a height of 324,
    // ending at 348.
    return QRect(4, 24, kFrameWidth, pageHeight - 28);
}

QRect subFrameRows(int first, int last, int top)
{
    // Starts 4 above the title row and ends 24 below the top of the last row. With rows 2 to 5 and
    // top 44, y = 44+52-4 = 92 and height = 44+130+24-92 = 106.
    const int y = rowY(first, top) - 4;
    return QRect(8, y, kFrameWidth - 10, rowY(last, top) + 24 - y);
}

QLabel* caption(QWidget* parent, QWidget* page, const QString& text, int y, int x)
{
    auto* label = new QLabel(text, parent);
    // The right edge always reaches kCaptionX + kCaptionWidth = 160 whatever x is, and the label
    // sits 2 lower than the row.
    place(label, page, QRect(x, y + 2, kCaptionWidth + kCaptionX - x, 16));
    return label;
}

QPushButton* button(
    QWidget* parent, QWidget* page, const QString& text, const QRect& pageRect, Button control)
{
    auto* push = new QPushButton(text, parent);
    push->setObjectName(toQString(controlName(control)));
    place(push, page, pageRect);
    return push;
}

QPushButton* browseButton(QWidget* parent, QWidget* page, int y, Button control)
{
    return button(
        parent, page, QStringLiteral("Browse"), QRect(kBrowseX, y - 1, kBrowseWidth, kButtonHeight), control);
}

QPushButton* previewButton(QWidget* parent, QWidget* page, int y, Button control)
{
    return button(parent, page, QStringLiteral("Preview"),
        QRect(kPreviewX, y - 1, kPreviewWidth, kButtonHeight), control);
}

} // namespace kalvon::editor::layout
