// A pack of 52 cards with a hand for each seat, into which cards are dealt and drawn on the
// table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "cards/Card.h"

namespace zandrel {

struct HandCards {
    Integer numCards = 0;
    std::array<Card*, 52> cards{};  // empty slots hold no card
};

// Puts the items into a uniformly random order: each of the n! orders equally likely
// (Fisher-Yates). `below(k)` must give a whole number in [0, k).
template <typename T, typename Below>
void ShuffleUniformly(std::span<T> items, Below&& below) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j = below(static_cast<std::uint32_t>(i));
        std::swap(items[i - 1], items[j]);
    }
}

class Deck {
  public:
    static constexpr int kHands = 4;

    // A new pack in order (position v holds the card of value v), its hands empty. The pack is
    // shuffled elsewhere and stacked here with Restack.
    explicit Deck(DrawingSurface* surface);
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    void Init_Hands();
    // Deals `num` cards from the pack into the hand and draws them in a row from (x, y), each
    // `step` right of the one before. Gives the x a next card would take.
    Integer Deal(Integer num, Integer hand, Integer x, Integer y, Integer step, Face face);
    // Draws the hand's cards anew in such a row. Gives the x a next card would take.
    Integer ShowHand(Integer hand, Integer x, Integer y, Integer step, Face face);
    void DealReplace(Integer hand, Integer pos, Face face);
    void EraseCard(Integer HandNum, Integer pos);
    void ShowHandCard(Integer hand, Integer pos, Face face);
    void MoveHandCard(Integer hand, Integer pos, Integer X, Integer Y, Face face);
    Integer GetCardValue(Integer hand, Integer pos) const;

    Integer nextCard() const { return nextCard_; }
    const HandCards& hand(int index) const { return hands_[index]; }

    // Gathers every card back and stacks the pack in this order (card ids, from the top), as
    // a shuffle would leave it. Cards the list leaves out keep their order behind the ones it
    // names; an id out of range or named twice is passed over, so the pack stays whole.
    void Restack(std::span<const int> ids);

  private:
    void AdvanceNextCard();

    std::array<Card, 52> cards_;
    std::array<Card*, 52> deckCards_{};
    Integer nextCard_ = 0;
    std::array<HandCards, kHands> hands_{};
};

}  // namespace zandrel
