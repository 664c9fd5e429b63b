/*
 * Keeps the 52 cards in a fixed array and deals them through deckCards_, an order of pointers read
 * from nextCard_, into each seat's hand of pointers. Restack reorders those pointers and empties
 * the hands; Deal and DealReplace take the next pointer; the rest redraw, move or read a card
 * already in a hand by its position.
 */
#include "cards/Deck.h"

#include <algorithm>

namespace zandrel {

// Card v gets value v, and deckCards_ points at the cards in that same order.
Deck::Deck(DrawingSurface* surface) {
    for (int v = 0; v < 52; ++v) {
        cards_[v] = Card(surface);
        cards_[v].value(static_cast<Integer>(v));
        deckCards_[v] = &cards_[v];
    }
    Init_Hands();
}

void Deck::Init_Hands() {
    for (auto& h : hands_) {
        h.numCards = 0;
        h.cards.fill(nullptr);
    }
}

void Deck::AdvanceNextCard() {
    ++nextCard_;
    // Past the last card the pack wraps to the top, so a 53rd draw reuses the first card instead
    // of reading past the array.
    if (nextCard_ > 51) nextCard_ = 0;
}

Integer Deck::Deal(Integer num, Integer hand, Integer x, Integer y, Integer step, Face face) {
    HandCards& h = hands_[hand];
    for (int i = 0; i < num; ++i) {
        Card* card = deckCards_[nextCard_];
        h.cards[h.numCards] = card;
        card->Display(x, y, face);
        AdvanceNextCard();
        ++h.numCards;
        // The hand's count wraps likewise, keeping the next slot inside its 52.
        if (h.numCards > 51) h.numCards = 0;
        x = static_cast<Integer>(x + step);
    }
    return x;
}

Integer Deck::ShowHand(Integer hand, Integer x, Integer y, Integer step, Face face) {
    const HandCards& h = hands_[hand];
    for (int slot = 0; slot < h.numCards; ++slot) {
        h.cards[slot]->Display(x, y, face);
        x = static_cast<Integer>(x + step);
    }
    return x;
}

void Deck::DealReplace(Integer hand, Integer pos, Face face) {
    HandCards& h = hands_[hand];
    // The new card takes the old one's place on the table; the old card is not erased here.
    const Integer x = h.cards[pos]->xPosition();
    const Integer y = h.cards[pos]->yPosition();
    h.cards[pos] = deckCards_[nextCard_];
    h.cards[pos]->Display(x, y, face);
    AdvanceNextCard();
}

void Deck::EraseCard(Integer HandNum, Integer pos) {
    hands_[HandNum].cards[pos]->EraseCard();
}

void Deck::ShowHandCard(Integer hand, Integer pos, Face face) {
    Card* card = hands_[hand].cards[pos];
    if (face == Face::Up) {
        card->ShowFace();
    } else {
        card->ShowBack();
    }
}

void Deck::MoveHandCard(Integer hand, Integer pos, Integer X, Integer Y, Face face) {
    hands_[hand].cards[pos]->Display(X, Y, face);
}

Integer Deck::GetCardValue(Integer hand, Integer pos) const {
    return hands_[hand].cards[pos]->value();
}

void Deck::Restack(std::span<const int> ids) {
    nextCard_ = 0;
    int front = 0;
    for (int id : ids) {
        if (id < 0 || id > 51 || front >= 52) continue;
        // The search starts at front, so ids already placed are not found again: for ids {5, 5},
        // the first 5 moves to position 0 and the second search, from 1, finds nothing.
        auto it = std::find_if(deckCards_.begin() + front, deckCards_.end(),
                               [id](const Card* c) { return c->value() == id; });
        if (it == deckCards_.end()) continue;  // already placed earlier in the list
        // Moves the found card to front and shifts the cards between down one, keeping their
        // order.
        std::rotate(deckCards_.begin() + front, it, it + 1);
        ++front;
    }
    Init_Hands();
}

}  // namespace zandrel
