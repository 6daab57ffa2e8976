/*
 * Draws the pictures that live outside the theme, mixing QPainter drawing with direct pixel
 * writes. gem paints a bevelled block pixel by pixel, and programIcon lays six such blocks as a K
 * over a rounded gradient back; themeMakerIcon paints a brush over a fresh program icon. The
 * splash, loading bar and about picture share the canvas, gradient, bevel and opaque helpers, and
 * editorTabIcon chooses one small drawing per tab. Wherever pixels are written directly (gem,
 * drawTile16), the painter on that image is ended first and only begun again afterwards.
 */
#include "extras.h"

#include "blocks.h"
#include "brand.h"
#include "layout.h"
#include "paint.h"
#include "palette.h"

#include <QPainterPath>
#include <cmath>

namespace kalvon::themegen {

namespace {

// A block of any size with an outline, a lit top-left and a shaded bottom-right. Their lines are
// one pixel wide up to 47-pixel blocks and grow with the block above that (the desktop icons).
void gem(QImage& image, int ox, int oy, int size, QColor base)
{
    // Outline width: size 47 gives 1, 48 gives 2, 96 gives 4.
    const int line = std::max(1, size / 24);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int edge = std::min({ x, y, size - 1 - x, size - 1 - y }) / line;
            // Interior runs from lighter at the top to darker at the bottom; the max keeps a
            // 1-pixel block from dividing by zero.
            QColor c = mix(shade(base, 1.12), shade(base, 0.82), double(y) / std::max(1, size - 1));
            if (edge == 0)
                c = shade(base, 0.38);
            else if (edge == 1 && size >= 6) {
                const int lit = 2 * line;
                // A ring pixel is lit only when it is near the top or left and not near the bottom
                // or right, so the top-right and bottom-left ends turn dark: with size 7, lit 2,
                // pixel (1,5) fails y < 5 and is shaded.
                c = (x < lit || y < lit) && x < size - lit && y < size - lit ? shade(base, 1.45)
                                                                             : shade(base, 0.62);
            }
            // No clipping: callers keep the whole block inside the image.
            image.setPixelColor(ox + x, oy + y, c);
        }
}

} // namespace

QImage programIcon(int size)
{
    QImage icon = canvas(size, size);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath back;
        const double r = size / 5.0;
        // The half-pixel inset and size - 1 keep a 1-pixel outline on pixel centres inside the
        // picture.
        back.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), r, r);
        QLinearGradient g(0, 0, 0, size);
        g.setColorAt(0, QColor(40, 52, 82));
        g.setColorAt(1, QColor(12, 16, 28));
        p.fillPath(back, g);
        // 128 gives a 3.2-pixel pen, 32 to 63 get 1.5, smaller icons 1.
        const double pen = size >= 64 ? size / 40.0 : size >= 32 ? 1.5 : 1.0;
        p.setPen(QPen(shade(palette::kCyan, 0.85), pen));
        p.drawPath(back);
    }
    // The K of the emblem on a 3 x 3 grid of blocks.
    const int block = (size - (size >= 32 ? 8 : 4)) / 3;
    const int origin = (size - 3 * block) / 2;
    const struct {
        int col, row, colour;
    } blocks[] = { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 2, 0 }, { 1, 1, 1 }, { 2, 0, 3 }, { 2, 2, 3 } };
    for (const auto& b : blocks)
        gem(icon, origin + b.col * block, origin + b.row * block, block, palette::kBlock[b.colour]);
    return icon;
}

QImage themeMakerIcon(int size)
{
    QImage icon = programIcon(size);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A brush lying across the emblem from the top right, its tip painting the bottom-left.
    p.translate(size / 2.0, size / 2.0);
    p.rotate(45);
    p.scale(size / 32.0, size / 32.0);
    const QColor wood(196, 128, 60);
    const QColor ferrule(206, 212, 224);
    const QColor paint = palette::kAmber;
    p.setPen(QPen(palette::kEdgeDark, 0.9));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(-2.2, -17, 4.4, 16), 1.6, 1.6);
    p.setBrush(ferrule);
    p.drawRect(QRectF(-2.6, -1.5, 5.2, 5));
    QPainterPath tip;
    // Two cubic curves run from the ferrule's lower left corner to a point at (0, 14.5) and back
    // to its lower right corner.
    tip.moveTo(-2.6, 3.5);
    tip.cubicTo(-3.2, 9, -0.8, 12.5, 0, 14.5);
    tip.cubicTo(0.8, 12.5, 3.2, 9, 2.6, 3.5);
    tip.closeSubpath();
    p.setBrush(paint);
    p.drawPath(tip);
    return icon;
}

