// The figures of a view: what each choice is worth and how sure that is, from the simulator's
// tally (and the exact odds of the player's draw, at the exchange).
#pragma once

#include <array>
#include <vector>

#include "engine/PlayerView.h"
#include "odds/ExchangeOdds.h"
#include "odds/OddsSimulator.h"

namespace zandrel {

struct Estimate {
    double value = 0;
    double error = 0;  // one standard error; 0 when exact
    bool exact = false;
};

struct ExchangeFigures {
    std::array<bool, 5> replace{};
    CategoryOdds categories;
    Estimate expected;
};

// What a seat's moves so far imply of its hand: over the deals that agree with every move seen,
// the share in which the seat holds each category now (after its exchange, once it has
// exchanged). Worked out for the seats still in.
struct ImpliedHand {
    bool inPlay = false;
    std::array<double, kCategories> category{};  // by HandCategory, adding up to 1
};

struct OddsFigures {
    bool decision = false;    // the view is at a decision of the player
    bool impossible = false;  // no cards agree with the moves seen
    long worlds = 0;
    long attempts = 0;
    // The chance of taking the pot (a share counting as its part) if the player plays on well:
    // checking or calling now, then going on by PlayOnWell, which may fold later.
    Estimate win;
    OfferedActions offered;
    std::array<Estimate, kBetMoves> actionMoney{};  // by Move, for the actions offered
    int bestAction = -1;                            // a Move
    std::vector<ExchangeFigures> exchanges;         // at the exchange: all 26 choices
    int bestExchange = -1;
    std::array<ImpliedHand, 4> implied{};  // by seat; never the player's own
};

// The figures from the tally so far (and the exact draw odds, at the exchange).
OddsFigures FiguresOf(const PlayerView& view, const OddsTally& tally,
                      const std::array<CategoryOdds, kExchangeChoices>* exact);

// All at once, on the calling thread: `batches` batches of `worldsPerBatch`. The same view and
// seed give the same figures.
OddsFigures ComputeOdds(const PlayerView& view, std::uint64_t seed, long batches,
                        long worldsPerBatch = kWorldsPerBatch);

}  // namespace zandrel
