// A pack of 52 cards with eight hands into which cards are dealt and drawn on the table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "cards/Card.h"
#include "cards/Random.h"

namespace zandrel {

struct HandCards {
    Integer numCards = 0;
    std::array<Card*, 52> cards{};  // empty slots hold no card
};

// NumCardsInHand's refusal of a hand outside 0..7: error 9, index out of range.
class IndexOutOfRange : public std::out_of_range {
  public:
    explicit IndexOutOfRange(int hand);
    static constexpr int kErrorNumber = 9;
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
    static constexpr int kHands = 8;
    static constexpr int kDiscardHand = 7;

    // A new pack in order (position v holds the card of value v), not shuffled, its hands empty.
    Deck(DrawingSurface* surface, std::uint64_t seed);
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    void Init_Hands();
    void Shuffle();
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
    void Restore() { nextCard_ = 0; }
    void Discard(Integer hand, Integer pos);
    Integer NumCardsInHand(Integer hand) const;

    Integer nextCard() const { return nextCard_; }
    const HandCards& hand(int index) const { return hands_[index]; }
    // The card at a position of the pack.
    const Card& deckCard(int position) const { return *deckCards_[position]; }

    // Puts the given cards at the front of the pack, in this order, keeping the others in their
    // order behind them. Lets a test or a replay arrange the cards of a hand.
    void ArrangeFront(std::span<const int> ids);
    // Gathers every card back and stacks the pack in this order (card ids, from the top), as
    // a shuffle would leave it.
    void Restack(std::span<const int> ids) {
        nextCard_ = 0;
        ArrangeFront(ids);
        Init_Hands();
    }

  private:
    void AdvanceNextCard();

    std::array<Card, 52> cards_;
    std::array<Card*, 52> deckCards_{};
    Integer nextCard_ = 0;
    std::array<HandCards, kHands> hands_{};
    Random random_;
};

}  // namespace zandrel
