#include "odds/Review.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/RulesEngine.h"
#include "history/HandRecorder.h"
#include "odds/ExchangeOdds.h"
#include "odds/OddsCalculator.h"

namespace zandrel {

namespace {

constexpr int kMaxMovesToReplay = 400;  // far more than a hand can take

// Every card of every seat, as dealt and as held, is a card of the pack, and no card is dealt
// twice.
bool WholeCards(const HandRecord& hand) {
    std::uint64_t dealt = 0;
    for (const SeatRecord& seat : hand.seats) {
        for (int p = 0; p < 5; ++p) {
            if (seat.dealt[p] < 0 || seat.dealt[p] > 51 || seat.held[p] < 0 || seat.held[p] > 51)
                return false;
            const std::uint64_t bit = std::uint64_t{1} << seat.dealt[p];
            if (dealt & bit) return false;
            dealt |= bit;
        }
    }
    return true;
}

// Keeps the hand the replay tells, to compare with the record.
class Keeper final : public HistorySink {
  public:
    std::optional<HandRecord> hand;
    void SessionStarted(const std::string&) override {}
    void SessionResumed(const std::string&, int) override {}
    void HandEnded(const HandRecord& ended) override { hand = ended; }
    void SessionEnded() override {}
    void StatisticsDeleted() override {}
};

// The same moves and cards: what the record says and what the replay did.
bool SameHand(const HandRecord& a, const HandRecord& b) {
    if (a.actions.size() != b.actions.size() || a.dealer != b.dealer || a.outcome != b.outcome)
        return false;
    for (std::size_t i = 0; i < a.actions.size(); ++i) {
        const HandAction& x = a.actions[i];
        const HandAction& y = b.actions[i];
        if (x.seat != y.seat || x.move != y.move || x.amount != y.amount || x.round != y.round)
            return false;
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        const SeatRecord& x = a.seats[seat];
        const SeatRecord& y = b.seats[seat];
        if (x.dealt != y.dealt || x.held != y.held || x.folded != y.folded ||
            x.payout != y.payout || x.cashAfter != y.cashAfter)
            return false;
    }
    return true;
}

std::uint64_t Mix(std::uint64_t seed, std::uint64_t place) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (place + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int ReplaceBits(const std::array<bool, 5>& replace) {
    int bits = 0;
    for (int p = 0; p < 5; ++p) bits |= replace[p] ? 1 << p : 0;
    return bits;
}

}  // namespace

std::optional<std::vector<RecordedDecision>> DecisionsOf(const HandRecord& hand) {
    if (hand.outcome == HandOutcome::Abandoned || !WholeCards(hand)) return std::nullopt;
    if (hand.dealer < 0 || hand.dealer >= kSeats) return std::nullopt;

    // The pack as it was dealt: the seats' hands in seat order, then each seat's new cards in
    // the order the seats exchanged, by position.
    std::vector<int> pack;
    for (const SeatRecord& seat : hand.seats)
        pack.insert(pack.end(), seat.dealt.begin(), seat.dealt.end());
    std::vector<HandAction> moves;
    for (const HandAction& action : hand.actions) {
        if (action.IsAnte()) continue;
        moves.push_back(action);
        if (action.move != Move::Exchange) continue;
        if (action.seat < 0 || action.seat >= kSeats) return std::nullopt;
        const SeatRecord& seat = hand.seats[action.seat];
        for (int p = 0; p < 5; ++p)
            if (seat.held[p] != seat.dealt[p]) pack.push_back(seat.held[p]);
    }

    // The table as it stood before the antes.
    SavedTable table;
    for (int seat = 0; seat < kSeats; ++seat) {
        const SeatRecord& record = hand.seats[seat];
        table.cash[seat] = Saturate(long{record.cashAfter} + record.stake - record.payout);
        table.totals[seat] = Saturate(long{record.totalAfter} + record.stake - record.payout);
    }
    table.dealer = static_cast<Integer>((hand.dealer + kSeats - 1) % kSeats);
    table.handNumber = Saturate(hand.handNumber - 1);
    table.sessionActive = true;

    Keeper keeper;
    HandRecorder recorder(keeper);
    RulesEngine engine(1, hand.playerName);
    engine.Restore(table);
    engine.SetEvents(&recorder);
    engine.ArrangeNextPack(std::move(pack));
    if (!engine.Deal()) return std::nullopt;

    std::vector<RecordedDecision> decisions;
    std::size_t next = 0;  // the next of the recorded moves
    // The next recorded move, when it is the player's of this kind.
    const auto playersMove = [&](bool exchange) -> const HandAction* {
        while (next < moves.size() && moves[next].seat != kPlayer) ++next;
        if (next >= moves.size()) return nullptr;
        const HandAction& made = moves[next++];
        return (made.move == Move::Exchange) == exchange ? &made : nullptr;
    };
    for (int step = 0; step < kMaxMovesToReplay; ++step) {
        const TableState& s = engine.state();
        if (s.awaiting == Awaiting::Table) {
            engine.Advance();
            continue;
        }
        if (s.awaiting == Awaiting::Bet) {
            const HandAction* bet = playersMove(false);
            if (bet == nullptr || !bet->IsBet()) return std::nullopt;
            RecordedDecision decision;
            decision.view = ViewOf(s);
            decision.action = *bet->move;
            decisions.push_back(decision);
            if (!engine.Act(decision.action)) return std::nullopt;
            continue;
        }
        if (s.awaiting == Awaiting::Exchange) {
            if (playersMove(true) == nullptr) return std::nullopt;
            RecordedDecision decision;
            decision.view = ViewOf(s);
            decision.exchange = true;
            const SeatRecord& player = hand.seats[kPlayer];
            for (int p = 0; p < 5; ++p) decision.replace[p] = player.held[p] != player.dealt[p];
            decisions.push_back(decision);
            if (!engine.Exchange(decision.replace)) return std::nullopt;
            continue;
        }
        break;
    }
    // The replay must have made the very hand recorded, or its views are not the player's.
    if (!keeper.hand || !SameHand(*keeper.hand, hand)) return std::nullopt;
    return decisions;
}

std::optional<DecisionReview> ReviewDecision(const RecordedDecision& decision, std::uint64_t seed,
                                             long deals, const std::atomic<bool>* stop) {
    const PlayerView& view = decision.view;
    if (!view.AtDecision() || (view.awaiting == Awaiting::Exchange) != decision.exchange ||
        deals < 1)
        return std::nullopt;

    // The choices offered, and which of them was made.
    std::vector<int> choices;  // Move, or the index among ExchangeChoices()
    int chosen = -1;
    if (decision.exchange) {
        for (int i = 0; i < kExchangeChoices; ++i) choices.push_back(i);
        chosen = ExchangeIndex(decision.replace);
    } else {
        const OfferedActions offered = ActionsOffered(view);
        for (int i = 0; i < offered.count; ++i) {
            choices.push_back(static_cast<int>(offered.actions[i]));
            if (offered.actions[i] == decision.action) chosen = i;
        }
    }
    if (chosen < 0) return std::nullopt;

    // Every choice played out on each deal, one deal at a time, so that the choices can be set
    // against each other deal by deal. The differences from the choice made are summed as they
    // come (with each choice's products with it), so that nothing grows with the deals.
    const std::size_t n = choices.size();
    const auto made = static_cast<std::size_t>(chosen);
    std::vector<Tally> each(n);
    std::vector<long long> withChosen(n, 0);  // the sum over the deals of money(c) * money(made)
    std::vector<long> money(n);
    OddsSimulator simulator(view);
    for (long deal = 0; deal < deals; ++deal) {
        OddsTally tally;
        simulator.RunBatch(seed, static_cast<std::uint64_t>(deal), 1, kMaxAttemptsPerBatch, tally,
                           stop);
        if (stop != nullptr && stop->load()) return std::nullopt;
        if (tally.worlds != 1) return std::nullopt;  // no cards agree with the moves seen
        for (std::size_t c = 0; c < n; ++c) {
            const Tally& t = decision.exchange
                                 ? tally.exchanges[static_cast<std::size_t>(choices[c])]
                                 : tally.actions[static_cast<std::size_t>(choices[c])];
            money[c] = static_cast<long>(t.sum);
        }
        for (std::size_t c = 0; c < n; ++c) {
            each[c].Add(money[c]);
            withChosen[c] += static_cast<long long>(money[c]) * money[made];
        }
    }
    // The best by its mean; the choice made wins a tie.
    std::size_t best = made;
    for (std::size_t c = 0; c < n; ++c)
        if (each[c].sum > each[best].sum) best = c;
    // The money given up on each deal, best minus made: its sum and its sum of squares.
    Tally givenUp;
    givenUp.n = each[made].n;
    givenUp.sum = each[best].sum - each[made].sum;
    givenUp.sumSquares = each[best].sumSquares - 2 * withChosen[best] + each[made].sumSquares;

    std::array<CategoryOdds, kExchangeChoices> exact{};
    int heldCategory = 0;
    if (decision.exchange) {
        exact = ExactExchangeOdds(view.hand, view.SeenCards());
        heldCategory = static_cast<int>(CategoryOf(EvaluateCards(view.hand)));
    }
    const auto reviewed = [&](std::size_t c) {
        ReviewedChoice choice;
        choice.money = each[c].Mean();
        choice.error = each[c].Error();
        if (decision.exchange) {
            choice.move = Move::Exchange;
            const auto& odds = exact[static_cast<std::size_t>(choices[c])];
            choice.replace = ReplaceBits(ExchangeChoices()[static_cast<std::size_t>(choices[c])]);
            std::uint64_t better = 0;
            for (int category = 0; category < heldCategory; ++category)
                better += odds.count[category];
            choice.better = odds.outcomes == 0 ? 0.0 : static_cast<double>(better) / odds.outcomes;
        } else {
            choice.move = static_cast<Move>(choices[c]);
        }
        return choice;
    };
    DecisionReview review;
    review.round = decision.exchange ? 0 : view.firstRound ? 1 : 2;
    review.chosen = reviewed(static_cast<std::size_t>(chosen));
    review.best = reviewed(best);
    review.givenUp = givenUp.Mean();
    review.givenUpError = givenUp.Error();
    review.deals = deals;
    return review;
}

std::optional<HandReview> ReviewHand(const HandRecord& hand, std::uint64_t seed, long deals,
                                     const std::atomic<bool>* stop) {
    const auto decisions = DecisionsOf(hand);
    if (!decisions) return std::nullopt;
    HandReview review;
    review.seed = seed;
    for (std::size_t i = 0; i < decisions->size(); ++i) {
        auto decision = ReviewDecision((*decisions)[i], Mix(seed, i), deals, stop);
        if (!decision) return std::nullopt;
        review.decisions.push_back(*decision);
    }
    return review;
}

// ---------------------------------------------------------------- in the background

HandReviewer::HandReviewer(Done done, long deals, std::uint64_t seed)
    : done_(std::move(done)), deals_(deals), seeds_(seed != 0 ? seed : std::random_device{}()) {}

HandReviewer::~HandReviewer() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        jobs_.clear();
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void HandReviewer::SetEnabled(bool on) {
    {
        const std::lock_guard lock(mutex_);
        enabled_ = on;
    }
    if (!on) Cancel();
}

bool HandReviewer::Enabled() const {
    const std::lock_guard lock(mutex_);
    return enabled_;
}

void HandReviewer::Submit(std::int64_t id, const HandRecord& hand) {
    if (hand.outcome == HandOutcome::Abandoned) return;
    {
        const std::lock_guard lock(mutex_);
        if (!enabled_ || quit_) return;
        jobs_.push_back({id, hand, seeds_.Next()});
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

void HandReviewer::Cancel() {
    const std::lock_guard lock(mutex_);
    jobs_.clear();
    stop_ = true;
    if (!busy_) idle_.notify_all();
}

void HandReviewer::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void HandReviewer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        if (quit_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        stop_ = false;
        lock.unlock();
        const auto review = ReviewHand(job.hand, job.seed, deals_, &stop_);
        if (review && !stop_.load()) done_(job.id, job.hand, *review);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace zandrel
