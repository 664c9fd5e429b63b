// The pictures of the game. Card faces and the back come from the system's SVG card deck when it
// is there; everything else, and the faces when the deck is missing, is drawn here with QPainter.
#include "dialogs/Pictures.h"

#include <QFileInfo>
#include <QFont>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "presenter/TableDisplay.h"

namespace zandrel {

namespace {

constexpr QSize kFaceSize(55, 79);
constexpr QSize kBackSize(54, 78);
constexpr QSize kEraserSize(96, 115);
constexpr QSize kButtonSize(100, 25);
constexpr QSize kIconSize(32, 32);
constexpr QSize kSmallCardSize(32, 32);
constexpr std::array<QSize, 3> kPortraitSizes{QSize(48, 61), QSize(50, 50), QSize(64, 57)};

const QColor kTableColour(128, 64, 0);
const QColor kCardRed(204, 16, 32);
const QColor kCardBlack(24, 24, 24);

constexpr const char* kStandardDeck = "/usr/share/carddecks/svg-standard/standard.svgz";

// Picture kinds for the cache; each kind has its own range of keys.
enum Kind { kCardPicture = 0, kButton = 100, kPortrait = 200, kDialogIcon = 300, kSmall = 400 };

QString DeckElementId(int id) {
    static const std::array<const char*, 4> suits{"diamond", "club", "spade", "heart"};
    static const std::array<const char*, 14> ranks{"",  "1", "2", "3",  "4",    "5",     "6",
                                                   "7", "8", "9", "10", "jack", "queen", "king"};
    return QStringLiteral("%1_%2").arg(QLatin1String(ranks[CardRank(id)]),
                                       QLatin1String(suits[CardSuit(id)]));
}

bool IsRed(int suit) {
    return suit == 0 || suit == 3;
}

QPixmap NewPixmap(QSize logical, qreal dpr, const QColor& fill = Qt::transparent) {
    QPixmap pixmap(QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(fill);
    return pixmap;
}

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

void PreparePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont BoldFont(qreal pixelSize, bool condensed = false) {
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    return font;
}

// The outline of a text, scaled so that its ink fills `box` as far as the proportions allow, and
// centred in it.
QPainterPath FittedText(const QString& text, const QFont& font, const QRectF& box,
                        bool keepProportions = true) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty()) return path;
    qreal sx = box.width() / ink.width();
    qreal sy = box.height() / ink.height();
    if (keepProportions) sx = sy = std::min(sx, sy);
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

// ---------------------------------------------------------------- suit symbols

QPainterPath HeartUnit() {
    QPainterPath p;
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.36, 0.80, 0.0, 0.62, 0.0, 0.30);
    p.cubicTo(0.0, 0.10, 0.14, 0.0, 0.28, 0.0);
    p.cubicTo(0.40, 0.0, 0.48, 0.08, 0.5, 0.20);
    p.cubicTo(0.52, 0.08, 0.60, 0.0, 0.72, 0.0);
    p.cubicTo(0.86, 0.0, 1.0, 0.10, 1.0, 0.30);
    p.cubicTo(1.0, 0.62, 0.64, 0.80, 0.5, 1.0);
    p.closeSubpath();
    return p;
}

QPainterPath StemUnit(qreal top) {
    QPainterPath stem;
    stem.moveTo(0.5, top);
    stem.quadTo(0.52, 0.9, 0.68, 1.0);
    stem.lineTo(0.32, 1.0);
    stem.quadTo(0.48, 0.9, 0.5, top);
    stem.closeSubpath();
    return stem;
}

// The suit symbol in the unit square.
QPainterPath SuitUnit(int suit) {
    QPainterPath p;
    switch (suit) {
        case 0:  // diamonds
            p.moveTo(0.5, 0.0);
            p.quadTo(0.62, 0.25, 0.86, 0.5);
            p.quadTo(0.62, 0.75, 0.5, 1.0);
            p.quadTo(0.38, 0.75, 0.14, 0.5);
            p.quadTo(0.38, 0.25, 0.5, 0.0);
            p.closeSubpath();
            return p;
        case 1: {  // clubs
            p.addEllipse(QPointF(0.5, 0.25), 0.23, 0.23);
            p.addEllipse(QPointF(0.24, 0.56), 0.23, 0.23);
            p.addEllipse(QPointF(0.76, 0.56), 0.23, 0.23);
            p.addRect(QRectF(0.4, 0.3, 0.2, 0.3));
            p.setFillRule(Qt::WindingFill);
            return p.united(StemUnit(0.45)).simplified();
        }
        case 2: {  // spades: a heart upside down on a stem
            QTransform flip(1, 0, 0, -0.8, 0, 0.8);
            p = flip.map(HeartUnit());
            p.setFillRule(Qt::WindingFill);
            return p.united(StemUnit(0.5)).simplified();
        }
        default:  // hearts
            return HeartUnit();
    }
}

QPainterPath SuitPath(int suit, const QRectF& box) {
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(SuitUnit(suit));
}

// ---------------------------------------------------------------- our own card drawings

QString RankText(int rank) {
    switch (rank) {
        case 1:
            return QStringLiteral("A");
        case 11:
            return QStringLiteral("J");
        case 12:
            return QStringLiteral("Q");
        case 13:
            return QStringLiteral("K");
        default:
            return QString::number(rank);
    }
}

// The pips of a number card as (column 0..2, row 0..6) places.
std::vector<QPointF> PipPlaces(int rank) {
    const std::vector<QPointF> corners{{0, 0}, {2, 0}, {0, 6}, {2, 6}};
    std::vector<QPointF> pips;
    switch (rank) {
        case 2:
            pips = {{1, 0}, {1, 6}};
            break;
        case 3:
            pips = {{1, 0}, {1, 3}, {1, 6}};
            break;
        case 4:
            pips = corners;
            break;
        case 5:
            pips = corners, pips.push_back({1, 3});
            break;
        case 6:
            pips = corners, pips.insert(pips.end(), {{0, 3}, {2, 3}});
            break;
        case 7:
            pips = corners, pips.insert(pips.end(), {{0, 3}, {2, 3}, {1, 1.5}});
            break;
        case 8:
            pips = corners, pips.insert(pips.end(), {{0, 3}, {2, 3}, {1, 1.5}, {1, 4.5}});
            break;
        case 9:
            pips = corners, pips.insert(pips.end(), {{0, 2}, {2, 2}, {0, 4}, {2, 4}, {1, 3}});
            break;
        case 10:
            pips = corners,
            pips.insert(pips.end(), {{0, 2}, {2, 2}, {0, 4}, {2, 4}, {1, 1}, {1, 5}});
            break;
        default:
            break;
    }
    return pips;
}

// A card face of our own, drawn into the 55 by 79 card space.
void DrawOwnFace(QPainter& painter, int id) {
    const int rank = CardRank(id);
    const int suit = CardSuit(id);
    const QColor ink = IsRed(suit) ? kCardRed : kCardBlack;
    const QRectF card(0.5, 0.5, kFaceSize.width() - 1.0, kFaceSize.height() - 1.0);

    painter.save();
    painter.setPen(QPen(QColor(80, 80, 80), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 4, 4);

    // The corner index, top left and (turned round) bottom right.
    const QString rankText = RankText(rank);
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        if (corner == 1) {
            painter.translate(kFaceSize.width(), kFaceSize.height());
            painter.rotate(180);
        }
        const QRectF rankBox(2, 3, rank == 10 ? 11 : 8, 10);
        painter.fillPath(FittedText(rankText, BoldFont(12, rank == 10), rankBox, rank != 10), ink);
        painter.fillPath(SuitPath(suit, QRectF(2.5, 15, 7, 8)), ink);
        painter.restore();
    }

    const QRectF middle(12, 7, 31, 65);
    if (rank == 1) {
        painter.fillPath(SuitPath(suit, QRectF(15, 26, 25, 27)), ink);
    } else if (rank <= 10) {
        const qreal pipW = 10, pipH = 11;
        for (const QPointF& place : PipPlaces(rank)) {
            const QPointF centre(
                middle.left() + pipW / 2 + place.x() * (middle.width() - pipW) / 2,
                middle.top() + pipH / 2 + place.y() * (middle.height() - pipH) / 6);
            painter.save();
            painter.translate(centre);
            if (place.y() > 3) painter.rotate(180);
            painter.fillPath(SuitPath(suit, QRectF(-pipW / 2, -pipH / 2, pipW, pipH)), ink);
            painter.restore();
        }
    } else {
        // A court card: a framed panel with the big letter and the suit.
        const QRectF panel(12.5, 8.5, 30, 62);
        QLinearGradient fill(panel.topLeft(), panel.bottomRight());
        fill.setColorAt(0, QColor(255, 244, 200));
        fill.setColorAt(1, QColor(240, 210, 140));
        painter.setPen(QPen(ink, 1.0));
        painter.setBrush(fill);
        painter.drawRect(panel);
        painter.fillPath(FittedText(rankText, BoldFont(30), QRectF(17, 13, 21, 24)), ink);
        painter.fillPath(SuitPath(suit, QRectF(19, 43, 17, 19)), ink);
        painter.setPen(QPen(QColor(40, 60, 160), 1.0));
        painter.drawLine(QPointF(15, 40), QPointF(40, 40));
    }
    painter.restore();
}

// Our own back: a blue lattice inside a white margin, with a small emblem.
void DrawOwnBack(QPainter& painter, const QSizeF& size) {
    const QRectF card(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    painter.save();
    painter.setPen(QPen(QColor(80, 80, 80), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 4, 4);

    const QRectF inner = card.adjusted(3.5, 3.5, -3.5, -3.5);
    QPainterPath clip;
    clip.addRoundedRect(inner, 2.5, 2.5);
    painter.setClipPath(clip);
    painter.fillRect(inner, QColor(28, 52, 140));
    painter.setPen(QPen(QColor(90, 130, 220), 1.0));
    for (qreal d = -size.height(); d < size.width() + size.height(); d += 6) {
        painter.drawLine(QPointF(d, 0), QPointF(d + size.height(), size.height()));
        painter.drawLine(QPointF(d, size.height()), QPointF(d + size.height(), 0));
    }
    const QPointF centre = inner.center();
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(170, 30, 40));
    painter.drawEllipse(centre, 11, 11);
    painter.fillPath(FittedText(QStringLiteral("Z"), BoldFont(16),
                                QRectF(centre.x() - 5, centre.y() - 6, 10, 12)),
                     Qt::white);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(28, 52, 140), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, 2.5, 2.5);
    painter.restore();
}

// True when some pixel of the picture is not fully transparent.
bool HasInk(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- portraits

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

// ---------------------------------------------------------------- icons

// A poker chip with a Z, drawn to fill a square of side `side`.
void DrawChip(QPainter& p, qreal side) {
    const QPointF c(side / 2, side / 2);
    const qreal r = side / 2 - std::max(0.5, side / 64);
    p.save();
    p.setPen(QPen(QColor(90, 0, 0), std::max(1.0, side / 48)));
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
        p.rotate(i * 45.0 + 22.5);
        p.drawRect(QRectF(-r * 0.14, -r * 0.98, r * 0.28, r * 0.26));
        p.restore();
    }
    // The inner disc with its ring and the letter.
    p.setPen(QPen(QColor(250, 245, 235), std::max(0.8, side / 40), Qt::DashLine));
    p.setBrush(QColor(250, 240, 210));
    p.drawEllipse(c, r * 0.6, r * 0.6);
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
    if (serif) {
        font.setFamily(QStringLiteral("DejaVu Serif"));
        font.setStyleHint(QFont::Serif);
    }
    const QPainterPath path = FittedText(sign, font, QRectF(6, 2, 20, 28));
    p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(path);
}

}  // namespace

