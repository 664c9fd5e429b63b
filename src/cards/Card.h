// One playing card: its identity and where it was last drawn.
#pragma once

#include "common/DrawingSurface.h"
#include "common/Types.h"

namespace zandrel {

// Which side of a card is shown.
enum class Face { Down, Up };

class Card {
  public:
    explicit Card(DrawingSurface* surface = nullptr) : surface_(surface) {}

    Integer value() const { return value_; }
    void value(Integer vNewValue) { value_ = vNewValue; }
    Integer xPosition() const { return xPosition_; }
    void xPosition(Integer vNewValue) { xPosition_ = vNewValue; }
    Integer yPosition() const { return yPosition_; }
    void yPosition(Integer vNewValue) { yPosition_ = vNewValue; }

    // Remembers the place, then shows the face or the back.
    void Display(Integer X, Integer Y, Face face) {
        xPosition_ = X;
        yPosition_ = Y;
        if (face == Face::Up) {
            ShowFace();
        } else {
            ShowBack();
        }
    }
    void ShowFace() { Paint(value_); }
    void ShowBack() { Paint(kPictureBack); }
    void EraseCard() { Paint(kPictureEraser); }

  private:
    void Paint(int picture) {
        if (surface_ != nullptr) surface_->Paint(picture, xPosition_, yPosition_);
    }

    DrawingSurface* surface_;
    Integer value_ = 0;
    Integer xPosition_ = -1;
    Integer yPosition_ = -1;
};

// Rank 1 (Ace) .. 13 (King) and suit 0 diamonds, 1 clubs, 2 spades, 3 hearts of a card id.
constexpr int CardRank(int id) {
    return id % 13 + 1;
}
constexpr int CardSuit(int id) {
    return id / 13;
}

}  // namespace zandrel
