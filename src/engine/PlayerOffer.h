// What the player may do now, as the rules have it: the betting actions open, each with what it
// puts into the pot, the exchange and how many cards it may take, the next deal, and the session
// commands that wait for the end of the hand. The table offers exactly this and nothing else.
#pragma once

#include <array>

#include "common/Types.h"
#include "engine/SeatRules.h"
#include "engine/TableRules.h"

namespace zandrel {

// A betting action open to a seat, with what it would put into the pot.
struct BetOffer {
    Move action = Move::Fold;
    Integer amount = 0;

    bool operator==(const BetOffer&) const = default;
};

// The betting actions open to a seat at its turn, in the order Open, Check, Call, Raise, Fold:
// in a round nobody has opened, Open, Check and Fold; in an opened one Call, Raise (below the
// raise cap) and Fold.
struct BetsOffered {
    std::array<BetOffer, 3> offers{};
    int count = 0;

    const BetOffer* Find(Move action) const {
        for (int i = 0; i < count; ++i)
            if (offers[static_cast<std::size_t>(i)].action == action)
                return &offers[static_cast<std::size_t>(i)];
        return nullptr;
    }
    bool Has(Move action) const { return Find(action) != nullptr; }
};

// The actions of a seat whose stake is `stake`, the round's bet standing at `currentBet`.
inline BetsOffered OfferedBets(bool firstRound, bool roundOpened, int betsThisRound,
                               Integer currentBet, Integer stake) {
    BetsOffered offered;
    const auto add = [&offered](Move action, long amount) {
        offered.offers[static_cast<std::size_t>(offered.count++)] = {action, Saturate(amount)};
    };
    if (roundOpened) {
        add(Move::Call, long{currentBet} - stake);
        if (betsThisRound < kStakes.raiseCap)
            add(Move::Raise, long{currentBet} + BetSize(firstRound) - stake);
    } else {
        add(Move::Open, BetSize(firstRound));
        add(Move::Check, 0);
    }
    add(Move::Fold, 0);
    return offered;
}

// Everything the player may do now.
struct PlayerOffer {
    // The next hand may be dealt: a hand of the session is over and the session goes on.
    bool deal = false;
    // The player's turn in a betting round: these actions (none otherwise).
    BetsOffered bets;
    // The player's exchange is open: up to `cardsToExchange` cards may be given up.
    bool exchange = false;
    int cardsToExchange = 0;
    // The statistics may be deleted: only between hands, never in the middle of one. (The other
    // session commands are open at any time.)
    bool deleteStatistics = false;
};

}  // namespace zandrel