struct Pictures::Impl {
    // The deck file is read when the first card is drawn, not at start-up: parsing it is the
    // larger part of the program's start.
    QString deckFile;
    bool deckLoaded = false;
    std::unique_ptr<QSvgRenderer> deck;

    void LoadDeck() {
        if (deckLoaded) return;
        deckLoaded = true;
        if (deckFile.isEmpty() || !QFileInfo(deckFile).isFile()) return;
        auto renderer = std::make_unique<QSvgRenderer>(deckFile);
        if (!renderer->isValid()) return;
        for (int index = 0; index <= kPictureBack; ++index) {
            const QString element =
                index == kPictureBack ? QStringLiteral("back") : DeckElementId(index);
            if (!renderer->elementExists(element)) return;
        }
        deck = std::move(renderer);
    }

    std::map<std::pair<int, qreal>, QPixmap> cache;
    std::optional<QIcon> windowIcon;

    // The pictures are kept for the few ratios asked for last: a table being resized asks for a
    // new ratio at every step, and the pictures of the old ones would only fill the memory.
    static constexpr std::size_t kKeptRatios = 4;
    std::vector<qreal> ratios;  // the latest last

    QPixmap& Slot(int key, qreal dpr) {
        const auto known = std::find(ratios.begin(), ratios.end(), dpr);
        if (known == ratios.end()) {
            ratios.push_back(dpr);
            if (ratios.size() > kKeptRatios) {
                const qreal oldest = ratios.front();
                ratios.erase(ratios.begin());
                std::erase_if(cache,
                              [oldest](const auto& entry) { return entry.first.second == oldest; });
            }
        } else if (known + 1 != ratios.end()) {
            ratios.erase(known);
            ratios.push_back(dpr);
        }
        return cache[{key, dpr}];
    }