QImage splashImage(const QString& subtitle)
{
    QImage image = canvas(layout::kSplashWidth, layout::kSplashHeight);
    QPainter p(&image);
    verticalGradient(p, image.rect(), QColor(24, 30, 52), QColor(8, 10, 18));
    // A cyan glow of alpha 60 fading to nothing over 220 pixels.
    QRadialGradient glow(QPointF(216, 92), 220);
    glow.setColorAt(0, QColor(58, 206, 255, 60));
    glow.setColorAt(1, QColor(58, 206, 255, 0));
    p.fillRect(image.rect(), glow);
    // A faint grid and a scatter of falling blocks behind the word mark.
    for (int x = 0; x < image.width(); x += 16)
        p.fillRect(QRect(x, 0, 1, image.height()), QColor(255, 255, 255, 8));
    for (int y = 0; y < image.height(); y += 16)
        p.fillRect(QRect(0, y, image.width(), 1), QColor(255, 255, 255, 8));
    // Ended so drawTile16 can write the tiles directly; begun again after them.
    p.end();
    // Positions sit on the 16-pixel grid; code is passed to drawTile16 as it stands.
    const struct {
        int x, y, code;
    } tiles[] = { { 16, 16, 0 }, { 16, 32, 0 }, { 16, 48, 0 }, { 16, 64, 0 }, { 384, 24, 3 }, { 400, 24, 3 },
        { 400, 40, 3 }, { 400, 56, 3 }, { 48, 144, 4 }, { 64, 144, 4 }, { 64, 160, 4 }, { 80, 160, 4 },
        { 352, 152, 1 }, { 368, 152, 1 }, { 384, 152, 1 }, { 368, 136, 1 }, { 320, 168, 5 }, { 336, 168, 5 },
        { 320, 184, 5 }, { 336, 184, 5 }, { 96, 184, 2 }, { 112, 184, 2 }, { 112, 168, 8 }, { 128, 168, 2 } };
    for (const auto& t : tiles)
        drawTile16(image, t.x, t.y, t.code, 0);
    p.begin(&image);
    drawEmblem(p, QPointF(88, 92), 44, palette::kCyan);
    drawWordmark(p, QRectF(140, 50, 270, 70), 52);
    QFont font = headingFont(11);
    drawShadowText(p, QRect(150, 118, 250, 18), Qt::AlignCenter, subtitle, font, QColor(190, 204, 230),
        palette::kEdgeDark);
    bevel(p, image.rect(), QColor(80, 96, 132), QColor(4, 6, 10));
    return opaque(image);
}

QImage loadingBar()
{
    QImage image = canvas(layout::kLoadingBarWidth, layout::kLoadingBarHeight);
    QPainter p(&image);
    verticalGradient(p, image.rect(), QColor(10, 13, 22), QColor(16, 20, 32));
    // Segments are 5 wide every 7 pixels and stop 2 short of the right edge: with a width of 433,
    // x runs 2, 9, ..., 422, giving 61 segments.
    for (int x = 2; x + 5 <= layout::kLoadingBarWidth - 2; x += 7) {
        // Fraction across the bar, so colour moves from cyan at the left toward violet at the
        // right.
        const double t = double(x) / layout::kLoadingBarWidth;
        const QColor c = mix(palette::kCyan, QColor(150, 96, 236), t);
        const QRect segment(x, 3, 5, 11);
        verticalGradient(p, segment, shade(c, 1.4), shade(c, 0.7));
        // The top row of each segment is brightest.
        p.fillRect(QRect(x, 3, 5, 1), shade(c, 1.7));
    }
    bevel(p, image.rect(), QColor(6, 8, 14), QColor(70, 84, 118));
    return opaque(image);
}

QImage aboutImage()
{
    QImage image = canvas(96, 96);
    QPainter p(&image);
    verticalGradient(p, image.rect(), QColor(30, 38, 60), QColor(10, 13, 22));
    drawEmblem(p, QPointF(48, 42), 32, palette::kCyan);
    drawText(
        p, QRect(0, 76, 96, 16), Qt::AlignCenter, QStringLiteral("KALVON"), headingFont(11), palette::kText);
    bevel(p, image.rect(), QColor(80, 96, 132), QColor(4, 6, 10));
    return opaque(image);
}

QImage editorTabIcon(int tab)
{
    QImage icon = canvas(16, 16);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(36, 56, 96);
    // Cases 0 to 4 draw their own picture; 5 and any other value fall to the note.
    switch (tab) {
    case 0: // general: an information mark
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 130, 210));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7, 3.5, 2.2, 2.2));
        p.drawRect(QRectF(7, 7, 2.2, 5.5));
        break;
    case 1: // interface: a small window
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(236, 242, 250));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.fillRect(QRectF(2, 3, 12, 3), QColor(40, 130, 210));
        break;
    case 2: // background: a landscape picture
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(150, 200, 240));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 160, 90));
        p.drawPolygon(
            QPolygonF({ QPointF(2, 13), QPointF(7, 7), QPointF(10, 10), QPointF(12, 8), QPointF(14, 13) }));
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QRectF(10, 4, 3, 3));
        break;
    case 3: // blocks: four tiles
        // The painter is ended before gem writes pixels: 7-pixel blocks at (1,1), (8,1), (1,8),
        // (8,8) in block colours 0, 2, 4 and 5.
        p.end();
        for (int i = 0; i < 4; ++i)
            gem(icon, 1 + 7 * (i % 2), 1 + 7 * (i / 2), 7, palette::kBlock[i == 3 ? 5 : i * 2]);
        return icon;
    case 4: { // miscellaneous graphics: a burst
        QPainterPath star;
        for (int i = 0; i < 16; ++i) {
            // Sixteen points at 22.5-degree steps, alternating radius 7.2 and 3.0, make an
            // eight-pointed star.
            const double a = i * 3.14159265358979 / 8;
            const double r = i % 2 ? 3.0 : 7.2;
            const QPointF pt(8 + r * std::cos(a), 8 + r * std::sin(a));
            i == 0 ? star.moveTo(pt) : star.lineTo(pt);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(170, 70, 20), 1));
        p.setBrush(QColor(255, 170, 50));
        p.drawPath(star);
        break;
    }
    default: // sounds and music: a note
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QRectF(2, 10, 5, 4));
        p.drawEllipse(QRectF(9, 8, 5, 4));
        p.drawRect(QRectF(5.5, 3, 1.5, 9));
        p.drawRect(QRectF(12.5, 1.5, 1.5, 8.5));
        p.drawPolygon(QPolygonF({ QPointF(5.5, 3), QPointF(14, 1.5), QPointF(14, 4), QPointF(5.5, 5.5) }));
        break;
    }
    return icon;
}

} // namespace kalvon::themegen
