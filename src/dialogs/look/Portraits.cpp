#include "dialogs/look/Portraits.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "dialogs/look/PictureDrawing.h"

namespace zandrel {

namespace {

void DrawEye(QPainter& p, QPointF c, qreal r, const QColor& iris) {
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r * 1.4, r);
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(c + QPointF(0.3, 0.2), r * 0.75, r * 0.75);
    p.setBrush(Qt::black);
    p.drawEllipse(c + QPointF(0.3, 0.2), r * 0.35, r * 0.35);
}

void Backdrop(QPainter& p, QSize size, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(QPoint(0, 0), size), g);
}

// Hector: a black bowler hat, dark hair at the sides and a big curled moustache.
void DrawHector(QPainter& p, QSize size) {
    Backdrop(p, size, QColor(170, 200, 230), QColor(100, 130, 180));
    const QColor skin(240, 196, 160);
    // Shoulders: a dark suit with a white collar and red tie.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 50, 70));
    p.drawEllipse(QRectF(2, 50, 44, 26));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{17, 50}, {31, 50}, {24, 59}}));
    p.setBrush(QColor(190, 20, 30));
    p.drawPolygon(QPolygonF({{22.5, 52}, {25.5, 52}, {26, 61}, {24, 62}, {22, 61}}));
    // Neck, ears and head.
    p.setBrush(skin.darker(110));
    p.drawRect(QRectF(19, 42, 10, 10));
    p.setPen(QPen(QColor(150, 100, 80), 0.8));
    p.setBrush(skin);
    p.drawEllipse(QRectF(8, 27, 6, 9));
    p.drawEllipse(QRectF(34, 27, 6, 9));
    p.drawEllipse(QRectF(11, 14, 26, 34));
    // Hair at the sides.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 35, 25));
    p.drawChord(QRectF(11, 15, 8, 16), 90 * 16, 180 * 16);
    p.drawChord(QRectF(29, 15, 8, 16), 270 * 16, 180 * 16);
    // The bowler: a round crown and a curled brim.
    p.setBrush(QColor(25, 25, 25));
    p.drawChord(QRectF(12, 2, 24, 28), 0, 180 * 16);
    p.setPen(QPen(QColor(25, 25, 25), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 17), QPointF(40, 17));
    p.setPen(QPen(QColor(120, 20, 20), 2));
    p.drawLine(QPointF(13, 14), QPointF(35, 14));
    // Eyes, eyebrows, nose.
    DrawEye(p, QPointF(19, 27), 2.2, QColor(90, 60, 30));
    DrawEye(p, QPointF(29, 27), 2.2, QColor(90, 60, 30));
    p.setPen(QPen(QColor(40, 30, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.5, 23), QPointF(21.5, 22.5));
    p.drawLine(QPointF(26.5, 22.5), QPointF(32.5, 23));
    p.setPen(QPen(QColor(170, 110, 90), 1.0));
    p.setBrush(skin.darker(108));
    p.drawEllipse(QRectF(21.5, 28, 5, 8));
    // The moustache, curled at both ends, and a small mouth below.
    QPainterPath tache;
    tache.moveTo(24, 36);
    tache.cubicTo(20, 34, 15, 36, 13, 33);
    tache.cubicTo(12, 37, 17, 40, 24, 38.5);
    tache.cubicTo(31, 40, 36, 37, 35, 33);
    tache.cubicTo(33, 36, 28, 34, 24, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 28, 20));
    p.drawPath(tache);
    p.setPen(QPen(QColor(150, 60, 60), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21.5, 42), QPointF(26.5, 42));
}