    // Draws card `id` (0..51) or the back (52) from the deck into `target`; false when the deck
    // is not in use.
    bool RenderFromDeck(QPainter& painter, int index, const QRectF& target) {
        if (!deck) return false;
        const QString element =
            index == kPictureBack ? QStringLiteral("back") : DeckElementId(index);
        deck->render(&painter, element, target);
        return true;
    }

    // A face or the back at its own size, from the deck when it gives a picture, else our own.
    QPixmap CardPicture(int index, qreal dpr) {
        const QSize size = index == kPictureBack ? kBackSize : kFaceSize;
        LoadDeck();
        if (deck) {
            QPixmap pixmap = Painted(size, dpr, [&](QPainter& painter) {
                RenderFromDeck(painter, index, QRectF(QPointF(0, 0), size));
            });
            if (HasInk(pixmap)) return pixmap;
        }
        return Painted(size, dpr, [&](QPainter& painter) {
            if (index == kPictureBack) {
                DrawOwnBack(painter, size);
            } else {
                DrawOwnFace(painter, index);
            }
        });
    }

    QPixmap SmallCardPicture(int id, qreal dpr) {
        // The face keeps its proportions: full height, black bands left and right.
        const qreal width = kSmallCardSize.height() * kFaceSize.width() / qreal(kFaceSize.height());
        const QRectF target((kSmallCardSize.width() - width) / 2, 0, width,
                            kSmallCardSize.height());
        const QPixmap face = CardPicture(id, dpr * kSmallCardSize.height() / kFaceSize.height());
        return Painted(kSmallCardSize, dpr, [&](QPainter& painter) {
            painter.fillRect(QRectF(QPointF(0, 0), kSmallCardSize), Qt::black);
            painter.drawPixmap(target, face, QRectF(QPointF(0, 0), face.size()));
        });
    }
};

