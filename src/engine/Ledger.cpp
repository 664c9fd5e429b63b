/*
 * Checks the table's money against a snapshot taken at Begin. After each move, cash plus stakes
 * must equal the starting sum; after a paid-out hand, cash alone must equal it. Each seat's totals
 * minus its cash must stay unchanged. Each check returns the text of the first rule it finds
 * broken, or nullptr.
 */
#include "engine/Ledger.h"

#include "common/Stakes.h"

#include <cstdint>

namespace zandrel {

void Ledger::Begin(const MoneyOnTable& money) {
    total_ = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        start_[seat] = Saturate(long{money.cash[seat]} + money.stakeInPlay[seat]);
        total_ += start_[seat];
        // Statistics must move one for one with cash. For example, totals 40 and cash 100 store
        // -60, and every later check expects -60 again.
        totalsLessCash_[seat] = long{money.totals[seat]} - money.cash[seat];
    }
}

const char* Ledger::CheckStatistics(const MoneyOnTable& money) const {
    for (int seat = 0; seat < kSeats; ++seat) {
        if (long{money.totals[seat]} - money.cash[seat] != totalsLessCash_[seat])
            return "statistics do not move with cash";
    }
    return nullptr;
}

const char* Ledger::CheckMove(const MoneyOnTable& money) const {
    long sum = 0;
    for (int seat = 0; seat < kSeats; ++seat) sum += money.cash[seat] + money.stakeInPlay[seat];
    if (sum != total_) return "money not conserved";
    if (money.betsThisRound > kStakes.raiseCap) return "raise cap broken";
    if (const char* broken = CheckStatistics(money)) return broken;
    for (int seat = 0; seat < kSeats; ++seat) {
        // The bounds are exclusive, so cash equal to INT16_MIN or INT16_MAX already fails.
        if (money.cash[seat] <= INT16_MIN || money.cash[seat] >= INT16_MAX)
            return "money left the 16-bit range";
        if (money.totals[seat] <= -kTotalLimit || money.totals[seat] >= kTotalLimit)
            return "statistics reached their limit";
    }
    return nullptr;
}

const char* Ledger::CheckHand(const MoneyOnTable& money, int pot) const {
    // A pot that is not even fails the hand before any sums are taken.
    if (pot % 2 != 0) return "odd pot at the showdown";
    long sum = 0;
    for (Integer cash : money.cash) sum += cash;
    if (sum != total_) return "money not conserved over the hand";
    return CheckStatistics(money);
}

}  // namespace zandrel
