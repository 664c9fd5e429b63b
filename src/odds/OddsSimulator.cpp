#include "odds/OddsSimulator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <optional>
#include <utility>

#include "cards/Random.h"
#include "cards/Shuffle.h"
#include "engine/SeatRules.h"
#include "odds/PlayOnWell.h"
#include "odds/SharpSeats.h"

namespace zandrel {

double Tally::Error() const {
    if (n < 2) return 0.0;
    const double mean = Mean();
    const double variance =
        (static_cast<double>(sumSquares) - static_cast<double>(n) * mean * mean) / (n - 1);
    return variance <= 0 ? 0.0 : std::sqrt(variance / n);
}

void OddsTally::Merge(const OddsTally& other) {
    attempts += other.attempts;
    worlds += other.worlds;
    mismatches += other.mismatches;
    win.Merge(other.win);
    for (std::size_t i = 0; i < actions.size(); ++i) actions[i].Merge(other.actions[i]);
    for (std::size_t i = 0; i < exchanges.size(); ++i) exchanges[i].Merge(other.exchanges[i]);
    for (std::size_t seat = 0; seat < implied.size(); ++seat)
        for (std::size_t c = 0; c < implied[seat].size(); ++c)
            implied[seat][c] += other.implied[seat][c];
}

namespace {

constexpr int kMaxMovesToReplay = 400;  // far more than a hand can take

// One hand of every kind the computer seats' betting tells apart: it reads the category and,
// for one pair, the pair's rank.
std::vector<HandFacts> BettingKinds() {
    std::vector<HandFacts> kinds(1);  // high card
    for (Integer rank = 1; rank <= 13; ++rank) {
        HandFacts pair;
        pair.hasPair = true;
        pair.pairRank = rank;
        kinds.push_back(pair);
    }
    for (bool HandFacts::*flag :
         {&HandFacts::hasTwoPairs, &HandFacts::hasThree, &HandFacts::hasStraight,
          &HandFacts::hasFlush, &HandFacts::hasFullHouse, &HandFacts::hasFour,
          &HandFacts::hasStraightFlush, &HandFacts::hasRoyalFlush}) {
        HandFacts facts;
        facts.*flag = true;
        kinds.push_back(facts);
    }
    return kinds;
}

bool AnySeatWouldMake(const SeenMove& move) {
    return move.kind != Move::Exchange && SomeHandWouldMake(move.situation, move.kind);
}

// Every showdown rank a hand can have, how many of the 2,598,960 hands have it and one of them.
struct RankCensus {
    static constexpr int kRanks = 1 << 15;
    std::vector<std::uint32_t> hands = std::vector<std::uint32_t>(kRanks);
    std::vector<CardIds> example = std::vector<CardIds>(kRanks);

    RankCensus() {
        CardIds ids{};
        for (ids[0] = 0; ids[0] < 52; ++ids[0])
            for (ids[1] = ids[0] + 1; ids[1] < 52; ++ids[1])
                for (ids[2] = ids[1] + 1; ids[2] < 52; ++ids[2])
                    for (ids[3] = ids[2] + 1; ids[3] < 52; ++ids[3])
                        for (ids[4] = ids[3] + 1; ids[4] < 52; ++ids[4]) {
                            const auto rank = static_cast<std::size_t>(RankCards(ids));
                            if (hands[rank]++ == 0) example[rank] = ids;
                        }
    }
    // Never destroyed: threads that were given up on may still read it while the program ends.
    static const RankCensus& Get() {
        static const RankCensus& census = *new RankCensus;
        return census;
    }
};

// Five card ids in one number, six bits each.
std::uint32_t Pack5(const CardIds& ids) {
    std::uint32_t packed = 0;
    for (int c = 0; c < 5; ++c) packed |= static_cast<std::uint32_t>(ids[c]) << (6 * c);
    return packed;
}

}  // namespace

// The sharp seats as the odds see them. While a drawn deal is replayed up to the decision it
// makes each seat's move seen and keeps the chance that the seat would have made it, given
// what it saw then; from there on it plays the seats as they play, from a seed of the deal's.
class SharpReplay final : public SeatDecider {
  public:
    explicit SharpReplay(const PlayerView& view) : view_(view), seats_(0) {}

