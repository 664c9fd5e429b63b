// The betting as the table shows it: the player's turn (the buttons of the actions the engine
// offers), and each of the five moves once the engine has made it: the seat's label, its stake
// and cash, the pause, then the pot.
#pragma once

#include <string>

#include "common/Task.h"
#include "engine/TableMoves.h"
#include "history/TableEvent.h"
#include "presenter/SceneContext.h"

namespace zandrel {

class BetScene {
  public:
    explicit BetScene(const SceneContext& context) : at_(context) {}

    // The buttons of the actions the engine offers, with the guidance for them.
    void ShowTurn();
    // The player has chosen: the buttons go (a check leaves them until it is shown), and a fold
    // takes the words for the hand away.
    void ShowChosen(Move action);
    // A betting move just made, from the engine's event of it (a check when it told none).
    Task<> Show(const TableEvent& bet);

  private:
    Task<> ShowPayment(int seat, std::string move);
    Task<> ShowFolded(int seat);
    Task<> ShowChecked(int seat);
    SceneRunner::Pausing ShowPot();

    SceneContext at_;
};

}  // namespace zandrel