// Nils: a mop of blond hair and a full red-blond beard, blue eyes.
void DrawNils(QPainter& p, QSize size) {
    Backdrop(p, size, QColor(180, 225, 170), QColor(90, 150, 90));
    const QColor skin(250, 210, 180);
    const QColor hair(235, 190, 80);
    const QColor beard(210, 130, 50);
    p.setPen(Qt::NoPen);
    // A green jumper.
    p.setBrush(QColor(30, 110, 60));
    p.drawEllipse(QRectF(4, 41, 42, 24));
    // Hair behind the head.
    p.setBrush(hair);
    p.drawEllipse(QRectF(9, 3, 32, 30));
    // Ears and face.
    p.setPen(QPen(QColor(170, 120, 90), 0.8));
    p.setBrush(skin);
    p.drawEllipse(QRectF(9, 19, 6, 8));
    p.drawEllipse(QRectF(35, 19, 6, 8));
    p.drawEllipse(QRectF(13, 8, 24, 30));
    // The fringe: a row of tufts.
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    for (int i = 0; i < 5; ++i) p.drawEllipse(QRectF(12 + i * 5.0, 5 + (i % 2) * 1.5, 8, 9));
    // The beard round the jaw, with the mouth showing.
    QPainterPath beardPath;
    beardPath.moveTo(13, 24);
    beardPath.cubicTo(13, 40, 18, 47, 25, 47);
    beardPath.cubicTo(32, 47, 37, 40, 37, 24);
    beardPath.cubicTo(34, 31, 30, 33, 25, 32);
    beardPath.cubicTo(20, 33, 16, 31, 13, 24);
    p.setBrush(beard);
    p.drawPath(beardPath);
    p.setPen(QPen(beard.darker(130), 0.7));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(19 + i * 4, 38), QPointF(19.5 + i * 4, 43));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 60, 60));
    p.drawChord(QRectF(21.5, 32.5, 7, 5), 180 * 16, 180 * 16);
    // Eyes, brows, nose.
    DrawEye(p, QPointF(20, 21), 2.0, QColor(40, 110, 220));
    DrawEye(p, QPointF(30, 21), 2.0, QColor(40, 110, 220));
    p.setPen(QPen(hair.darker(140), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(22.5, 16.5));
    p.drawLine(QPointF(27.5, 16.5), QPointF(33, 17));
    p.setPen(QPen(QColor(190, 130, 110), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(25, 22), QPointF(23.5, 28));
    p.drawLine(QPointF(23.5, 28), QPointF(26, 28));
}

// Kurt: bald on top with grey hair at the sides, round glasses, a bow tie and a wide grin.
void DrawKurt(QPainter& p, QSize size) {
    Backdrop(p, size, QColor(250, 215, 160), QColor(210, 140, 80));
    const QColor skin(230, 180, 140);
    p.setPen(Qt::NoPen);
    // A brown jacket and a white shirt with a blue bow tie.
    p.setBrush(QColor(110, 70, 40));
    p.drawEllipse(QRectF(8, 46, 48, 26));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{25, 46}, {39, 46}, {32, 57}}));
    p.setBrush(QColor(30, 70, 200));
    p.drawPolygon(QPolygonF({{26, 46}, {32, 49}, {26, 52}}));
    p.drawPolygon(QPolygonF({{38, 46}, {32, 49}, {38, 52}}));
    p.drawEllipse(QPointF(32, 49), 1.8, 1.8);
    // Ears and a wide round head.
    p.setPen(QPen(QColor(160, 110, 80), 0.8));
    p.setBrush(skin);
    p.drawEllipse(QRectF(11, 20, 8, 11));
    p.drawEllipse(QRectF(45, 20, 8, 11));
    p.drawEllipse(QRectF(15, 4, 34, 42));
    // Grey hair at the sides and a shine on the bald top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 195));
    p.drawChord(QRectF(13, 12, 10, 18), 90 * 16, 180 * 16);
    p.drawChord(QRectF(41, 12, 10, 18), 270 * 16, 180 * 16);
    p.setBrush(QColor(255, 240, 225, 170));
    p.drawEllipse(QRectF(25, 7, 10, 4));
    // Round glasses over the eyes.
    DrawEye(p, QPointF(26, 23), 1.8, QColor(80, 80, 60));
    DrawEye(p, QPointF(38, 23), 1.8, QColor(80, 80, 60));
    p.setPen(QPen(QColor(30, 30, 30), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(26, 23), 5, 5);
    p.drawEllipse(QPointF(38, 23), 5, 5);
    p.drawLine(QPointF(31, 22.5), QPointF(33, 22.5));
    p.drawLine(QPointF(21, 22), QPointF(17, 21));
    p.drawLine(QPointF(43, 22), QPointF(47, 21));
    // Brows, a round nose and a wide grin.
    p.setPen(QPen(QColor(150, 150, 150), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 16), QPointF(29, 15.5));
    p.drawLine(QPointF(35, 15.5), QPointF(42, 16));
    p.setPen(QPen(QColor(170, 100, 80), 0.8));
    p.setBrush(QColor(225, 150, 120));
    p.drawEllipse(QPointF(32, 30), 3.2, 2.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 30, 30));
    p.drawChord(QRectF(24, 30, 16, 11), 200 * 16, 140 * 16);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(28, 36.3, 8, 1.6));
}

}  // namespace

QPixmap PortraitPicture(int seat, qreal dpr) {
    const QSize size = kPortraitSizes[seat - 1];
    return Painted(size, dpr, [seat, size](QPainter& p) {
        p.setClipRect(QRect(QPoint(0, 0), size));
        switch (seat) {
            case 1:
                DrawHector(p, size);
                break;
            case 2:
                DrawNils(p, size);
                break;
            default:
                DrawKurt(p, size);
                break;
        }
    });
}

}  // namespace zandrel
