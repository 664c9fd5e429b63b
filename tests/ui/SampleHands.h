// Plausible hands for the history's tests and benchmarks, made without the game: a shuffled
// pack, antes, a few bets, the exchange, and a showdown, a win by default or an abandoned hand,
// with the money moving as it would at the table.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "history/HandRecord.h"

namespace zandrel::sample {

// Builds made-up hands one after another from a single random stream, so the same seed always
// yields the same sequence of hands. Cash, running totals, hand number and dealer carry over from
// one hand to the next, as they would at a table.
class HandMaker {
  public:
    explicit HandMaker(std::uint64_t seed, std::string player = "Player")
        : rng_(seed), player_(std::move(player)) {
        // Each of the four seats starts with $200, and the totals start at 0.
        cash_.fill(200);
    }

    // A new session: $200 a seat and hand numbers from 1.
    void NewSession() {
        cash_.fill(200);
        number_ = 0;
    }
    // The statistics were deleted: the totals start again from 0.
    void ResetTotals() { totals_.fill(0); }
    const std::array<int, 4>& cash() const { return cash_; }
    // The number of the last hand made in this session.
    int lastNumber() const { return number_; }

    // Seats take the first 20 cards of the shuffled pack, five each. Exchanges draw from card 20
    // onward, and since each seat draws at most 3, the draw never passes card 31. The money is
    // settled only after all betting is done.
    HandRecord Next() {
        HandRecord hand;
        // Pre-increment, so the first hand after NewSession is numbered 1.
        hand.handNumber = ++number_;
        hand.dealer = dealer_;
        // The hand records the current dealer, and the next hand's dealer is one seat on, wrapping
        // from seat 3 to seat 0.
        dealer_ = (dealer_ + 1) % 4;
        hand.playerName = player_;
        std::array<int, 52> pack{};
        std::iota(pack.begin(), pack.end(), 0);
        std::shuffle(pack.begin(), pack.end(), rng_);
        int next = 20;
        std::array<int, 4> stake{};
        std::array<bool, 4> in{true, true, true, true};
        for (int seat = 0; seat < 4; ++seat) {
            for (int c = 0; c < 5; ++c) hand.seats[seat].dealt[c] = pack[seat * 5 + c];
            // Held cards start as the dealt ones; an exchange overwrites only the first n of them.
            hand.seats[seat].held = hand.seats[seat].dealt;
            // An ante of 1 from every seat, so the pot is never below 4.
            hand.actions.push_back({seat, kAnte, 1, 0});
            stake[seat] += 1;
        }
        // About one hand in 40 is abandoned. Such a hand stops after the first round's betting and
        // exchange, with no second betting round.
        const bool abandoned = Roll(40) == 0;
        for (int round = 1; round <= 2; ++round) {
            Betting(hand, round, stake, in);
            // A seat left alone wins by default at once, and no exchange happens.
            if (Left(in) == 1) break;
            if (round == 1) {
                for (int seat = 0; seat < 4; ++seat) {
                    if (!in[seat]) continue;
                    // Zero to three cards are exchanged, taken in order from the rest of the pack.
                    const int n = Roll(4);
                    for (int c = 0; c < n; ++c) hand.seats[seat].held[c] = pack[next++];
                    hand.seats[seat].exchanged = n;
                    hand.actions.push_back({seat, Move::Exchange, n, 0});
                }
            }
            if (abandoned) break;
        }
        int pot = 0;
        for (int seat = 0; seat < 4; ++seat) {
            pot += stake[seat];
            hand.seats[seat].folded = !in[seat];
            hand.seats[seat].stake = stake[seat];
        }
        hand.pot = pot;
        if (abandoned) {
            hand.outcome = HandOutcome::Abandoned;
            // In an abandoned hand every seat gets its stake back, so each seat's net is 0 and no
            // cash moves.
            for (int seat = 0; seat < 4; ++seat) hand.seats[seat].payout = stake[seat];
        } else {
            std::vector<int> winners;
            if (Left(in) == 1) {
                hand.outcome = HandOutcome::ByDefault;
                for (int seat = 0; seat < 4; ++seat)
                    if (in[seat]) winners.push_back(seat);
            } else {
                hand.outcome = HandOutcome::Showdown;
                int best = 0;
                for (int seat = 0; seat < 4; ++seat) {
                    if (!in[seat]) continue;
                    // Few distinct ranks, so that shared pots happen.
                    const int rank = 100 + Roll(6) * 100;
                    hand.seats[seat].rank = rank;
                    hand.seats[seat].description = kWords[rank / 100 - 1];
                    best = std::max(best, rank);
                }
                // Every seat tied at the best rank shares the pot.
                for (int seat = 0; seat < 4; ++seat)
                    if (in[seat] && hand.seats[seat].rank == best) winners.push_back(seat);
            }
            // The remainder goes one dollar at a time to the first winners in seat order. For
            // example, a pot of 13 split by two winners gives 7 to the lower seat and 6 to the
            // other: the post-decrement sees odd as 1 for the first winner and 0 for the second.
            const int share = pot / static_cast<int>(winners.size());
            int odd = pot % static_cast<int>(winners.size());
            for (const int seat : winners) hand.seats[seat].payout = share + (odd-- > 0 ? 1 : 0);
        }
        for (int seat = 0; seat < 4; ++seat) {
            // Losing seats have no payout, so their net is minus their whole stake.
            const int net = hand.seats[seat].payout - stake[seat];
            cash_[seat] += net;
            totals_[seat] += net;
            hand.seats[seat].cashAfter = cash_[seat];
            hand.seats[seat].totalAfter = totals_[seat];
        }
        return hand;
    }

