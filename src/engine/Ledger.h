// The table's money as the simulators check it from outside, after every move and every hand:
// money neither made nor lost, the raise cap, the statistics moving with the cash, the cash within
// 16 bits and the totals short of their limit.
#pragma once

#include <array>

#include "common/Types.h"

namespace zandrel {

// Where the money is at one moment.
struct MoneyOnTable {
    std::array<Integer, 4> cash{};
    std::array<Total, 4> totals{};
    std::array<Integer, 4> stakeInPlay{};  // what each seat has in a hand not yet paid out
    int betsThisRound = 0;
};

class Ledger {
  public:
    // A hand begins (or the checks begin within one): each seat's money is its cash plus what
    // it has already put into the hand.
    void Begin(const MoneyOnTable& money);
    // The first rule a move broke, or nullptr.
    const char* CheckMove(const MoneyOnTable& money) const;
    // The first rule the hand broke, once it is over and paid out, or nullptr.
    const char* CheckHand(const MoneyOnTable& money, int pot) const;
    // What the seat won (or lost, below 0) since the hand began.
    long Won(int seat, const MoneyOnTable& money) const {
        return long{money.cash[seat]} - start_[seat];
    }

  private:
    const char* CheckStatistics(const MoneyOnTable& money) const;

    std::array<Integer, 4> start_{};
    long total_ = 0;
    std::array<long, 4> totalsLessCash_{};
};

}  // namespace zandrel
