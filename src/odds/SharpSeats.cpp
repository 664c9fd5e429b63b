#include "odds/SharpSeats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "common/CardId.h"
#include "engine/TableRules.h"
#include "evaluation/Evaluation.h"

namespace zandrel {

namespace {

// The tempers of the four seats, in one table: bluff, slow-play, looseness, aggression.
constexpr std::array<Temper, kSeats> kTempers = {{
    {1.0, 0.15, 0.00, 0.0},    // the player's seat, when it plays the same way
    {0.7, 0.10, -0.02, -0.3},  // Hector: steadier, bluffs less and wants more to bet
    {1.0, 0.15, 0.05, 0.0},    // Nils: looser, calls lighter
    {1.4, 0.20, 0.00, 0.5},    // Kurt: bolder, bluffs and bets more
}};

// Simulated deals behind each decision. Few, on purpose: a decision must cost well under a
// millisecond, since the player's odds make the sharp seats' decisions in every world they play.
constexpr int kSamples = 64;
// No move offered is ever quite ruled out: what the others see cannot prove a hand.
constexpr double kLeastChance = 0.002;
// How strongly a move seen tilts the hands the seat is thought to hold (see Simulate).
constexpr double kTilt = 2.0;
// A seat whose exchange count is not what its cards suggest is thought this much less likely
// to hold them (the sharp seats mix their draws, so never impossible).
constexpr double kOddDraw = 0.3;

double Sigmoid(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// For every showdown rank, the share of all five-card hands below it (an equal hand counting
// half): how strong a hand is, on one scale from 0 to 1. Built once, on first use (some 20 ms).
const std::vector<float>& Percentiles() {
    // Never destroyed: threads given up on may still read it while the program ends.
    static const std::vector<float>& table = *new std::vector<float>([] {
        constexpr std::size_t kRanks = 1 << 15;
        std::vector<std::uint32_t> count(kRanks, 0);
        CardIds ids{};
        for (ids[0] = 0; ids[0] < 52; ++ids[0])
            for (ids[1] = ids[0] + 1; ids[1] < 52; ++ids[1])
                for (ids[2] = ids[1] + 1; ids[2] < 52; ++ids[2])
                    for (ids[3] = ids[2] + 1; ids[3] < 52; ++ids[3])
                        for (ids[4] = ids[3] + 1; ids[4] < 52; ++ids[4])
                            ++count[static_cast<std::size_t>(RankCards(ids)) & (kRanks - 1)];
        std::vector<float> share(kRanks, 0);
        double below = 0;
        const double all = 2'598'960.0;
        for (std::size_t rank = 0; rank < kRanks; ++rank) {
            share[rank] = static_cast<float>((below + 0.5 * count[rank]) / all);
            below += count[rank];
        }
        return share;
    }());
    return table;
}

double Strength(Integer rank) {
    return Percentiles()[static_cast<std::size_t>(rank) & ((1u << 15) - 1)];
}

// A card's worth in a draw, the Ace high.
int HighValue(int id) {
    const int rank = CardRank(id);
    return rank == 1 ? 14 : rank;
}

// What a hand's shape says of the cards worth keeping.
struct Shape {
    unsigned groups = 0;        // positions in a pair or better
    unsigned flushDraw = 0;     // the four positions of one suit, when four share it
    unsigned straightDraw = 0;  // four positions within a straight's reach, when there are
    bool made = false;          // a straight, flush, full house or four of a kind: stand pat
};

Shape ShapeOf(const CardIds& hand) {
    Shape shape;
    std::array<int, 15> ranks{};
    std::array<int, 4> suits{};
    unsigned rankBits = 0;  // bit r for each rank r held, the Ace at 1 and at 14
    for (int id : hand) {
        const int rank = CardRank(id);
        ++ranks[static_cast<std::size_t>(rank)];
        ++suits[static_cast<std::size_t>(CardSuit(id))];
        rankBits |= 1u << rank;
        if (rank == 1) rankBits |= 1u << 14;
    }
    int pairs = 0;
    for (int p = 0; p < 5; ++p) {
        if (ranks[static_cast<std::size_t>(CardRank(hand[p]))] >= 2) shape.groups |= 1u << p;
    }
    for (int r = 1; r <= 13; ++r) pairs += ranks[static_cast<std::size_t>(r)] >= 2;
    const int grouped = std::popcount(shape.groups);
    shape.made = grouped == 5 || (grouped == 4 && pairs == 1);
    for (int s = 0; s < 4; ++s) {
        if (suits[static_cast<std::size_t>(s)] == 5) shape.made = true;
        if (suits[static_cast<std::size_t>(s)] != 4) continue;
        for (int p = 0; p < 5; ++p)
            if (CardSuit(hand[p]) == s) shape.flushDraw |= 1u << p;
    }
    if (grouped == 0) {
        // Five different ranks: a straight, or four of them within five ranks.
        for (int low = 1; low <= 10; ++low) {
            const unsigned window = 0x1Fu << low;
            const int held = std::popcount(rankBits & window);
            if (held == 5) shape.made = true;
            if (held != 4 || shape.straightDraw != 0) continue;
            for (int p = 0; p < 5; ++p) {
                const int rank = CardRank(hand[p]);
                if ((window >> rank & 1) != 0 || (rank == 1 && (window >> 14 & 1) != 0))
                    shape.straightDraw |= 1u << p;
            }
        }
    }
    return shape;
}

// The `count` positions least worth keeping: not in a group, not in a draw, lowest first.
unsigned LeastWorth(const CardIds& hand, const Shape& shape, int count) {
    std::array<int, 5> key{};
    for (int p = 0; p < 5; ++p) {
        int w = HighValue(hand[p]);
        if (shape.groups >> p & 1) w += 100;
        if ((shape.flushDraw | shape.straightDraw) >> p & 1) w += 50;
        key[static_cast<std::size_t>(p)] = w * 8 + p;
    }
    // Five keys in order, by insertion.
    for (std::size_t i = 1; i < 5; ++i)
        for (std::size_t j = i; j > 0 && key[j] < key[j - 1]; --j) std::swap(key[j], key[j - 1]);
    unsigned mask = 0;
    for (int k = 0; k < count; ++k) mask |= 1u << (key[static_cast<std::size_t>(k)] & 7);
    return mask;
}

// The usual draw for a hand: what a seat is taken to do when it is still to draw.
unsigned UsualDraw(const CardIds& hand, const Shape& shape) {
    if (shape.made) return 0;
    const int grouped = std::popcount(shape.groups);
    if (grouped > 0) return 31u & ~shape.groups;  // trips: two, two pairs: one, a pair: three
    if (shape.flushDraw != 0) return 31u & ~shape.flushDraw;
    if (shape.straightDraw != 0) return 31u & ~shape.straightDraw;
    return LeastWorth(hand, shape, 3);
}

// The draws a seat weighs for its own hand (masks of the positions replaced), without repeats.
int Candidates(const CardIds& hand, std::array<unsigned, 8>& out) {
    int n = 0;
    const auto add = [&](unsigned mask) {
        if (std::popcount(mask) > 3) return;
        for (int i = 0; i < n; ++i)
            if (out[static_cast<std::size_t>(i)] == mask) return;
        out[static_cast<std::size_t>(n++)] = mask;
    };
    const Shape shape = ShapeOf(hand);
    add(0);
    if (shape.made) return n;
    const unsigned loose = 31u & ~shape.groups;
    if (shape.groups != 0) {
        add(loose);
        // Keeping the best kicker with the group.
        if (std::popcount(loose) >= 2) {
            int kicker = -1;
            for (int p = 0; p < 5; ++p) {
                if ((loose >> p & 1) == 0) continue;
                if (kicker < 0 || HighValue(hand[p]) > HighValue(hand[kicker])) kicker = p;
            }
            add(loose & ~(1u << kicker));
        }
    }
    if (shape.flushDraw != 0) add(31u & ~shape.flushDraw);
    if (shape.straightDraw != 0) add(31u & ~shape.straightDraw);
    if (shape.groups == 0) {
        add(LeastWorth(hand, shape, 3));
        add(LeastWorth(hand, shape, 2));
    }
    return n;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// A seed from the view alone, so that the chances are a function of what the seat sees.
std::uint64_t ViewSeed(const PlayerView& view) {
    std::uint64_t h = 0x5EA75EA7ull;
    h = Mix(h, static_cast<std::uint64_t>(view.seat));
    h = Mix(h, static_cast<std::uint64_t>(view.awaiting));
    for (int p = 0; p < 5; ++p) {
        h = Mix(h, static_cast<std::uint64_t>(view.hand[p]));
        h = Mix(h, static_cast<std::uint64_t>(view.dealt[p]));
    }
    h = Mix(h, static_cast<std::uint64_t>(view.pot));
    for (int i = 0; i < view.moveCount && i < kMaxSeenMoves; ++i) {
        const SeenMove& move = view.moves[static_cast<std::size_t>(i)];
        h = Mix(h, static_cast<std::uint64_t>(move.seat * 64 + static_cast<int>(move.kind) * 8 +
                                              move.count));
    }
    return h;
}

// How much each move seen tilts the seat's hand towards strength: a bet or raise much, a call
// a little, a check the other way.
double Lean(Move kind, bool firstRound) {
    // Before the draw a bet says less: hands are bet on what they may become.
    const double scale = firstRound ? 0.5 : 1.0;
    switch (kind) {
        case Move::Open:
            return scale * 1.0;
        case Move::Raise:
            return scale * 1.5;
        case Move::Call:
            return scale * 0.4;
        case Move::Check:
            return scale * -0.5;
        case Move::Fold:
        case Move::Exchange:
            break;
    }
    return 0;
}

struct Simulated {
    int count = 0;                    // the draws weighed
    std::array<unsigned, 8> draws{};  // masks
    std::array<double, 8> chance{};   // of winning, by draw
    // Of winning against the seats that have put money in this round, by draw: the others may
    // well give up when they meet the bet.
    std::array<double, 8> chanceCommitted{};
};

// The seat's chance of winning with each of its draws (or with its hand, once it has drawn),
// over deals of the cards it has not seen, each weighted by how well the others' hands in it
// fit their moves.
Simulated Simulate(const PlayerView& view) {
    Simulated out;
    const int me = view.seat;
    const bool toDraw =
        !view.playerExchanged && (view.firstRound || view.awaiting == Awaiting::Exchange);
    if (toDraw) {
        out.count = Candidates(view.hand, out.draws);
    } else {
        out.count = 1;
    }
    std::array<int, kSeats> others{};
    int opponents = 0;
    for (int seat = 0; seat < kSeats; ++seat)
        if (seat != me && !view.seats[seat].folded)
            others[static_cast<std::size_t>(opponents++)] = seat;
    if (opponents == 0) {
        out.chance.fill(1.0);
        out.chanceCommitted.fill(1.0);
        return out;
    }
    // What each other seat has shown, round by round.
    std::array<std::array<double, 2>, kSeats> lean{};
    std::array<bool, kSeats> committed{};
    for (int i = 0; i < view.moveCount && i < kMaxSeenMoves; ++i) {
        const SeenMove& move = view.moves[static_cast<std::size_t>(i)];
        if (move.seat < 0 || move.seat >= kSeats || move.seat == me) continue;
        lean[static_cast<std::size_t>(move.seat)][move.situation.firstRound ? 0 : 1] +=
            Lean(move.kind, move.situation.firstRound);
        if (move.situation.firstRound == view.firstRound &&
            (move.kind == Move::Open || move.kind == Move::Raise || move.kind == Move::Call))
            committed[static_cast<std::size_t>(move.seat)] = true;
    }
    std::array<int, 52> unseen{};
    int pool = 0;
    const std::uint64_t seen = view.SeenCards();
    for (int id = 0; id < 52; ++id)
        if ((seen >> id & 1) == 0) unseen[static_cast<std::size_t>(pool++)] = id;

    Random random(ViewSeed(view));
    std::array<double, 8> won{}, wonCommitted{};
    double weights = 0;
    for (int s = 0; s < kSamples; ++s) {
        int used = 0;
        const auto take = [&] {
            const int j =
                used + static_cast<int>(random.Below(static_cast<std::uint32_t>(pool - used)));
            std::swap(unseen[static_cast<std::size_t>(used)], unseen[static_cast<std::size_t>(j)]);
            return unseen[static_cast<std::size_t>(used++)];
        };
        double weight = 1;
        Integer best = 0, bestCommitted = 0;
        int bestCount = 0, bestCommittedCount = 0;
        for (int k = 0; k < opponents; ++k) {
            const int seat = others[static_cast<std::size_t>(k)];
            CardIds hand{};
            for (int& card : hand) card = take();
            const double dealtStrength = Strength(RankCards(hand));
            const Shape shape = ShapeOf(hand);
            const unsigned usual = UsualDraw(hand, shape);
            const int exchanged = view.seats[static_cast<std::size_t>(seat)].exchanged;
            unsigned draw = usual;
            if (exchanged >= 0 && std::popcount(usual) != exchanged) {
                weight *= kOddDraw;
                draw = LeastWorth(hand, shape, exchanged);
            }
            for (int p = 0; p < 5; ++p)
                if (draw >> p & 1) hand[p] = take();
            const Integer rank = RankCards(hand);
            const double finalStrength = Strength(rank);
            const auto& l = lean[static_cast<std::size_t>(seat)];
            weight *= std::exp(kTilt * (l[0] * (0.5 * (dealtStrength + finalStrength) - 0.5) +
                                        l[1] * (finalStrength - 0.5)));
            if (rank > best) {
                best = rank;
                bestCount = 1;
            } else if (rank == best) {
                ++bestCount;
            }
            if (!committed[static_cast<std::size_t>(seat)]) continue;
            if (rank > bestCommitted) {
                bestCommitted = rank;
                bestCommittedCount = 1;
            } else if (rank == bestCommitted) {
                ++bestCommittedCount;
            }
        }
        std::array<int, 3> mine{};
        for (int& card : mine) card = take();
        for (int c = 0; c < out.count; ++c) {
            CardIds hand = view.hand;
            int k = 0;
            for (int p = 0; p < 5; ++p)
                if (out.draws[static_cast<std::size_t>(c)] >> p & 1)
                    hand[p] = mine[static_cast<std::size_t>(k++)];
            const Integer rank = RankCards(hand);
            if (rank > best) {
                won[static_cast<std::size_t>(c)] += weight;
            } else if (rank == best) {
                won[static_cast<std::size_t>(c)] += weight / (bestCount + 1);
            }
            if (rank > bestCommitted) {
                wonCommitted[static_cast<std::size_t>(c)] += weight;
            } else if (rank == bestCommitted) {
                wonCommitted[static_cast<std::size_t>(c)] += weight / (bestCommittedCount + 1);
            }
        }
        weights += weight;
    }
    for (int c = 0; c < out.count; ++c) {
        const auto i = static_cast<std::size_t>(c);
        out.chance[i] = weights > 0 ? won[i] / weights : 0;
        out.chanceCommitted[i] = weights > 0 ? wonCommitted[i] / weights : 0;
    }
    return out;
}

// At least kLeastChance for each of these actions, the rest scaled to add up to one.
void Floor(std::array<double, kBetMoves>& p, const OfferedActions& offered, bool foldOut) {
    double sum = 0;
    for (int i = 0; i < offered.count; ++i) {
        const auto a = static_cast<std::size_t>(offered.actions[static_cast<std::size_t>(i)]);
        if (foldOut && a == static_cast<std::size_t>(Move::Fold)) {
            p[a] = 0;
            continue;
        }
        p[a] = std::max(p[a], kLeastChance);
        sum += p[a];
    }
    for (double& x : p) x /= sum;
}

bool Offers(const OfferedActions& offered, Move action) {
    for (int i = 0; i < offered.count; ++i)
        if (offered.actions[static_cast<std::size_t>(i)] == action) return true;
    return false;
}

}  // namespace

const Temper& TemperOf(int seat) {
    return kTempers[static_cast<std::size_t>(std::clamp(seat, 0, kSeats - 1))];
}

SharpChoices ChoicesOf(const PlayerView& view) {
    SharpChoices choices;
    if (!view.AtDecision()) return choices;
    const Temper& temper = TemperOf(view.seat);
    const Simulated sim = Simulate(view);
    int best = 0;
    for (int c = 1; c < sim.count; ++c)
        if (sim.chance[static_cast<std::size_t>(c)] > sim.chance[static_cast<std::size_t>(best)])
            best = c;
    const double q = sim.chance[static_cast<std::size_t>(best)];
    choices.chance = q;
    int opponents = 0;
    for (int seat = 0; seat < kSeats; ++seat)
        opponents += seat != view.seat && !view.seats[seat].folded;
    bool aggressor = false;
    for (int i = 0; i < view.moveCount && i < kMaxSeenMoves; ++i) {
        const SeenMove& move = view.moves[static_cast<std::size_t>(i)];
        aggressor |=
            move.seat == view.seat && (move.kind == Move::Open || move.kind == Move::Raise);
    }

    if (view.awaiting == Awaiting::Exchange) {
        // The draws near the best taken now and then, so that the count says less; standing
        // pat on nothing after betting is the draw's bluff.
        constexpr double kSpread = 0.02;
        double sum = 0;
        std::array<double, 8> w{};
        for (int c = 0; c < sim.count; ++c) {
            w[static_cast<std::size_t>(c)] =
                std::exp((sim.chance[static_cast<std::size_t>(c)] - q) / kSpread);
            sum += w[static_cast<std::size_t>(c)];
        }
        const double snow = aggressor && q < 0.2 && opponents <= 2 ? 0.12 * temper.bluff : 0.0;
        for (int c = 0; c < sim.count; ++c)
            choices.exchange[sim.draws[static_cast<std::size_t>(c)]] +=
                (1 - snow) * w[static_cast<std::size_t>(c)] / sum;
        choices.exchange[0] += snow;
        return choices;
    }

    const OfferedActions offered = ActionsOffered(view);
    auto& p = choices.bet;
    const double bet = BetSize(view.firstRound);
    const double pot = view.pot;
    const double aggression = 0.1 * temper.aggression;
    if (!view.roundOpened) {
        // Open for value from a chance that a bet is called by worse more often than by better;
        // a strong hand is sometimes checked; a weak one sometimes opened, as often as the price
        // makes a call against it even.
        constexpr double kOpenAt = 0.55;
        const double value = Sigmoid((q - (kOpenAt - aggression)) / 0.05);
        double open = value;
        if (q > 0.8) open *= 1 - temper.slowPlay;
        const double bluff = temper.bluff * bet / (pot + bet) * (view.firstRound ? 0.4 : 1.0) /
                             std::max(1, opponents);
        open += (1 - value) * bluff;
        p[static_cast<std::size_t>(Move::Open)] = open;
        p[static_cast<std::size_t>(Move::Check)] = 1 - open;
        Floor(p, offered, true);
        return choices;
    }
    const double price = std::max<double>(1, view.currentBet - view.seats[view.seat].stake);
    // Call when the pot pays more than the price, by the chance of winning.
    // Before the draw a call also buys the chance to win the bets after it.
    constexpr double kLater = 0.5;
    const double later = view.firstRound ? kLater * BetSize(false) * opponents : 0.0;
    // Against the seats that bet, and the others who may give up meeting it.
    constexpr double kCommittedShare = 0.5;
    const double qCall = (1 - kCommittedShare) * q +
                         kCommittedShare * sim.chanceCommitted[static_cast<std::size_t>(best)];
    const double paid = (qCall + temper.looseness) * (pot + price + later) / price;
    const double goOn = Sigmoid((paid - 1) / 0.15);
    constexpr double kRaiseAt = 0.6;
    double raise = Sigmoid((q - (kRaiseAt - aggression)) / 0.05);
    if (q > 0.85 && view.firstRound) raise *= 1 - temper.slowPlay;
    constexpr double kBluffRaise = 0.05;
    const double bluffRaise =
        view.firstRound ? 0.0 : kBluffRaise * temper.bluff / std::max(1, opponents);
    double raised = goOn * raise + (1 - goOn) * bluffRaise;
    double called = goOn * (1 - raise);
    const double folded = (1 - goOn) * (1 - bluffRaise);
    if (!Offers(offered, Move::Raise)) {
        called += raised;
        raised = 0;
    }
    p[static_cast<std::size_t>(Move::Raise)] = raised;
    p[static_cast<std::size_t>(Move::Call)] = called;
    p[static_cast<std::size_t>(Move::Fold)] = folded;
    Floor(p, offered, false);
    return choices;
}

SharpSeats::SharpSeats(std::uint64_t seed) : random_(seed ^ 0x5AA2B5EEDull) {}

Move SharpSeats::Bet(const PlayerView& view) {
    return Decide(view, NextDecisionSeed()).action;
}

std::array<bool, 5> SharpSeats::Exchange(const PlayerView& view) {
    return Decide(view, NextDecisionSeed()).replace;
}

SharpSeats::Decision SharpSeats::Decide(const PlayerView& view, std::uint64_t decisionSeed) {
    Decision decision;
    if (!view.AtDecision()) return decision;
    const SharpChoices choices = ChoicesOf(view);
    Random random(decisionSeed);
    const double u = static_cast<double>(random.Next() >> 11) * 0x1.0p-53;
    double sum = 0;
    if (view.awaiting == Awaiting::Exchange) {
        unsigned pick = 0;
        for (unsigned mask = 0; mask < 32; ++mask) {
            if (choices.exchange[mask] <= 0) continue;
            pick = mask;
            sum += choices.exchange[mask];
            if (u < sum) break;
        }
        for (int p = 0; p < 5; ++p)
            decision.replace[static_cast<std::size_t>(p)] = (pick >> p & 1) != 0;
        return decision;
    }
    const OfferedActions offered = ActionsOffered(view);
    for (int i = 0; i < offered.count; ++i) {
        const Move action = offered.actions[static_cast<std::size_t>(i)];
        const double p = choices.bet[static_cast<std::size_t>(action)];
        if (p <= 0) continue;
        decision.action = action;
        sum += p;
        if (u < sum) break;
    }
    return decision;
}

}  // namespace zandrel
