// The sharp computer seats: at each decision a seat weighs its choices from its own view alone
// (its cards and discards, every public move, the exchange counts and the pot), by a quick
// simulation of the hands the others may hold given what they have done, and then draws its
// move from a mixed strategy: it bluffs and slow-plays at set frequencies, calls when the price
// is right and folds when it is not, and draws the cards that give it the best chance. Each seat
// has a temper of its own (TemperOf).
//
// A decision is a pure function of the view and a decision seed (Decide). The chances behind it
// (ChoicesOf) depend on the view alone, so that whoever replays a hand can tell how likely a
// seat was to make each move it made.
#pragma once

#include <array>
#include <cstdint>

#include "cards/Random.h"
#include "engine/SeatDecider.h"

namespace zandrel {

// How a seat leans, as a few numbers: the same method for all three, shifted.
struct Temper {
    double bluff = 1;        // scales the bluffing frequencies (1: the balanced one)
    double slowPlay = 0.15;  // share of strong hands checked in an unopened round
    double looseness = 0;    // added to the chance of winning when a call is weighed
    double aggression = 0;   // lowers the chance needed to open or raise, in tenths
};

// Hector steadier, Nils looser, Kurt bolder; the player's seat (self-play) plays the balanced
// temper.
const Temper& TemperOf(int seat);

// How likely a seat is to make each move at this decision, and what it worked out.
struct SharpChoices {
    std::array<double, kBetMoves> bet{};  // by Move, at a bet; 0 for those not offered
    std::array<double, 32> exchange{};    // by the mask of the positions replaced, at the exchange
    double chance = 0;                    // the seat's chance of winning as it sees it
};
SharpChoices ChoicesOf(const PlayerView& view);

class SharpSeats final : public SeatDecider {
  public:
    explicit SharpSeats(std::uint64_t seed);  // the game's seed

    // Draws the next decision seed from the seats' own generator, then Decide.
    Move Bet(const PlayerView& view) override;
    std::array<bool, 5> Exchange(const PlayerView& view) override;

    // The next decision's seed, from the generator (advances it).
    std::uint64_t NextDecisionSeed() { return random_.Next(); }

    // One decision as a pure function of the seat's view and a decision seed: safe to call on
    // any thread, the same arguments giving the same answer. A bet when view.awaiting is
    // Awaiting::Bet, an exchange when Awaiting::Exchange.
    struct Decision {
        Move action = Move::Check;
        std::array<bool, 5> replace{};
    };
    static Decision Decide(const PlayerView& view, std::uint64_t decisionSeed);

  private:
    Random random_;
};

}  // namespace zandrel