    // The replay of one deal, given up as soon as the chance of its moves falls below
    // `threshold` (drawn at random, so that each deal is kept with that chance).
    void StartReplay(double threshold, Random* random) {
        replaying_ = true;
        chance_ = 1;
        threshold_ = threshold;
        random_ = random;
    }
    bool GivenUp() const { return chance_ < threshold_; }
    // The rest of the hand, the seats playing from this seed.
    void PlayOn(std::uint64_t seed) {
        replaying_ = false;
        seats_ = SharpSeats(seed);
    }

    Move Bet(const PlayerView& view) override {
        if (!replaying_) return seats_.Bet(view);
        const SeenMove* move = Expected(view);
        if (move == nullptr || move->kind == Move::Exchange) {
            chance_ = 0;
            return Move::Fold;
        }
        const Move action = move->kind;
        chance_ *= ChoicesOf(view).bet[static_cast<std::size_t>(action)];
        return action;
    }

    std::array<bool, 5> Exchange(const PlayerView& view) override {
        if (!replaying_) return seats_.Exchange(view);
        std::array<bool, 5> replace{};
        const SeenMove* move = Expected(view);
        if (move == nullptr || move->kind != Move::Exchange) {
            chance_ = 0;
            return replace;
        }
        // The chance of drawing that many, and one such draw by its own chance.
        const SharpChoices choices = ChoicesOf(view);
        double count = 0;
        for (unsigned mask = 0; mask < 32; ++mask)
            if (std::popcount(mask) == move->count) count += choices.exchange[mask];
        chance_ *= count;
        if (count <= 0) return replace;
        const double u = static_cast<double>(random_->Next() >> 11) * 0x1.0p-53 * count;
        double sum = 0;
        unsigned pick = 0;
        for (unsigned mask = 0; mask < 32; ++mask) {
            if (std::popcount(mask) != move->count || choices.exchange[mask] <= 0) continue;
            pick = mask;
            sum += choices.exchange[mask];
            if (u < sum) break;
        }
        for (int p = 0; p < 5; ++p) replace[static_cast<std::size_t>(p)] = (pick >> p & 1) != 0;
        return replace;
    }

  private:
    // The move the player saw this seat make next, if it is the seat's.
    const SeenMove* Expected(const PlayerView& view) const {
        if (view.moveCount >= view_.moveCount) return nullptr;
        const SeenMove& move = view_.moves[static_cast<std::size_t>(view.moveCount)];
        return move.seat == view.seat ? &move : nullptr;
    }

    const PlayerView& view_;
    SharpSeats seats_;
    bool replaying_ = false;
    double chance_ = 1;
    double threshold_ = 0;
    Random* random_ = nullptr;
};

struct OddsSimulator::Impl {
    // A bet a seat was seen to make, and the betting as it found it.
    struct SeenBet {
        BettingSituation situation;
        Move action;
    };
    struct SeatMoves {
        std::vector<SeenBet> beforeDraw, afterDraw;
        int exchanged = -1;
        // When few hands could have made the seat's moves up to the draw: every such hand of
        // the cards the player has not seen, to draw from (in place of drawing any five and
        // throwing most away).
        std::vector<std::uint32_t> hands;
    };
    // The dealt hands that would have made the seat's moves up to the draw, by showdown rank
    // (the rules read nothing else of a hand).
    static bool DealtHandAgrees(const SeatMoves& moves, const HandFacts& facts,
                                const CardIds& hand) {
        for (const SeenBet& move : moves.beforeDraw) {
            if (BettingMove(facts, move.situation) != move.action) return false;
        }
        if (moves.exchanged < 0) return true;
        const ExchangeChoice choice = ChooseExchange(facts, ReadRanks(hand));
        return std::count(choice.replace.begin(), choice.replace.end(), true) == moves.exchanged;
    }
    static constexpr double kListBelow = 0.2;  // the share of hands that would agree

    PlayerView view;
    bool possible = true;
    std::array<SeatMoves, 4> seats;
    std::vector<std::pair<int, int>> drawOrder;  // seat and count, as the draw went so far
    std::array<int, 52> pool{};                  // the cards the player has not seen
    int poolSize = 0;
    std::array<int, 3> playerDrawn{};
    int playerDrawnCount = 0;
    SavedTable before;  // the table before the hand
    RulesEngine base{0};
    std::optional<RulesEngine> engine;  // at the decision
    std::optional<RulesEngine> branch;  // one choice played out from there

