// The cards on the table as pictures: where the card at each seat's position was last painted,
// and the painting itself, face up or face down. The cards are the engine's: every face painted
// is a card id taken from its state, and nothing here knows a pack.
#pragma once

#include <array>
#include <cstdint>

#include "cards/Card.h"
#include "common/DrawingSurface.h"
#include "common/Types.h"
#include "evaluation/Evaluation.h"

namespace zandrel {

class CardPictures {
  public:
    explicit CardPictures(DrawingSurface& surface) : surface_(&surface) {}

    // Every place forgotten, for a new hand.
    void Clear() { places_ = {}; }
    // A card back, as the pack is shuffled and dealt.
    void PaintBack(int x, int y) { surface_->Paint(kPictureBack, x, y); }
    // A seat's five cards in a row from (x, y), each `step` right of the one before.
    void Lay(int seat, const CardIds& ids, int x, int y, int step, Face face) {
        for (int pos = 0; pos < 5; ++pos) Move(seat, pos, ids[pos], x + step * pos, y, face);
    }
    // The card at a position painted again where it lies.
    void Show(int seat, int pos, int id, Face face) {
        Place& place = places_[seat][pos];
        place.picture = face == Face::Up ? id : kPictureBack;
        place.clears = surface_->Clears();
        surface_->Paint(place.picture, place.x, place.y);
    }
    // The card at a position painted at a new place, which it keeps.
    void Move(int seat, int pos, int id, int x, int y, Face face) {
        places_[seat][pos] = {x, y};
        Show(seat, pos, id, face);
    }
    // The table's colour painted over the card at a position.
    void Erase(int seat, int pos) {
        Place& place = places_[seat][pos];
        place.picture = kPictureEraser;
        surface_->Paint(kPictureEraser, place.x, place.y);
    }
    // The card `id` lies face up at a seat's position on the table as it is now (painted there
    // since the table was last cleared, and nothing painted over it since).
    bool FaceUp(int seat, int pos, int id) const {
        const Place& place = places_[seat][pos];
        return place.picture == id && place.clears == surface_->Clears();
    }

  private:
    struct Place {
        int x = -1;
        int y = -1;
        int picture = -1;  // the picture last painted there, none yet
        std::uint64_t clears = 0;
    };
    DrawingSurface* surface_;
    std::array<std::array<Place, 5>, kSeats> places_{};
};

}  // namespace zandrel
