// How a good player goes on in a hand, from what that player can see: the policy that the odds
// assume for the player's own later choices (the figures say "if you play on well").
//
// - The exchange is the one with the best chance of winning for the cards held, counted exactly
//   over every draw from the cards unseen, against what the others' bets so far say of their
//   hands. It reads the cards, never their positions, so the same cards in any order are played
//   the same.
// - A bet is weighed by the chance of winning against what it costs and what the pot pays: call
//   when the pot pays more than the price, raise or open when the hand is more likely than not
//   the best, check when checking is free, fold only when going on costs more than it can win.
//
// The chance of winning comes from a table (ShowdownOdds): for each story a seat has told so
// far (what it did before the draw, how many cards it exchanged, what it did after), how often
// a hand of each showdown rank beats the hand that such a seat ends with; against several
// seats, the product, put right after the draw by what the product came to in play. A fold by
// the others later is left out, so the chance errs low. It is the policy's own estimate, not
// the odds' figure: the odds play the hand out on the engine, and only the player's later
// choices come from here.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/RulesEngine.h"
#include "evaluation/Evaluation.h"

namespace zandrel {

// The most that a seat has done in one betting round, as the others saw it: nothing or a
// check, a call, an open (and no raise), a raise.
enum class Stance { Quiet, Called, Opened, Raised };
inline constexpr int kStances = 4;

// What the others have seen a seat do so far this hand.
struct SeatStory {
    Stance first = Stance::Quiet;   // before the draw
    int exchanged = -1;             // cards exchanged, -1 before its exchange
    Stance second = Stance::Quiet;  // after the draw, Quiet until it has acted
    bool folded = false;
};

// Every seat's story at this state.
std::array<SeatStory, 4> StoriesOf(const TableState& state);

class ShowdownOdds {
  public:
    // Built once, from house-rules hands played on the engine with a fixed seed (some 0.1 s).
    static const ShowdownOdds& Get();

    // The chance that a hand of showdown rank `rank`, at the end of the hand, beats (a tie
    // counting half) the hand that a seat with this story so far ends with.
    float Beats(const SeatStory& story, Integer rank) const {
        return beats_[Index(story)][static_cast<std::size_t>(rank) & (kRanks - 1)];
    }

    // The chance of winning after the draw against the seats still in, from the product of
    // Beats over them, put right by what that product came to in the hands the table was
    // built from (the seats' hands are not independent of each other, nor of the pot).
    double AfterDraw(const std::array<SeatStory, 4>& stories, Integer rank) const;

    static constexpr int kRanks = 1 << 15;

  private:
    ShowdownOdds();
    double Product(const std::array<SeatStory, 4>& stories, Integer rank) const;
    void Calibrate();
    static constexpr int kBins = 25;
    std::array<double, kBins + 1> calibrated_{};  // at the product 0, 1/kBins, ... 1
    static std::size_t Index(const SeatStory& story) {
        const int exchanged = story.exchanged < 0 ? 4 : story.exchanged;
        return static_cast<std::size_t>((static_cast<int>(story.first) * 5 + exchanged) * kStances +
                                        static_cast<int>(story.second));
    }
    static constexpr int kStories = kStances * 5 * kStances;
    std::array<std::vector<float>, kStories> beats_;
};

class PlayOnWell {
  public:
    PlayOnWell() = default;

    // The player's move at a betting decision of `state` (Awaiting::Bet).
    Move Bet(const TableState& state);
    // The positions the player gives up at the exchange.
    std::array<bool, 5> Exchange(const TableState& state);

    // The chance of winning the policy sees for the player at this state (for tests).
    double ChanceOfWinning(const TableState& state);

  private:
    struct Draws {
        // For each exchange choice, every showdown rank the draw can end with and how often.
        std::array<std::vector<std::pair<Integer, std::uint32_t>>, 26> outcomes;
        std::array<std::uint64_t, 26> total{};
        std::array<std::uint64_t, 26> givenUp{};  // the card ids given up, one bit each
    };
    struct Best {
        int choice = -1;
        double chance = 0;
    };
    const Draws& DrawsFor(const CardIds& hand);
    // The exchange with the best chance against the seats still in, as their stories stand.
    Best BestExchange(const CardIds& hand, const std::array<SeatStory, 4>& stories);

    CardIds drawsHand_{-1, -1, -1, -1, -1};
    Draws draws_;
    // The best exchange for the hand drawn for, by what the others have done before the draw.
    std::unordered_map<std::size_t, Best> bestByStories_;
};

struct PlayedOut {
    long money = 0;  // dollars won (or lost, below 0) from where the play started
    int share = 0;   // twelfths of the pot taken
};

// The rest of the hand in `engine`, the player playing on well by `policy` and the table by its
// own rules; `passiveFirst`: the player's first move, when it is a bet, is a check or a call.
// `cashBefore`: the player's cash the money is counted from.
PlayedOut PlayOnToEnd(RulesEngine& engine, PlayOnWell& policy, Integer cashBefore,
                      bool passiveFirst = false);

}  // namespace zandrel