    bool winOnly = false;
    PlayOnWell policy;  // the player's own later choices
    // At a sharp table: the seats' moves weighed, and played on, by the sharp policy.
    bool sharp = false;
    SharpReplay replay{view};
    std::uint64_t worldSeed = 0;

    Impl(const PlayerView& v, bool winOnly) : view(v), winOnly(winOnly) {
        sharp = view.opponents == Opponents::Sharp;
        if (sharp) base.SetOpponents(Opponents::Sharp, &replay);
        possible = view.StillIn() && view.moveCount < kMaxSeenMoves;
        const std::uint64_t seen = view.SeenCards();
        for (int id = 0; id < 52; ++id) {
            if ((seen >> id & 1) == 0) pool[poolSize++] = id;
        }
        if (poolSize != 52 - 5 - (view.playerExchanged ? view.seats[kPlayer].exchanged : 0))
            possible = false;
        for (int p = 0; p < 5; ++p) {
            if (view.replaced[p]) playerDrawn[playerDrawnCount++] = view.hand[p];
        }
        for (int i = 0; i < view.moveCount; ++i) {
            const SeenMove& move = view.moves[i];
            if (move.seat < 0 || move.seat >= kSeats) {
                possible = false;
                continue;
            }
            if (move.kind == Move::Exchange) {
                drawOrder.emplace_back(move.seat, move.count);
                seats[move.seat].exchanged = move.count;
                continue;
            }
            if (move.seat == kPlayer || sharp) continue;
            if (!AnySeatWouldMake(move)) possible = false;
            SeatMoves& moves = seats[move.seat];
            (move.situation.firstRound ? moves.beforeDraw : moves.afterDraw)
                .push_back({move.situation, move.kind});
        }
        if (possible) {
            for (int seat = 1; seat < kSeats; ++seat) ListHands(seats[seat]);
        }
        for (int seat = 0; seat < kSeats; ++seat) {
            before.cash[seat] = Saturate(long{view.seats[seat].cash} + view.seats[seat].stake);
        }
        before.dealer = static_cast<Integer>((view.dealer + kSeats - 1) % kSeats);
        before.sessionActive = true;
    }

    void ListHands(SeatMoves& moves) {
        if (moves.beforeDraw.empty() && moves.exchanged < 0) return;
        const RankCensus& census = RankCensus::Get();
        std::vector<bool> agrees(RankCensus::kRanks);
        std::uint64_t agreeing = 0, all = 0;
        for (std::size_t rank = 0; rank < agrees.size(); ++rank) {
            if (census.hands[rank] == 0) continue;
            const CardIds& example = census.example[rank];
            agrees[rank] = DealtHandAgrees(moves, FactsForRules(example), example);
            if (agrees[rank]) agreeing += census.hands[rank];
            all += census.hands[rank];
        }
        if (static_cast<double>(agreeing) >= kListBelow * static_cast<double>(all)) return;
        CardIds ids{};
        const int n = poolSize;
        for (int a = 0; a < n; ++a) {
            ids[0] = pool[a];
            for (int b = a + 1; b < n; ++b) {
                ids[1] = pool[b];
                for (int c = b + 1; c < n; ++c) {
                    ids[2] = pool[c];
                    for (int d = c + 1; d < n; ++d) {
                        ids[3] = pool[d];
                        for (int e = d + 1; e < n; ++e) {
                            ids[4] = pool[e];
                            if (agrees[static_cast<std::size_t>(RankCards(ids))])
                                moves.hands.push_back(Pack5(ids));
                        }
                    }
                }
            }
        }
        if (moves.hands.empty()) possible = false;
    }

