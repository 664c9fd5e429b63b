#include "odds/PlayOnWell.h"

#include <algorithm>

#include "engine/HouseRules.h"
#include "odds/ExchangeOdds.h"

namespace zandrel {

namespace {

// Hands played to build the table: some 300,000 seats' hands, enough for every stance's curve
// to be smooth to a point or so.
constexpr long kTableHands = 120'000;
constexpr long kCalibrationHands = 60'000;
constexpr std::uint64_t kTableSeed = 20261214;
constexpr int kMaxMovesPerHand = 400;

// Open or raise when the hand is this likely to be the best: a bet that is called by worse
// hands more often than by better ones.
constexpr double kOpenAbove = 0.5;
constexpr double kRaiseAbove = 0.6;
// A call must win this much more than its price: a call is often followed by a raise from a
// seat still to act, which the price leaves out.
constexpr double kCallMargin = 1.3;

// Below this many hands a story's curve is taken from a coarser story's.
constexpr double kFewestHands = 400;

// Plays `hands` hands with every seat, the player's too, by the house rules, from `seed`;
// `atBet` is told the table at each of the player's bets before it is made, `atEnd` at the end
// of each hand.
template <class AtBet, class AtEnd>
void PlayByTheHouseRules(std::uint64_t seed, long hands, AtBet atBet, AtEnd atEnd) {
    RulesEngine engine(seed);
    engine.NewSession();
    for (long played = 0, moves = 0; played < hands && moves < kMaxMovesPerHand;) {
        ++moves;
        const TableState& s = engine.state();
        switch (s.awaiting) {
            case Awaiting::Table:
                engine.Advance();
                continue;
            case Awaiting::Bet:
                atBet(s);
                engine.Act(HouseBet(engine, kPlayer));
                continue;
            case Awaiting::Exchange:
                engine.Exchange(HouseExchange(engine, kPlayer));
                continue;
            case Awaiting::NextDeal:
            case Awaiting::NewSession:
                break;
        }
        atEnd(s);
        ++played;
        moves = 0;
        if (s.awaiting == Awaiting::NewSession) {
            engine.NewSession();
        } else {
            engine.Deal();
        }
    }
}

}  // namespace

std::array<SeatStory, 4> StoriesOf(const TableState& state) {
    std::array<SeatStory, 4> stories{};
    for (int i = 0; i < state.seenCount; ++i) {
        const SeenMove& move = state.seen[static_cast<std::size_t>(i)];
        if (move.seat < 0 || move.seat >= kSeats) continue;
        SeatStory& story = stories[static_cast<std::size_t>(move.seat)];
        if (move.kind == Move::Exchange) {
            story.exchanged = move.count;
            continue;
        }
        Stance& stance = move.situation.firstRound ? story.first : story.second;
        Stance made = Stance::Quiet;
        if (move.kind == Move::Raise) made = Stance::Raised;
        if (move.kind == Move::Open) made = Stance::Opened;
        if (move.kind == Move::Call) made = Stance::Called;
        stance = std::max(stance, made);
    }
    for (int seat = 0; seat < kSeats; ++seat) stories[seat].folded = state.folded[seat];
    return stories;
}

ShowdownOdds::ShowdownOdds() {
    // How many hands of each rank each story ended the hand with. A seat counts under every
    // story it has told so far: before it acted (Quiet), before its exchange, after it, and
    // after its bet following the draw.
    std::array<std::vector<std::uint32_t>, kStories> ended;
    for (auto& counts : ended) counts.assign(kRanks, 0);
    PlayByTheHouseRules(
        kTableSeed, kTableHands, [](const TableState&) {},
        [&](const TableState& s) {
            if (s.outcome != HandOutcome::Abandoned && s.seenCount > 0) {
                const auto stories = StoriesOf(s);
                std::array<bool, 4> inAfterFirst{true, true, true, true};
                for (int i = 0; i < s.seenCount; ++i) {
                    const SeenMove& move = s.seen[static_cast<std::size_t>(i)];
                    if (move.kind == Move::Fold && move.situation.firstRound)
                        inAfterFirst[static_cast<std::size_t>(move.seat)] = false;
                }
                for (int seat = 0; seat < kSeats; ++seat) {
                    if (!inAfterFirst[seat]) continue;
                    const SeatStory& story = stories[seat];
                    // The hand the seat ends with, whether or not it folds after the draw: the
                    // chance is that of the better hand at a showdown, a fold by the seat later
                    // being a gain that the table leaves out.
                    const std::size_t rank =
                        static_cast<std::size_t>(RankCards(s.cards[seat])) & (kRanks - 1);
                    ++ended[Index({})][rank];
                    ++ended[Index({story.first, -1, Stance::Quiet, false})][rank];
                    if (story.exchanged < 0) continue;
                    ++ended[Index({story.first, story.exchanged, Stance::Quiet, false})][rank];
                    if (story.second != Stance::Quiet) ++ended[Index(story)][rank];
                }
            }
        });
    // Each story's curve, from the coarsest up, so that a story seen too seldom can take the
    // curve of the story it refines.
    const auto curve = [&](const SeatStory& story, const SeatStory& coarser) {
        const std::vector<std::uint32_t>& counts = ended[Index(story)];
        double all = 0;
        for (std::uint32_t n : counts) all += n;
        std::vector<float>& beats = beats_[Index(story)];
        if (all < kFewestHands && Index(story) != Index(coarser)) {
            beats = beats_[Index(coarser)];
            return;
        }
        beats.assign(kRanks, 0.5f);
        if (all == 0) return;
        double below = 0;
        for (std::size_t rank = 0; rank < counts.size(); ++rank) {
            beats[rank] = static_cast<float>((below + 0.5 * counts[rank]) / all);
            below += counts[rank];
        }
    };
    curve({}, {});
    for (Stance first : {Stance::Quiet, Stance::Called, Stance::Opened, Stance::Raised}) {
        const SeatStory before{first, -1, Stance::Quiet, false};
        curve(before, {});
        for (int exchanged = 0; exchanged <= kStakes.mostCardsExchanged; ++exchanged) {
            const SeatStory drawn{first, exchanged, Stance::Quiet, false};
            curve(drawn, before);
            for (Stance second : {Stance::Called, Stance::Opened, Stance::Raised})
                curve({first, exchanged, second, false}, drawn);
        }
    }
    Calibrate();
}

double ShowdownOdds::Product(const std::array<SeatStory, 4>& stories, Integer rank) const {
    double chance = 1;
    for (int seat = 1; seat < kSeats; ++seat)
        if (!stories[seat].folded) chance *= Beats(stories[seat], rank);
    return chance;
}

void ShowdownOdds::Calibrate() {
    // At each of the player's bets after the draw in more hands by the house rules: the product
    // against the player's share of a showdown with the seats still in at the bet.
    std::array<double, kBins + 1> sum{}, count{};
    for (int b = 0; b <= kBins; ++b) calibrated_[static_cast<std::size_t>(b)] = double(b) / kBins;
    struct Seen {
        double product;
        std::array<bool, 4> folded;
    };
    std::vector<Seen> products;  // the player's bets after the draw in the hand under way
    PlayByTheHouseRules(
        kTableSeed + 1, kCalibrationHands,
        [&](const TableState& s) {
            if (!s.firstRound)
                products.push_back({Product(StoriesOf(s), RankCards(s.cards[kPlayer])), s.folded});
        },
        [&](const TableState& s) {
            const Integer mine = RankCards(s.cards[kPlayer]);
            for (const auto& [product, folded] : products) {
                // The player's share of a showdown with the seats in at the bet.
                double share = 1;
                int tied = 1;
                for (int seat = 1; seat < kSeats && share > 0; ++seat) {
                    if (folded[seat]) continue;
                    const Integer theirs = RankCards(s.cards[seat]);
                    if (theirs > mine) share = 0;
                    tied += theirs == mine;
                }
                share /= tied;
                // Each product counts towards the two points of the grid beside it.
                const double at = product * kBins;
                const auto low = static_cast<std::size_t>(std::min<double>(kBins - 1, at));
                const double high = at - static_cast<double>(low);
                sum[low] += (1 - high) * share;
                count[low] += 1 - high;
                sum[low + 1] += high * share;
                count[low + 1] += high;
            }
            products.clear();
        });
    // The observed share at each point, made to rise with the product (pools of neighbours
    // that fall are averaged), where enough bets were seen.
    std::vector<std::pair<double, double>> pools;  // mean and weight
    std::vector<int> sizes;
    for (std::size_t b = 0; b <= kBins; ++b) {
        const double weight = std::max(count[b], 1e-9);
        const double mean = count[b] >= 30 ? sum[b] / count[b] : calibrated_[b];
        pools.emplace_back(mean, weight);
        sizes.push_back(1);
        while (pools.size() > 1 && pools[pools.size() - 2].first > pools.back().first) {
            const auto [m2, w2] = pools.back();
            const int n2 = sizes.back();
            pools.pop_back();
            sizes.pop_back();
            auto& [m1, w1] = pools.back();
            m1 = (m1 * w1 + m2 * w2) / (w1 + w2);
            w1 += w2;
            sizes.back() += n2;
        }
    }
    std::size_t b = 0;
    for (std::size_t p = 0; p < pools.size(); ++p)
        for (int k = 0; k < sizes[p]; ++k) calibrated_[b++] = pools[p].first;
}

double ShowdownOdds::AfterDraw(const std::array<SeatStory, 4>& stories, Integer rank) const {
    const double at = Product(stories, rank) * kBins;
    const auto low = static_cast<std::size_t>(std::min<double>(kBins - 1, at));
    const double high = at - static_cast<double>(low);
    return (1 - high) * calibrated_[low] + high * calibrated_[low + 1];
}

const ShowdownOdds& ShowdownOdds::Get() {
    // Never destroyed: threads that were given up on may still read it while the program ends.
    static const ShowdownOdds& odds = *new ShowdownOdds;
    return odds;
}

const PlayOnWell::Draws& PlayOnWell::DrawsFor(const CardIds& hand) {
    if (hand == drawsHand_) return draws_;
    drawsHand_ = hand;
    bestByStories_.clear();
    std::uint64_t held = 0;
    for (int id : hand) held |= std::uint64_t{1} << id;
    std::array<int, 52> unseen{};
    int n = 0;
    for (int id = 0; id < 52; ++id)
        if ((held >> id & 1) == 0) unseen[static_cast<std::size_t>(n++)] = id;

    const auto& choices = ExchangeChoices();
    // Each draw's rank counted in place; the ranks met, in the order met.
    std::vector<std::uint32_t> count(ShowdownOdds::kRanks, 0);
    std::vector<Integer> met;
    std::uint64_t drawn = 0;
    const auto add = [&](Integer rank) {
        if (count[static_cast<std::size_t>(rank)]++ == 0) met.push_back(rank);
        ++drawn;
    };
    for (std::size_t i = 0; i < choices.size(); ++i) {
        std::array<int, 3> places{};
        int k = 0;
        std::uint64_t given = 0;
        for (int p = 0; p < 5; ++p) {
            if (!choices[i][static_cast<std::size_t>(p)]) continue;
            places[static_cast<std::size_t>(k++)] = p;
            given |= std::uint64_t{1} << hand[static_cast<std::size_t>(p)];
        }
        draws_.givenUp[i] = given;
        met.clear();
        drawn = 0;
        CardIds cards = hand;
        const auto place = [&](int slot, int id) {
            cards[static_cast<std::size_t>(places[static_cast<std::size_t>(slot)])] = id;
        };
        if (k == 0) {
            add(RankCards(cards));
        } else {
            for (int a = 0; a < n; ++a) {
                place(0, unseen[static_cast<std::size_t>(a)]);
                if (k == 1) {
                    add(RankCards(cards));
                    continue;
                }
                for (int b = a + 1; b < n; ++b) {
                    place(1, unseen[static_cast<std::size_t>(b)]);
                    if (k == 2) {
                        add(RankCards(cards));
                        continue;
                    }
                    for (int c = b + 1; c < n; ++c) {
                        place(2, unseen[static_cast<std::size_t>(c)]);
                        add(RankCards(cards));
                    }
                }
            }
        }
        auto& outcomes = draws_.outcomes[i];
        outcomes.clear();
        for (Integer rank : met) {
            outcomes.emplace_back(rank, count[static_cast<std::size_t>(rank)]);
            count[static_cast<std::size_t>(rank)] = 0;
        }
        draws_.total[i] = drawn;
    }
    return draws_;
}

PlayOnWell::Best PlayOnWell::BestExchange(const CardIds& hand,
                                          const std::array<SeatStory, 4>& stories) {
    const Draws& draws = DrawsFor(hand);
    // What each other seat has shown before the draw: folded, or its stance and exchange.
    std::size_t key = 0;
    for (int seat = 1; seat < kSeats; ++seat) {
        const SeatStory& story = stories[seat];
        const int told = story.folded ? 0
                                      : 1 + static_cast<int>(story.first) * 5 +
                                            (story.exchanged < 0 ? 4 : story.exchanged);
        key = key * 32 + static_cast<std::size_t>(told);
    }
    Best& best = bestByStories_[key];
    if (best.choice >= 0) return best;
    const ShowdownOdds& odds = ShowdownOdds::Get();
    for (std::size_t i = 0; i < draws.outcomes.size(); ++i) {
        double sum = 0;
        for (const auto& [rank, count] : draws.outcomes[i]) {
            double beats = 1;
            for (int seat = 1; seat < kSeats; ++seat) {
                if (stories[seat].folded) continue;
                SeatStory before = stories[seat];
                before.second = Stance::Quiet;
                beats *= odds.Beats(before, rank);
            }
            sum += beats * count;
        }
        const double chance = sum / static_cast<double>(draws.total[i]);
        // A tie goes to the choice that gives up the lower card ids: the same cards in any
        // order make the same choice.
        if (best.choice < 0 || chance > best.chance ||
            (chance == best.chance &&
             draws.givenUp[i] < draws.givenUp[static_cast<std::size_t>(best.choice)])) {
            best = {static_cast<int>(i), chance};
        }
    }
    return best;
}

std::array<bool, 5> PlayOnWell::Exchange(const TableState& state) {
    const Best best = BestExchange(state.cards[kPlayer], StoriesOf(state));
    return ExchangeChoices()[static_cast<std::size_t>(best.choice)];
}

double PlayOnWell::ChanceOfWinning(const TableState& state) {
    const auto stories = StoriesOf(state);
    if (state.firstRound) return BestExchange(state.cards[kPlayer], stories).chance;
    return ShowdownOdds::Get().AfterDraw(stories, RankCards(state.cards[kPlayer]));
}

Move PlayOnWell::Bet(const TableState& state) {
    bool othersIn = false;
    for (int seat = 1; seat < kSeats; ++seat) othersIn |= !state.folded[seat];
    const BetsOffered offered = state.BetsOf(kPlayer);
    if (!state.RoundOpened()) {
        // Alone in an unopened round the player opens, and takes the pot; a check would only
        // come back.
        if (!othersIn) return Move::Open;
        return ChanceOfWinning(state) >= kOpenAbove ? Move::Open : Move::Check;
    }
    const double chance = ChanceOfWinning(state);
    if (offered.Has(Move::Raise) && chance >= kRaiseAbove) return Move::Raise;
    const BetOffer* call = offered.Find(Move::Call);
    const double price = call != nullptr ? call->amount : 0;
    // The pot, with the call in it, against the price of the call. Before the draw the seats
    // still to answer the bet are counted in as calling it: a seat seldom gives up a hand it
    // has not yet drawn to.
    double pot = state.pot + price;
    if (state.firstRound) {
        for (int seat = 1; seat < kSeats; ++seat)
            if (!state.folded[seat]) pot += std::max(0, state.currentBet - state.stake[seat]);
    }
    return chance * pot >= kCallMargin * price ? Move::Call : Move::Fold;
}

PlayedOut PlayOnToEnd(RulesEngine& engine, PlayOnWell& policy, Integer cashBefore,
                      bool passiveFirst) {
    PlayedOut outcome;
    for (int step = 0; step < kMaxMovesPerHand; ++step) {
        const TableState& s = engine.state();
        if (s.awaiting == Awaiting::Table) {
            engine.Advance();
            continue;
        }
        if (s.awaiting == Awaiting::Bet) {
            Move action = policy.Bet(s);
            if (passiveFirst && action != Move::Call && action != Move::Check)
                action = s.RoundOpened() ? Move::Call : Move::Check;
            passiveFirst = false;
            engine.Act(action);
            if (engine.state().folded[kPlayer]) break;  // nothing more to win or lose
            continue;
        }
        if (s.awaiting == Awaiting::Exchange) {
            passiveFirst = false;
            engine.Exchange(policy.Exchange(s));
            continue;
        }
        for (int k = 0; k < s.winnerCount; ++k) {
            if (s.winners[k] == kPlayer) outcome.share = kShareUnits / s.winnerCount;
        }
        break;
    }
    outcome.money = long{engine.state().cash[kPlayer]} - cashBefore;
    return outcome;
}

}  // namespace zandrel
