/*
 * Drawing helpers: pixmaps sized for a device pixel ratio, painter hints, a bold font, and a text
 * outline fitted to a box.
 */
#include "dialogs/look/PictureDrawing.h"

#include <QTransform>

#include <algorithm>

namespace zandrel {

QPixmap NewPixmap(QSize logical, qreal dpr, const QColor& fill) {
    // Each side is rounded on its own, so 55 by 79 at ratio 1.5 gives 83 by 119 device pixels.
    QPixmap pixmap(QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(fill);
    return pixmap;
}

void PreparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont BoldFont(qreal pixelSize, bool condensed) {
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box,
                        bool keepProportions) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    // Text with no ink would divide by zero below, so it comes back unscaled.
    if (ink.isEmpty()) return path;
    qreal sx = box.width() / ink.width();
    qreal sy = box.height() / ink.height();
    if (keepProportions) sx = sy = std::min(sx, sy);
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    // QTransform applies the last step first: the ink's centre moves to 0,0, is scaled, then moves
    // to the box's centre. Ink 10 by 20 in a 40 by 40 box gives min(4, 2) = 2 on both axes when
    // proportions are kept.
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

}  // namespace zandrel
