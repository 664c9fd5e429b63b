/*
 * Draws the program's small pictures with QPainter: a red bevelled button face, dialog icons
 * chosen by number, and the chip used as the application icon. Every picture goes through Painted
 * with a drawing lambda. The drawings use fixed logical coordinates: 100 by 25 for the button, 32
 * by 32 for the icons, and the asked side for the chip. Letters are filled as paths from
 * FittedText, not drawn with drawText. The chip comes through an icon engine that draws each side
 * length the first time it is asked for and keeps it in a map for later requests.
 */
#include "dialogs/look/Icons.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <map>

#include "dialogs/look/PictureDrawing.h"

namespace zandrel {

namespace {

// Logical sizes of the button and the dialog icons, which every drawing below is laid out to.
constexpr QSize kButtonSize(100, 25);
constexpr QSize kIconSize(32, 32);

// A poker chip with a Z, drawn to fill a square of side `side`.
void DrawChip(QPainter& p, qreal side) {
    const QPointF c(side / 2, side / 2);
    // Everything scales with `side`. The radius keeps a margin of max(0.5, side/64), so the
    // outline stays inside the square: side 64 gives r = 31, and side 16 gives r = 7.5.
    const qreal r = side / 2 - std::max(0.5, side / 64);
    p.save();
    p.setPen(QPen(QColor(90, 0, 0), std::max(1.0, side / 48)));
    // The gradient's centre is moved up and left by r/3, which puts the highlight on that side.
    QRadialGradient shade(c - QPointF(r / 3, r / 3), r * 1.4);
    shade.setColorAt(0, QColor(235, 50, 50));
    shade.setColorAt(1, QColor(150, 10, 20));
    p.setBrush(shade);
    p.drawEllipse(c, r, r);
    // White edge spots.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 245, 235));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        // Eight spots, one every 45°. The 22.5° offset keeps every spot off the vertical. Each
        // spot spans from −0.98r to −0.72r along the turned axis, so it sits at the rim.
        p.rotate(i * 45.0 + 22.5);
        p.drawRect(QRectF(-r * 0.14, -r * 0.98, r * 0.28, r * 0.26));
        p.restore();
    }
    // The inner disc with its ring and the letter.
    p.setPen(QPen(QColor(250, 245, 235), std::max(0.8, side / 40), Qt::DashLine));
    p.setBrush(QColor(250, 240, 210));
    p.drawEllipse(c, r * 0.6, r * 0.6);
    // The letter's box has a half-side of 0.36r, inside the disc of radius 0.6r. The 64-point font
    // is only a starting size for the fit.
    const qreal half = r * 0.36;
    p.fillPath(FittedText(QStringLiteral("Z"), BoldFont(64),
                          QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half)),
               QColor(20, 90, 40));
    p.restore();
}

void DrawFace(QPainter& p, bool smiling) {
    QRadialGradient shade(QPointF(12, 10), 20);
    shade.setColorAt(0, QColor(255, 250, 140));
    shade.setColorAt(1, QColor(240, 200, 0));
    p.setPen(QPen(QColor(60, 40, 0), 1.2));
    p.setBrush(shade);
    // drawArc counts in sixteenths of a degree. The smile runs from 200° through 140° and sweeps
    // the lower half of its box. The frown runs from 30° through 120° and bends upward.
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 0));
    p.drawEllipse(QRectF(10, 9, 4, 6));
    p.drawEllipse(QRectF(18, 9, 4, 6));
    p.setPen(QPen(QColor(40, 30, 0), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (smiling) {
        p.drawArc(QRectF(8, 8, 16, 16), 200 * 16, 140 * 16);
    } else {
        p.drawArc(QRectF(9, 20, 14, 10), 30 * 16, 120 * 16);
        // Brows drawn down towards the middle.
        p.setPen(QPen(QColor(40, 30, 0), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 7), QPointF(14, 8.5));
        p.drawLine(QPointF(23, 7), QPointF(18, 8.5));
    }
}

void DrawSkull(QPainter& p) {
    const QColor bone(245, 240, 220);
    const QPen outline(QColor(60, 50, 40), 1.0);
    // Crossed bones behind the skull.
    for (int i = 0; i < 2; ++i) {
        p.save();
        p.translate(16, 21);
        p.rotate(i == 0 ? 40 : -40);
        p.setPen(outline);
        p.setBrush(bone);
        QPainterPath shaft;
        shaft.addRoundedRect(QRectF(-13, -1.8, 26, 3.6), 1.5, 1.5);
        for (int end : {-1, 1}) {
            shaft.addEllipse(QPointF(end * 13.5, -2), 2.4, 2.4);
            shaft.addEllipse(QPointF(end * 13.5, 2), 2.4, 2.4);
        }
        shaft.setFillRule(Qt::WindingFill);
        p.drawPath(shaft.simplified());
        p.restore();
    }
    // The skull: a dome and a jaw.
    QPainterPath skull;
    skull.addEllipse(QRectF(6.5, 1.5, 19, 18));
    skull.addRoundedRect(QRectF(10.5, 13, 11, 10), 2.5, 2.5);
    // The dome and the jaw are united the same way, so no outline crosses where they overlap.
    skull.setFillRule(Qt::WindingFill);
    p.setPen(outline);
    p.setBrush(bone);
    p.drawPath(skull.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 20));
    p.drawEllipse(QRectF(9.5, 8, 5.5, 5.5));
    p.drawEllipse(QRectF(17, 8, 5.5, 5.5));
    p.drawPolygon(QPolygonF({{16, 14}, {14.5, 17}, {17.5, 17}}));
    p.setPen(QPen(QColor(60, 50, 40), 0.8));
    // The three upright lines mark the teeth on the jaw.
    for (qreal x : {13.5, 16.0, 18.5}) p.drawLine(QPointF(x, 19), QPointF(x, 22.5));
}