QString Pictures::DefaultDeckFile() {
    if (qEnvironmentVariableIsSet("ZANDREL_CARD_DECK")) {
        return qEnvironmentVariable("ZANDREL_CARD_DECK");
    }
    return QString::fromLatin1(kStandardDeck);
}

Pictures::Pictures(QString deckFile) : impl_(std::make_shared<Impl>()) {
    impl_->deckFile = std::move(deckFile);
}

bool Pictures::UsingDeckFile() const {
    impl_->LoadDeck();
    return impl_->deck != nullptr;
}

QPixmap Pictures::Picture(int index, qreal dpr) {
    if (index < 0 || index > kPictureEraser) return {};
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->Slot(kCardPicture + index, dpr);
    if (slot.isNull()) {
        slot = index == kPictureEraser ? NewPixmap(kEraserSize, dpr, kTableColour)
                                       : impl_->CardPicture(index, dpr);
    }
    return slot;
}

QPixmap Pictures::ButtonPicture(qreal dpr) {
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->Slot(kButton, dpr);
    if (!slot.isNull()) return slot;

    slot = Painted(kButtonSize, dpr, [](QPainter& p) {
        const QRectF all(0, 0, kButtonSize.width(), kButtonSize.height());
        QLinearGradient face(0, 0, 0, all.height());
        face.setColorAt(0, QColor(236, 60, 44));
        face.setColorAt(0.5, QColor(206, 24, 20));
        face.setColorAt(1, QColor(160, 8, 8));
        p.fillRect(all, face);
        // The bevel: light along the top and left, dark along the bottom and right.
        const QColor light(255, 170, 150), dark(90, 0, 0);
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
    return slot;
}

QPixmap Pictures::Portrait(int seat, qreal dpr) {
    if (seat < 1 || seat > 3) return {};
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->Slot(kPortrait + seat, dpr);
    if (!slot.isNull()) return slot;

    const QSize size = kPortraitSizes[seat - 1];
    slot = Painted(size, dpr, [seat, size](QPainter& p) {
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
    return slot;
}

namespace {
// The chip drawn at the size asked for, when it is first asked for: the window system wants one
// or two sizes, and drawing all of them would slow the start.
class ChipIconEngine : public QIconEngine {
  public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawPixmap(rect, Chip(std::min(rect.width(), rect.height())));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return Chip(std::min(size.width(), size.height()));
    }
    QIconEngine* clone() const override { return new ChipIconEngine(*this); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }

  private:
    QPixmap Chip(int side) {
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

QIcon Pictures::WindowIcon() {
    if (!impl_->windowIcon) impl_->windowIcon = QIcon(new ChipIconEngine);
    return *impl_->windowIcon;
}

QPixmap Pictures::DialogIcon(int number, qreal dpr) {
    if (number < 1 || number > 7) return {};
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->Slot(kDialogIcon + number, dpr);
    if (!slot.isNull()) return slot;

    slot = Painted(kIconSize, dpr, [number](QPainter& p) {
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
    return slot;
}

QPixmap Pictures::SmallCard(int id, qreal dpr) {
    if (id < 0 || id > 51) return {};
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->Slot(kSmall + id, dpr);
    if (slot.isNull()) slot = impl_->SmallCardPicture(id, dpr);
    return slot;
}

Pictures& Pictures::Shared() {
    static Pictures shared;
    return shared;
}

}  // namespace zandrel
