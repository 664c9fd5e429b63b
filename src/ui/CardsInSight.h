// The geometry of the cards in sight: which of the pictures painted on the table still show the
// corner where a card's rank and suit are printed, at which seat, and at which of the player's
// five places. Read from the drawing surface alone, never from the game's cards.
#pragma once

#include <QRect>

#include <array>
#include <vector>

#include "common/DrawingSurface.h"
#include "common/Types.h"

namespace zandrel {

// A card as it lies on the table: a face (0..51) or the back, with the place it covers.
struct CardInSight {
    int picture = kPictureBack;
    QRect place;  // design pixels
};

// The cards in sight at each seat, from left to right: every face or back on the drawing
// surface whose corner (with its rank and suit) no later painting covers, at the seat whose
// hand area it lies in.
std::array<std::vector<CardInSight>, kSeats> CardsInSight(const DrawingSurface& surface);

// The place (0..4, left to right) of one of the player's cards in sight in the player's row,
// -1 for a card lying anywhere else.
int PlayerCardPlace(const CardInSight& card);

}  // namespace zandrel
