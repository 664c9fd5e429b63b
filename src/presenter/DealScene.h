// The deal shown: the table cleared for a hand, the antes (already posted by the engine's move),
// the shuffle and dealing animations, and the cards the engine dealt.
#pragma once

#include "common/Task.h"
#include "presenter/SceneContext.h"

namespace zandrel {

class DealScene {
  public:
    explicit DealScene(const SceneContext& context) : at_(context) {}

    // The words and marks of the hand before go; the cards' pictures stay.
    void ClearHand();
    // A new hand: the table cleared, its number, the antes beside the seats and the money.
    void ShowHandStart();
    // Each seat's ante put in, the pot, and the pack shuffled.
    Task<> ShowAntes();
    // The engine's deal: who deals, the cards dealt face down one by one, then laid out (the
    // player's face up) with the words for the player's hand.
    Task<> ShowDealing();

  private:
    Task<> ShowShuffledDeck();
    void LayHands();

    SceneContext at_;
};

}  // namespace zandrel
