// The cards' art: the faces and the back rendered from the system's SVG card deck when it has
// them all, else drawn by our own code; and the small cards of the hand-values page.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

#include "presenter/TableLayout.h"

class QPainter;
class QRectF;
class QSvgRenderer;

namespace zandrel {

inline constexpr QSize kCardFaceSize(kPictureSizes.cardFace.width, kPictureSizes.cardFace.height);
inline constexpr QSize kCardBackSize(kPictureSizes.cardBack.width, kPictureSizes.cardBack.height);
inline constexpr QSize kSmallCardSize(32, 32);

class CardArt {
  public:
    // The deck file to render from; an empty or missing file means faces drawn by our own code.
    explicit CardArt(QString deckFile);
    ~CardArt();
    CardArt(const CardArt&) = delete;
    CardArt& operator=(const CardArt&) = delete;

    // True when the faces come from the deck file, false when they are our own drawings.
    bool UsingDeckFile();
    // A face (0..51) or the back (52) at its own size, from the deck when it gives a picture,
    // else our own.
    QPixmap CardPicture(int index, qreal dpr);
    // A face in 32 by 32: full height, black bands left and right.
    QPixmap SmallCardPicture(int id, qreal dpr);

  private:
    void LoadDeck();
    // Draws card `index` (0..51) or the back (52) from the deck into `target`.
    void RenderFromDeck(QPainter& painter, int index, const QRectF& target);

    // The deck file is read when the first card is drawn, not at start-up: parsing it is the
    // larger part of the program's start.
    QString deckFile_;
    bool deckLoaded_ = false;
    std::unique_ptr<QSvgRenderer> deck_;
};

}  // namespace zandrel
