// The tools every picture of the game is drawn with: a pixmap at a device pixel ratio, a painter
// made ready for smooth drawing, a bold font and a text's outline fitted to a box.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

namespace zandrel {

// An empty picture of `logical` size at ratio `dpr`, filled with `fill`.
QPixmap NewPixmap(QSize logical, qreal dpr, const QColor& fill = Qt::transparent);

// Antialiased shapes, text and scaled pixmaps.
void PreparePainter(QPainter& painter);

// A new picture of the given logical size, painted by `draw`; the painter has ended on return.
template <typename Draw>
QPixmap Painted(QSize logical, qreal dpr, Draw&& draw) {
    QPixmap pixmap = NewPixmap(logical, dpr);
    if (dpr < 1) {
        // A painter scales by a pixmap's ratio only when it is 1 or more: below, the picture is
        // drawn in device pixels through a transform, and given its ratio afterwards.
        pixmap.setDevicePixelRatio(1.0);
        {
            QPainter painter(&pixmap);
            PreparePainter(painter);
            painter.scale(pixmap.width() / qreal(logical.width()),
                          pixmap.height() / qreal(logical.height()));
            draw(painter);
        }
        pixmap.setDevicePixelRatio(dpr);
        return pixmap;
    }
    {
        QPainter painter(&pixmap);
        PreparePainter(painter);
        draw(painter);
    }
    return pixmap;
}

// A bold sans-serif font of `pixelSize` pixels, condensed when asked.
QFont BoldFont(qreal pixelSize, bool condensed = false);

// The outline of a text, scaled so that its ink fills `box` as far as the proportions allow, and
// centred in it.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box,
                        bool keepProportions = true);

}  // namespace zandrel
