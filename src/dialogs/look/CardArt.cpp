// The card faces and back. The system's SVG deck gives them when it is there; otherwise the
// faces and the back are drawn here with QPainter.
#include "dialogs/look/CardArt.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTransform>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "dialogs/look/PictureDrawing.h"
#include "presenter/TableDisplay.h"

namespace zandrel {

namespace {

// The ink for our own faces. Red goes to diamonds and hearts (suits 0 and 3, as IsRed decides);
// black goes to clubs and spades.
const QColor kCardRed(204, 16, 32);
const QColor kCardBlack(24, 24, 24);

// Builds the SVG element name "<rank>_<suit>" from CardRank and CardSuit. For example, rank 12 in
// suit 3 gives "queen_heart", and rank 1 in suit 2 gives "1_spade". The rank must be 1..13 and the
// suit 0..3: slot 0 of ranks is empty, and other values fall outside the arrays.
QString DeckElementId(int id) {
    static const std::array<const char*, 4> suits{"diamond", "club", "spade", "heart"};
    static const std::array<const char*, 14> ranks{"",  "1", "2", "3",  "4",    "5",     "6",
                                                   "7", "8", "9", "10", "jack", "queen", "king"};
    return QStringLiteral("%1_%2").arg(QLatin1String(ranks[CardRank(id)]),
                                       QLatin1String(suits[CardSuit(id)]));
}

// The suit numbering used in this file: 0 diamonds, 1 clubs, 2 spades, 3 hearts. The suits array
// above and the cases in SuitUnit follow the same order.
bool IsRed(int suit) {
    return suit == 0 || suit == 3;
}

// ---------------------------------------------------------------- suit symbols

QPainterPath HeartUnit() {
    // A heart in the unit square: the point is at (0.5, 1), and the notch dips to (0.5, 0.20). Six
    // cubic curves mirror each other about x = 0.5.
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

// A stem that flares from (0.5, top) to a base from 0.32 to 0.68 at y = 1. Callers set `top`
// inside their symbol, so the narrow end is hidden once the shapes are united.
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
    // Any value other than 0, 1 or 2 falls to the default and draws a heart.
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
            // Three circles of radius 0.23, plus a bar that fills the gap where they meet. With
            // WindingFill the overlaps fill as one shape. Uniting with the stem and simplifying
            // leaves a single outline.
            p.setFillRule(Qt::WindingFill);
            return p.united(StemUnit(0.45)).simplified();
        }
        case 2: {  // spades: a heart upside down on a stem
            // This maps y to 0.8 − 0.8·y. The heart's point (y = 1) goes to the top at 0, and its
            // top (y = 0) goes down to 0.8. The bottom fifth is left for the stem, which starts at
            // 0.5, inside the heart.
            QTransform flip(1, 0, 0, -0.8, 0, 0.8);
            p = flip.map(HeartUnit());
            p.setFillRule(Qt::WindingFill);
            return p.united(StemUnit(0.5)).simplified();
        }
        default:  // hearts
            return HeartUnit();
    }
}

// Maps a unit point (x, y) to (left + x·width, top + y·height). The scale acts on the point before
// the translation. For example, with the box (2.5, 15, 7, 8), the heart's point (0.5, 1) lands at
// (6, 23).
QPainterPath SuitPath(int suit, const QRectF& box) {
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(SuitUnit(suit));
}

// ---------------------------------------------------------------- our own card drawings