    // Draws the other seats' hands and the rest of the pack; false when a computer seat would
    // not have made its moves with them. Every pack that agrees with the moves is equally
    // likely: a listed seat's hand is any of its list, in any order, and the draw is thrown
    // away whole when two listed hands share a card.
    bool DrawPack(Random& random, std::array<int, 52>& pack) {
        if (sharp) return DrawSharpPack(random, pack);
        std::array<CardIds, 4> dealt{};
        std::uint64_t taken = 0;
        for (int seat = 1; seat < kSeats; ++seat) {
            const std::vector<std::uint32_t>& list = seats[seat].hands;
            if (list.empty()) continue;
            const std::uint32_t packed =
                list[random.Below(static_cast<std::uint32_t>(list.size()))];
            CardIds& hand = dealt[seat];
            for (int c = 0; c < 5; ++c) {
                hand[c] = static_cast<int>(packed >> (6 * c) & 63);
                if (taken >> hand[c] & 1) return false;
                taken |= std::uint64_t{1} << hand[c];
            }
            ShuffleUniformly(std::span<int>(hand),
                             [&random](std::uint32_t bound) { return random.Below(bound); });
        }
        // The cards left, in a random order as far as they are taken.
        std::array<int, 52> rest{};
        int restSize = 0;
        for (int i = 0; i < poolSize; ++i) {
            if ((taken >> pool[i] & 1) == 0) rest[restSize++] = pool[i];
        }
        int used = 0;
        const auto take = [&] {
            const int j =
                used + static_cast<int>(random.Below(static_cast<std::uint32_t>(restSize - used)));
            std::swap(rest[used], rest[j]);
            return rest[used++];
        };
        std::array<std::array<int, 3>, 4> drawn{};
        std::copy(view.dealt.begin(), view.dealt.end(), pack.begin());
        for (int seat = 1; seat < kSeats; ++seat) {
            const SeatMoves& moves = seats[seat];
            CardIds hand = dealt[seat];
            if (moves.hands.empty()) {
                for (int& card : hand) card = take();
            }
            std::copy(hand.begin(), hand.end(), pack.begin() + 5 * seat);
            const HandFacts facts = FactsForRules(hand);
            if (!DealtHandAgrees(moves, facts, hand)) return false;
            if (moves.exchanged < 0) continue;
            const ExchangeChoice choice = ChooseExchange(facts, ReadRanks(hand));
            int count = 0;
            for (int p = 0; p < 5; ++p) {
                if (!choice.replace[p]) continue;
                hand[p] = take();
                drawn[seat][count++] = hand[p];
            }
            if (moves.afterDraw.empty()) continue;
            const HandFacts after = FactsForRules(hand);
            for (const SeenBet& move : moves.afterDraw) {
                if (BettingMove(after, move.situation) != move.action) return false;
            }
        }
        int position = 20;
        for (const auto& [seat, count] : drawOrder) {
            const int* cards = seat == kPlayer ? playerDrawn.data() : drawn[seat].data();
            for (int k = 0; k < count; ++k) pack[position++] = cards[k];
        }
        while (position < 52) pack[position++] = take();
        return true;
    }

    // At a sharp table every deal of the cards unseen may be the one: the seats' moves are
    // weighed as the deal is replayed. The cards the player drew are where the draw took them.
    bool DrawSharpPack(Random& random, std::array<int, 52>& pack) {
        std::array<int, 52> rest = pool;
        int used = 0;
        const auto take = [&] {
            const int j =
                used + static_cast<int>(random.Below(static_cast<std::uint32_t>(poolSize - used)));
            std::swap(rest[used], rest[j]);
            return rest[used++];
        };
        std::copy(view.dealt.begin(), view.dealt.end(), pack.begin());
        for (int position = 5; position < 20; ++position) pack[position] = take();
        int position = 20;
        for (const auto& [seat, count] : drawOrder) {
            for (int k = 0; k < count; ++k)
                pack[position++] = seat == kPlayer ? playerDrawn[k] : take();
        }
        while (position < 52) pack[position++] = take();
        worldSeed = random.Next();
        // The deal is kept with the chance that the seats would have made their moves with it.
        replay.StartReplay(static_cast<double>(random.Next() >> 11) * 0x1.0p-53, &random);
        return true;
    }

    // Plays the hand on the engine with this pack up to the decision; false when it does not
    // come to the same moves.
    bool Replay(const std::array<int, 52>& pack) {
        const bool agrees = ReplayMoves(pack);
        if (!sharp) return agrees;
        const bool kept = agrees && !replay.GivenUp();
        replay.PlayOn(worldSeed);
        return kept;
    }

