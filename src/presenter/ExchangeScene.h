// The draw as the table shows it: the player's exchange (marking up to three cards, the green
// button, the new cards face up) and a computer seat's (a card back flying to the seat for every
// card taken).
#pragma once

#include <array>

#include "common/Task.h"
#include "history/TableEvent.h"
#include "presenter/GameState.h"
#include "presenter/SceneContext.h"

namespace zandrel {

class ExchangeScene {
  public:
    // The cards the player marks are kept in `marks` (where the window reads them).
    ExchangeScene(const SceneContext& context, GameState& marks) : at_(context), marks_(marks) {}

    // The exchange button and the guidance for it.
    void Offer();
    // The player's exchange is offered (its button is up): a click on a card marks it.
    bool Offered() const;
    // A click on the table at these pixels, or on the card at this position (0..4): the card is
    // marked, or unmarked; a fourth card is refused with a message.
    Task<> MarkAt(int x, int y);
    Task<> Mark(int position);
    void ClearMarks();
    const std::array<bool, 5>& Marks() const { return marks_.replaceMark; }

    // The player's exchange just made: the new cards turned up one by one, how many, and the
    // words for the hand now held.
    Task<> ShowPlayerExchange(int count);
    // A computer seat's exchange just made, shown card by card from the engine's event of it.
    Task<> ShowSeatExchange(int seat, TableEvent exchanged);

  private:
    // A card back's flight from the pack to the seat (1..3).
    Task<> FlyCardToSeat(int seat);
    // The seat's (1..3) cards laid face down where they lie.
    void ShowSeatHand(int seat);

    SceneContext at_;
    GameState& marks_;
};

}  // namespace zandrel
