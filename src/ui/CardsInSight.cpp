#include "ui/CardsInSight.h"

#include <QRegion>

#include <algorithm>
#include <cstdlib>

#include "presenter/TableLayout.h"

namespace zandrel {

namespace {

// The size a picture covers on the table, in design pixels.
QSize PictureSize(int picture) {
    const TableSize size = picture == kPictureEraser ? kPictureSizes.eraser
                           : picture == kPictureBack ? kPictureSizes.cardBack
                                                     : kPictureSizes.cardFace;
    return {size.width, size.height};
}

// The corner of a card's face that shows its rank and suit, in design pixels.
constexpr QSize kRankAndSuitCorner(14, 28);

}  // namespace

std::array<std::vector<CardInSight>, kSeats> CardsInSight(const DrawingSurface& surface) {
    std::array<std::vector<CardInSight>, kSeats> inSight;
    const auto& paintings = surface.Paintings();
    QRegion covered;
    // From the last painting to the first: each one lies under everything painted after it.
    for (auto painting = paintings.rbegin(); painting != paintings.rend(); ++painting) {
        const QRect place(QPoint(painting->x, painting->y), PictureSize(painting->picture));
        // A card is in sight while its top left corner, where its rank and suit are printed,
        // is wholly uncovered; a card showing no more than an edge is not.
        const QRect corner(place.topLeft(), kRankAndSuitCorner);
        const bool cornerUncovered = painting->picture != kPictureEraser &&
                                     painting->picture >= 0 && !covered.intersects(corner);
        covered += place;
        if (!cornerUncovered) continue;
        for (int seat = 0; seat < kSeats; ++seat) {
            const TableRect& reach = kTableLayout.seats[seat].reach;
            if (QRect(reach.x, reach.y, reach.width, reach.height).contains(place.topLeft())) {
                inSight[seat].push_back({painting->picture, place});
                break;
            }
        }
    }
    for (auto& cards : inSight) {
        std::stable_sort(
            cards.begin(), cards.end(),
            [](const CardInSight& a, const CardInSight& b) { return a.place.x() < b.place.x(); });
    }
    return inSight;
}

int PlayerCardPlace(const CardInSight& card) {
    const PlayerCardAreas& areas = kTableLayout.playerCards;
    if (card.place.y() != areas.top) return -1;
    for (int place = 0; place < 5; ++place) {
        if (std::abs(card.place.x() - areas.cards[place].left) <= kCardWidth / 2) return place;
    }
    return -1;
}

}  // namespace zandrel