  private:
    static constexpr const char* kWords[6] = {"Ace High",    "Pair of Tens", "Two Pairs",
                                              "Three Nines", "Straight",     "Flush, \"Hearts\""};

    // Gives a value from 0 to n-1 taken from the next 64-bit draw; n must be positive.
    int Roll(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    static int Left(const std::array<bool, 4>& in) {
        return static_cast<int>(std::count(in.begin(), in.end(), true));
    }

    // Runs one betting round starting at the seat after the dealer. The bet unit is 2 in round 1
    // and 4 in round 2, and at most four opens and raises are allowed. The round ends when a seat
    // that has already acted has matched toCall, when one seat is left, or after 16 turns.
    void Betting(HandRecord& hand, int round, std::array<int, 4>& stake, std::array<bool, 4>& in) {
        const int unit = round == 1 ? 2 : 4;
        int toCall = 0;  // what a seat still in must have put in this round
        // How much each seat has put in during this round only.
        std::array<int, 4> put{};
        int bets = 0;
        bool acted[4] = {};
        for (int turn = 0; turn < 16 && Left(in) > 1; ++turn) {
            const int seat = (hand.dealer + 1 + turn) % 4;
            if (!in[seat]) continue;
            // Reaching a seat that has already acted and has nothing to call closes the round.
            if (acted[seat] && put[seat] == toCall) break;
            acted[seat] = true;
            const int roll = Roll(10);
            // With nothing to call, a seat checks on 6 of 10 rolls, or always once four bets are
            // made; otherwise it opens.
            if (toCall == put[seat]) {
                if (roll < 6 || bets >= 4) {
                    hand.actions.push_back({seat, Move::Check, 0, round});
                } else {
                    toCall += unit;
                    ++bets;
                    hand.actions.push_back({seat, Move::Open, unit, round});
                    stake[seat] += unit;
                    put[seat] = toCall;
                }
            } else if (roll < 2) {
                in[seat] = false;
                hand.actions.push_back({seat, Move::Fold, 0, round});
            } else if (roll < 8 || bets >= 4) {
                const int amount = toCall - put[seat];
                hand.actions.push_back({seat, Move::Call, amount, round});
                stake[seat] += amount;
                put[seat] = toCall;
            } else {
                toCall += unit;
                ++bets;
                // A raise pays the call plus one unit. For example, with toCall at 4 and put at 2
                // in round 1, toCall becomes 6 and the seat pays 4.
                const int amount = toCall - put[seat];
                hand.actions.push_back({seat, Move::Raise, amount, round});
                stake[seat] += amount;
                put[seat] = toCall;
            }
        }
    }

    std::mt19937_64 rng_;
    std::string player_;
    // Cash runs on across hands until NewSession puts $200 back at every seat.
    std::array<int, 4> cash_{};
    // Totals run across sessions and go back to 0 only through ResetTotals.
    std::array<int, 4> totals_{};
    int number_ = 0;
    int dealer_ = 0;
};

}  // namespace zandrel::sample
