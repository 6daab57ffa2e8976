/*
 * Paints the picture that PreviewPictures holds for one box, and repaints whenever a listener call
 * names that box.
 */
#include "editor/previewbox.h"

#include "editor/previewpictures.h"
#include "platform/qtext.h"

#include <QPainter>
#include <QPointer>

namespace kalvon::editor {

PreviewBox::PreviewBox(PreviewPictures& pictures, Picture box, Fit fit, QWidget* parent)
    : QWidget(parent)
    , m_pictures(pictures)
    , m_box(box)
    , m_fit(fit)
{
    setObjectName(toQString(controlName(box)));
    // Only clipped boxes are opaque, because only they fill their whole rectangle black before
    // drawing.
    setAttribute(Qt::WA_OpaquePaintEvent, fit == Fit::Clip);
    // The QPointer lets the listener outlive the widget: once the widget is destroyed, the call
    // does nothing.
    pictures.addListener([self = QPointer<PreviewBox>(this), box](Picture changed) {
        if (self && changed == box)
            self->update();
    });
}

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& image = m_pictures.picture(m_box).image();
    if (m_fit == Fit::Clip) {
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, image);
        return;
    }
    if (image.isNull())
        return;
    // Scales to fit with the aspect ratio kept but never enlarges, because boundedTo caps the size
    // at the image's own. A 400x200 image in a 100x100 box is drawn at 100x50.
    const QSize size = image.size().scaled(this->size(), Qt::KeepAspectRatio).boundedTo(image.size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
}

} // namespace kalvon::editor