    bool ReplayMoves(const std::array<int, 52>& pack) {
        RulesEngine& engine = this->engine.emplace(base);
        engine.Restore(before);
        engine.ArrangeNextPack(std::vector<int>(pack.begin(), pack.end()));
        if (!engine.Deal()) return false;
        int checked = 0;
        for (int step = 0; step < kMaxMovesToReplay; ++step) {
            const TableState& s = engine.state();
            if (s.seenCount > view.moveCount || (sharp && replay.GivenUp())) return false;
            for (; checked < s.seenCount; ++checked) {
                if (!(s.seen[checked] == view.moves[checked])) return false;
            }
            if (s.awaiting == Awaiting::Table) {
                // While the others move the view is taken just after the last move seen.
                if (view.awaiting == Awaiting::Table && s.seenCount == view.moveCount &&
                    s.due == view.due) {
                    return s.cards[kPlayer] == view.hand && s.pot == view.pot;
                }
                engine.Advance();
                continue;
            }
            if (s.seenCount == view.moveCount) {
                return s.awaiting == view.awaiting && s.cards[kPlayer] == view.hand &&
                       s.pot == view.pot;
            }
            const SeenMove& next = view.moves[s.seenCount];
            if (next.seat != kPlayer) return false;
            if (s.awaiting == Awaiting::Bet && next.kind != Move::Exchange) {
                if (!engine.Act(next.kind)) return false;
            } else if (s.awaiting == Awaiting::Exchange && next.kind == Move::Exchange) {
                if (!engine.Exchange(view.replaced)) return false;
            } else {
                return false;
            }
        }
        return false;
    }

    void PlayChoices(OddsTally& tally) {
        const TableState& now = engine->state();
        for (int seat = 1; seat < kSeats; ++seat) {
            if (now.folded[seat]) continue;
            const auto category = CategoryOf(FactsForRules(now.cards[seat]));
            ++tally.implied[seat][static_cast<std::size_t>(category)];
        }
        const Integer cash = now.cash[kPlayer];
        // At a sharp table every choice meets the seats playing from the same seed.
        const auto seats = [this] {
            if (sharp) replay.PlayOn(worldSeed);
        };
        seats();
        tally.win.Add(PlayOnToEnd(branch.emplace(*engine), policy, cash, true).share);
        if (winOnly) return;
        if (view.awaiting == Awaiting::Exchange) {
            const auto& choices = ExchangeChoices();
            for (int i = 0; i < kExchangeChoices; ++i) {
                seats();
                branch.emplace(*engine).Exchange(choices[i]);
                tally.exchanges[i].Add(PlayOnToEnd(*branch, policy, cash).money);
            }
            return;
        }
        const OfferedActions offered = ActionsOffered(view);
        for (int i = 0; i < offered.count; ++i) {
            const Move action = offered.actions[i];
            Tally& money = tally.actions[static_cast<std::size_t>(action)];
            if (action == Move::Fold) {
                money.Add(0);
                continue;
            }
            seats();
            branch.emplace(*engine).Act(action);
            money.Add(PlayOnToEnd(*branch, policy, cash).money);
        }
    }
};

bool SomeHandWouldMake(const BettingSituation& situation, Move action) {
    // Never destroyed, like the census.
    static const std::vector<HandFacts>& kinds = *new std::vector<HandFacts>(BettingKinds());
    return std::any_of(kinds.begin(), kinds.end(), [&](const HandFacts& facts) {
        return BettingMove(facts, situation) == action;
    });
}

OddsSimulator::OddsSimulator(const PlayerView& view, bool winOnly)
    : impl_(new Impl(view, winOnly)) {}

OddsSimulator::~OddsSimulator() {
    delete impl_;
}

void OddsSimulator::RunBatch(std::uint64_t seed, std::uint64_t batch, long worlds, long maxAttempts,
                             OddsTally& tally, const std::atomic<bool>* stop) {
    if (!impl_->possible) {
        ++tally.attempts;
        return;
    }
    if (impl_->sharp) maxAttempts = std::min(maxAttempts, kMaxSharpAttemptsPerBatch);
    // A generator for every batch, so that a batch draws the same cards on whichever thread.
    Random random(seed * 0x9E3779B97F4A7C15ull + batch);
    std::array<int, 52> pack{};
    long found = 0;
    for (long attempt = 0; attempt < maxAttempts && found < worlds; ++attempt) {
        // A sharp table's deal costs a replay: the stop is looked at before each.
        const long every = impl_->sharp ? 0 : 1023;
        if (stop != nullptr && (attempt & every) == 0 && stop->load(std::memory_order_relaxed))
            return;
        ++tally.attempts;
        if (!impl_->DrawPack(random, pack)) continue;
        if (!impl_->Replay(pack)) {
            // At a sharp table most deals are let go on purpose, as their moves were unlikely.
            if (!impl_->sharp) ++tally.mismatches;
            continue;
        }
        ++found;
        ++tally.worlds;
        impl_->PlayChoices(tally);
    }
}

}  // namespace zandrel
