// The showdown as the table shows it: the words for the hands still in, from the ranks the
// engine gave them, the computer hands turned face up, the winner or the joint winners announced,
// then the pot paid.
#pragma once

#include "common/Task.h"
#include "history/TableEvent.h"
#include "presenter/SceneContext.h"

namespace zandrel {

class ShowdownScene {
  public:
    explicit ShowdownScene(const SceneContext& context) : at_(context) {}

    // The hands just ranked (the engine's event of the showdown): each described, or the line
    // of a seat that folded, then the winner or the joint winners announced.
    Task<> ShowHands(TableEvent shown);
    // The pot just paid: the money of the winner, or of the joint winners.
    void ShowPayout();
    // Between the showdown and the payout, once: the computer hands up, and the message for the
    // winner's category and seat (a computer seat's win by default has its own).
    Task<> AnnounceWinner(int seat);
    // The hands of the computer seats still in turned face up, in ascending order of rank.
    Task<> RevealHands();

  private:
    bool ComputerWinsByDefault() const;
    void DescribeShownHand(int seat);

    SceneContext at_;
    TableEvent shown_;  // the showdown's ranks and categories, of the hand under way
};

}  // namespace zandrel