QString RankText(int rank) {
    // Ranks 1 and 11..13 become letters, and every other value becomes its digits. Only 10 gives
    // two characters, which is why DrawOwnFace widens the index box for it.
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
    // Row 3 is the middle row, and rows above 3 are the lower half. Ranks outside 2..10 give an
    // empty list, so no pips are drawn.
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
            // The comma operator first copies the four corners, then appends to them.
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
    // The rectangle is inset by half a pixel, so the 1-pixel border is stroked along pixel centres
    // and lies fully inside the card.
    const QRectF card(0.5, 0.5, kCardFaceSize.width() - 1.0, kCardFaceSize.height() - 1.0);

    painter.save();
    painter.setPen(QPen(QColor(80, 80, 80), 1.0));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 4, 4);

    // The corner index, top left and (turned round) bottom right.
    const QString rankText = RankText(rank);
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        if (corner == 1) {
            // The second pass moves the origin to the bottom-right corner and turns by 180°. The
            // same coordinates then draw the index upside down in the opposite corner.
            painter.translate(kCardFaceSize.width(), kCardFaceSize.height());
            painter.rotate(180);
        }
        // The box is 11 wide for the two-digit "10" and 8 wide otherwise. Rank 10 also passes
        // different flags to BoldFont and FittedText.
        const QRectF rankBox(2, 3, rank == 10 ? 11 : 8, 10);
        painter.fillPath(FittedText(rankText, BoldFont(12, rank == 10), rankBox, rank != 10), ink);
        painter.fillPath(SuitPath(suit, QRectF(2.5, 15, 7, 8)), ink);
        painter.restore();
    }

    const QRectF middle(12, 7, 31, 65);
    // Rank 1 draws one large symbol, ranks up to 10 draw pips, and 11..13 draw the court panel.
    if (rank == 1) {
        painter.fillPath(SuitPath(suit, QRectF(15, 26, 25, 27)), ink);
    } else if (rank <= 10) {
        const qreal pipW = 10, pipH = 11;
        for (const QPointF& place : PipPlaces(rank)) {
            // With the middle box (12, 7, 31, 65) and pips of 10 by 11, the column centres are x =
            // 17 + col·10.5, giving 17, 27.5 and 38. The row centres are y = 12.5 + row·9, so row
            // 0 is at 12.5, row 3 at 39.5 and row 6 at 66.5.
            const QPointF centre(
                middle.left() + pipW / 2 + place.x() * (middle.width() - pipW) / 2,
                middle.top() + pipH / 2 + place.y() * (middle.height() - pipH) / 6);
            painter.save();
            painter.translate(centre);
            // Pips below the middle row are turned upside down. Row 3 itself stays upright.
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
        // This rule falls between the letter box, which ends at 37, and the suit symbol, which
        // starts at 43.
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
    // The clip keeps the lattice and the emblem inside the white margin.
    painter.setClipPath(clip);
    painter.fillRect(inner, QColor(28, 52, 140));
    painter.setPen(QPen(QColor(90, 130, 220), 1.0));
    // Each line runs 45° across the full height, and the lines are 6 apart. Starting at −height
    // and stopping at width + height lets lines that begin left of the card, or end right of it,
    // still cover its corners.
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
    // Clipping is turned off first. Otherwise the clip would cut away the outer half of the
    // 1-pixel outline, which is centred on the inner rectangle's edge.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(28, 52, 140), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, 2.5, 2.5);
    painter.restore();
}

// True when some pixel of the picture is not fully transparent.
bool HasInk(const QPixmap& pixmap) {
    // Converts to ARGB32 so that each pixel reads as one QRgb. It stops at the first pixel whose
    // alpha is not 0. An empty or fully transparent pixmap gives false.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) return true;
        }
    }
    return false;
}

}  // namespace

// Only stores the path; the file is not touched until the first call that needs the deck.
CardArt::CardArt(QString deckFile) : deckFile_(std::move(deckFile)) {}
CardArt::~CardArt() = default;

bool CardArt::UsingDeckFile() {
    LoadDeck();
    return deck_ != nullptr;
}

void CardArt::LoadDeck() {
    // The flag is set before any check, so a deck that fails to load is never tried again. Every
    // failure leaves deck_ null, and our own drawings are used from then on.
    if (deckLoaded_) return;
    deckLoaded_ = true;
    if (deckFile_.isEmpty() || !QFileInfo(deckFile_).isFile()) return;
    auto renderer = std::make_unique<QSvgRenderer>(deckFile_);
    if (!renderer->isValid()) return;
    // Every face 0..51 and the back must exist as elements. If any one is missing, the whole deck
    // is dropped.
    for (int index = 0; index <= kPictureBack; ++index) {
        const QString element =
            index == kPictureBack ? QStringLiteral("back") : DeckElementId(index);
        if (!renderer->elementExists(element)) return;
    }
    // The renderer becomes the member only after all the checks have passed.
    deck_ = std::move(renderer);
}

// Needs deck_ to be non-null. Its only caller here, CardPicture, checks that first.
void CardArt::RenderFromDeck(QPainter& painter, int index, const QRectF& target) {
    const QString element = index == kPictureBack ? QStringLiteral("back") : DeckElementId(index);
    deck_->render(&painter, element, target);
}

QPixmap CardArt::CardPicture(int index, qreal dpr) {
    const QSize size = index == kPictureBack ? kCardBackSize : kCardFaceSize;
    LoadDeck();
    if (deck_) {
        QPixmap pixmap = Painted(size, dpr, [&](QPainter& painter) {
            RenderFromDeck(painter, index, QRectF(QPointF(0, 0), size));
        });
        // A deck picture with no visible pixel falls back to our own drawing for that card alone.
        // The other cards can still come from the deck.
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

QPixmap CardArt::SmallCardPicture(int id, qreal dpr) {
    // Full height, with the face's aspect kept. For a 55 by 79 face, the width is 32·55/79 ≈ 22.3,
    // leaving bands of about 4.9 on each side.
    const qreal width =
        kSmallCardSize.height() * kCardFaceSize.width() / qreal(kCardFaceSize.height());
    const QRectF target((kSmallCardSize.width() - width) / 2, 0, width, kSmallCardSize.height());
    // The face is rendered at a scale of dpr·32/79 of its height. Its device pixels then match the
    // small target and are not scaled down a second time.
    const QPixmap face = CardPicture(id, dpr * kSmallCardSize.height() / kCardFaceSize.height());
    return Painted(kSmallCardSize, dpr, [&](QPainter& painter) {
        // The black fill is what makes the bands on the left and right of the centred face.
        painter.fillRect(QRectF(QPointF(0, 0), kSmallCardSize), Qt::black);
        painter.drawPixmap(target, face, QRectF(QPointF(0, 0), face.size()));
    });
}

}  // namespace zandrel
