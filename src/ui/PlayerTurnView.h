// What the accessibility layer may know of the player's turn beyond what the table shows: no
// card, only whether the player is choosing the cards to exchange (and so may mark them).
#pragma once

namespace zandrel {

class PlayerTurnView {
  public:
    virtual bool ChoosingExchange() const = 0;

  protected:
    ~PlayerTurnView() = default;
};

}  // namespace zandrel