// The logo tile: the name split into two words, red on yellow above yellow on dark green.
void DrawLogoTile(QPainter& p) {
    p.fillRect(QRectF(0, 0, 32, 16), QColor(255, 220, 0));
    p.fillRect(QRectF(0, 16, 32, 16), QColor(0, 90, 30));
    p.fillPath(FittedText(QStringLiteral("ZAN"), BoldFont(20, true), QRectF(3, 3, 26, 10), false),
               QColor(210, 0, 0));
    p.fillPath(FittedText(QStringLiteral("DREL"), BoldFont(20, true), QRectF(2, 19, 28, 10), false),
               QColor(255, 220, 0));
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 31, 31));
}

// A bold sign (question mark, letter, exclamation mark) with a dark outline.
void DrawSign(QPainter& p, const QString& sign, const QColor& colour, bool serif) {
    QFont font = BoldFont(32);
    // Only the "i" asks for serif. The Serif style hint keeps a serif face if DejaVu Serif is
    // missing.
    if (serif) {
        font.setFamily(QStringLiteral("DejaVu Serif"));
        font.setStyleHint(QFont::Serif);
    }
    const QPainterPath path = FittedText(sign, font, QRectF(6, 2, 20, 28));
    // The path is stroked and filled at once: the dark pen outlines the sign, and the brush
    // colours it.
    p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(path);
}

// The chip drawn at the size asked for, when it is first asked for: the window system wants one
// or two sizes, and drawing all of them would slow the start.
class ChipIconEngine : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // The shorter side is used, so the chip stays round. drawPixmap then stretches it to the
        // rect.
        painter->drawPixmap(rect, Chip(std::min(rect.width(), rect.height())));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return Chip(std::min(size.width(), size.height()));
    }
    // The copy also takes over the sizes already drawn.
    QIconEngine* clone() const override { return new ChipIconEngine(*this); }
    // These are the sizes it announces. Any other size asked for through pixmap or paint is still
    // drawn on demand.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }

  private:
    QPixmap Chip(int side) {
        // The side is raised to at least 1. operator[] inserts a null pixmap the first time a side
        // is asked for; that pixmap is then painted at dpr 1.0 and kept. Entries are never
        // removed.
        side = std::max(side, 1);
        QPixmap& slot = sizes_[side];
        if (slot.isNull()) {
            slot = Painted(QSize(side, side), 1.0, [side](QPainter& p) { DrawChip(p, side); });
        }
        return slot;
    }
    std::map<int, QPixmap> sizes_;
};

}  // namespace

QPixmap RedButtonPicture(qreal dpr) {
    return Painted(kButtonSize, dpr, [](QPainter& p) {
        const QRectF all(0, 0, kButtonSize.width(), kButtonSize.height());
        // A vertical gradient from a light red top to a dark red bottom.
        QLinearGradient face(0, 0, 0, all.height());
        face.setColorAt(0, QColor(236, 60, 44));
        face.setColorAt(0.5, QColor(206, 24, 20));
        face.setColorAt(1, QColor(160, 8, 8));
        p.fillRect(all, face);
        // The bevel: light along the top and left, dark along the bottom and right.
        const QColor light(255, 170, 150), dark(90, 0, 0);
        // Two 1-pixel rings at offsets 0.5 and 1.5. The outer ring uses the full light and dark;
        // the inner ring softens both. Bottom and right are drawn after top and left, so the dark
        // lines cover the shared corners.
        for (int i = 0; i < 2; ++i) {
            const qreal o = i + 0.5;
            p.setPen(QPen(i == 0 ? light : light.darker(115), 1.0));
            p.drawLine(QPointF(o, o), QPointF(all.width() - o, o));
            p.drawLine(QPointF(o, o), QPointF(o, all.height() - o));
            p.setPen(QPen(i == 0 ? dark : dark.lighter(150), 1.0));
            p.drawLine(QPointF(o, all.height() - o), QPointF(all.width() - o, all.height() - o));
            p.drawLine(QPointF(all.width() - o, o), QPointF(all.width() - o, all.height() - o));
        }
    });
}

QPixmap DialogIconPicture(int number, qreal dpr) {
    return Painted(kIconSize, dpr, [number](QPainter& p) {
        // 1, 2 and 3 draw "?", "i" and "!". 4 draws the skull, 5 the logo tile and 6 the smiling
        // face. Any other number, 0 and negatives included, draws the frowning face.
        switch (number) {
            case 1:
                DrawSign(p, QStringLiteral("?"), QColor(255, 230, 0), false);
                break;
            case 2:
                DrawSign(p, QStringLiteral("i"), QColor(230, 0, 230), true);
                break;
            case 3:
                DrawSign(p, QStringLiteral("!"), QColor(235, 20, 20), false);
                break;
            case 4:
                DrawSkull(p);
                break;
            case 5:
                DrawLogoTile(p);
                break;
            case 6:
                DrawFace(p, true);
                break;
            default:
                DrawFace(p, false);
                break;
        }
    });
}

QIcon ChipIcon() {
    // The QIcon takes ownership of the engine it is given.
    return QIcon(new ChipIconEngine);
}

}  // namespace zandrel
