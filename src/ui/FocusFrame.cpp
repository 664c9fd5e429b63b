/*
 * Strokes one rectangle twice, solid black and then dotted yellow, so black fills the gaps between
 * the dots.
 */
#include "ui/FocusFrame.h"

#include <QPainter>
#include <QWidget>

#include "dialogs/look/Scaling.h"

namespace zandrel {

void DrawFocusFrame(QWidget* widget) {
    QPainter painter(widget);
    const int width = LineWidth(DesignScaleOf(widget)) * 2;
    // Inset by half the pen, whose stroke is centred on the path, so the whole line stays inside
    // the widget.
    const QRectF frame =
        QRectF(widget->rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, width));
    painter.drawRect(frame);
    painter.setPen(QPen(QColor(255, 255, 0), width, Qt::DotLine));
    painter.drawRect(frame);
}

}  // namespace zandrel
