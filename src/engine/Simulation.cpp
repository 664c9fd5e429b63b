/*
 * Plays many hands on one RulesEngine and checks its bookkeeping, choosing the player's moves by a
 * fixed policy. Run starts a session, then calls Step repeatedly until the requested number of
 * hands is reached or a violation is recorded. Step reacts to what the engine awaits. For a player
 * bet or exchange it sends the policy's choice and then runs Checkpoint. At the end of a hand it
 * runs EndHand, then starts either the next deal or a new session. Before each deal the seats'
 * money is snapshotted, so EndHand can credit each seat's net money and wins against it.
 */
#include "engine/Simulation.h"

#include <algorithm>
#include <numeric>

#include "engine/RulesEngine.h"
#include "engine/SeatRules.h"

namespace zandrel {

// Matching is exact and case-sensitive; any other name gives nullopt.
std::optional<PlayerPolicy> ParsePolicy(const std::string& name) {
    if (name == "call") return PlayerPolicy::AlwaysCall;
    if (name == "fold") return PlayerPolicy::AlwaysFold;
    if (name == "house") return PlayerPolicy::HouseRules;
    return std::nullopt;
}

const char* PolicyName(PlayerPolicy policy) {
    switch (policy) {
        case PlayerPolicy::AlwaysCall:
            return "call";
        case PlayerPolicy::AlwaysFold:
            return "fold";
        case PlayerPolicy::HouseRules:
            return "house";
    }
    return "";
}

namespace {

// The limit on Step calls within one hand, after which the run fails with "hand stalled".
constexpr long kMaxMovesPerHand = 200;  // a hand takes a handful of the player's moves

class Simulator {
  public:
    Simulator(const SimulationOptions& options, const std::function<void(long)>& afterHand)
        : options_(options), afterHand_(afterHand), engine_(options.seed) {
        engine_.SetHistory(options.history);
        engine_.SetEvents(options.events);
    }

    SimulationReport Run() {
        StartSession();
        while (report_.handsPlayed < options_.hands && !report_.violation) Step();
        return report_;
    }

  private:
    const TableState& S() const { return engine_.state(); }

    // Only the first violation is kept. handsPlayed counts finished hands, so the hand under way
    // is handsPlayed + 1: a failure in seed 7's third hand reads "(seed 7, hand 3)".
    void Fail(const std::string& what) {
        if (report_.violation) return;
        report_.violation = what + " (seed " + std::to_string(options_.seed) + ", hand " +
                            std::to_string(report_.handsPlayed + 1) + ")";
    }

    // Stakes count only while they sit unpaid in the pot; once paid out they are already in cash
    // and would otherwise be counted twice.
    long StakeInPlay(int seat) const { return S().stakesInPlay ? S().stake[seat] : 0; }

    long MoneyOnTable() const {
        long sum = 0;
        for (int seat = 0; seat < kSeats; ++seat) sum += S().cash[seat] + StakeInPlay(seat);
        return sum;
    }

    // The bookkeeping after every move: money neither made nor lost, the raise cap, the
    // statistics moving with the cash, everything within 16 bits.
    void Checkpoint() {
        if (MoneyOnTable() != moneyAtStart_) Fail("money not conserved");
        if (S().betsThisRound > kMaxBetsPerRound) Fail("raise cap broken");
        for (int seat = 0; seat < kSeats; ++seat) {
            // Every win or loss moves cash and totals by the same amount, so their difference
            // stays fixed. With cash 200 and totals 0 the difference is -200; winning 30 gives 230
            // and 30, still -200.
            if (long{S().totals[seat]} - S().cash[seat] != totalsLessCash_[seat])
                Fail("statistics do not move with cash");
            if (S().cash[seat] <= INT16_MIN || S().cash[seat] >= INT16_MAX ||
                S().totals[seat] <= INT16_MIN || S().totals[seat] >= INT16_MAX)
                Fail("money left the 16-bit range");
        }
    }

    // The checks of a hand start from each seat's money before it: its cash plus what it has
    // already put into the hand under way (the antes, when the session's first hand is dealt).
    void StartBookkeeping() {
        moneyAtStart_ = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            // The antes are already in the stakes when the session's first hand is dealt, so they
            // belong to each seat's starting money.
            cashAtStart_[seat] = Saturate(S().cash[seat] + StakeInPlay(seat));
            moneyAtStart_ += cashAtStart_[seat];
            totalsLessCash_[seat] = long{S().totals[seat]} - S().cash[seat];
        }
        movesThisHand_ = 0;
    }

    void StartSession() {
        ++report_.sessions;
        engine_.NewSession();
        StartBookkeeping();
        Checkpoint();
    }

    void BeginHand() {
        // Statistics are deleted between hands before they could run out of range over a very
        // long run; the net money is counted here in full.
        for (int seat = 0; seat < kSeats; ++seat) {
            // Once any seat passes ±30000, DeleteStatistics is called once and the loop stops.
            if (S().totals[seat] > 30000 || S().totals[seat] < -30000) {
                engine_.DeleteStatistics();
                break;
            }
        }
        // The antes go in with the deal, so the checks start from the money before it.
        moneyAtStart_ = 0;
        for (int seat = 0; seat < kSeats; ++seat) {
            // This snapshot is taken after any deletion above, so the reset totals do not trip the
            // statistics check. Only cash is counted, because the antes go in with the Deal that
            // follows.
            cashAtStart_[seat] = S().cash[seat];
            moneyAtStart_ += cashAtStart_[seat];
            totalsLessCash_[seat] = long{S().totals[seat]} - S().cash[seat];
        }
        movesThisHand_ = 0;
        // Checkpoint right after the deal compares against the pre-deal snapshot, with the antes
        // now counted as stakes in play.
        engine_.Deal();
        Checkpoint();
    }

    void EndHand() {
        ++report_.handsPlayed;
        if (afterHand_) afterHand_(report_.handsPlayed);
        if (S().pot % 2 != 0) Fail("odd pot at the showdown");
        long sum = 0;
        for (int seat = 0; seat < kSeats; ++seat) sum += S().cash[seat];
        // By the end of the hand the pot has been paid out, so cash alone must equal the money at
        // the start.
        if (sum != moneyAtStart_) Fail("money not conserved over the hand");
        const Integer best = *std::max_element(S().showdownRank.begin(), S().showdownRank.end());
        for (int seat = 0; seat < kSeats; ++seat) {
            const long delta = long{S().cash[seat]} - cashAtStart_[seat];
            report_.netMoney[seat] += delta;
            // Every seat that did not fold and ties the best showdown rank is credited a win, so a
            // split pot counts for each seat in it.
            if (!S().folded[seat] && S().showdownRank[seat] == best) ++report_.handsWon[seat];
            if (long{S().totals[seat]} - S().cash[seat] != totalsLessCash_[seat])
                Fail("statistics do not move with cash");
        }
    }

    void Step() {
        // This guard ends a hand whose moves never reach NextDeal or NewSession, instead of
        // looping forever.
        if (++movesThisHand_ > kMaxMovesPerHand) {
            Fail("hand stalled");
            return;
        }
        switch (S().awaiting) {
            case Awaiting::Bet:
                if (!engine_.Act(PlayerBet())) Fail("the player's move was refused");
                Checkpoint();
                return;
            case Awaiting::Exchange:
                if (!engine_.Exchange(PlayerExchange())) Fail("the exchange was refused");
                Checkpoint();
                return;
            case Awaiting::NextDeal:
                EndHand();
                if (report_.handsPlayed >= options_.hands || report_.violation) return;
                BeginHand();
                return;
            // The session has ended; the hand is still counted before a new session starts with
            // fresh bookkeeping.
            case Awaiting::NewSession:
                EndHand();
                if (report_.handsPlayed >= options_.hands || report_.violation) return;
                StartSession();
                return;
        }
    }

    // The player plays by the computer seats' own rules.
    PlayerAction HouseBet() {
        const HandFacts& h = engine_.Facts(kPlayer);
        // These are the same rules BettingMove applies, here evaluated from the table state and
        // the player's own hand facts.
        if (!S().RoundOpened()) {
            const bool anyFolded =
                std::find(S().folded.begin(), S().folded.end(), true) != S().folded.end();
            const bool opens =
                (!S().firstToAct[kPlayer] && anyFolded) || OpensRound(h, S().firstRound);
            return opens ? PlayerAction::Open : PlayerAction::Fold;
        }
        switch (ResponseFor(h, S().firstRound, S().pot)) {
            case BetResponse::Raise:
                // A raise becomes a call once the round's raise cap is reached.
                return S().RaiseAllowed() ? PlayerAction::Raise : PlayerAction::Call;
            case BetResponse::Call:
                return PlayerAction::Call;
            case BetResponse::Fold:
                return PlayerAction::Fold;
        }
        return PlayerAction::Fold;
    }

    PlayerAction PlayerBet() {
        switch (options_.policy) {
            case PlayerPolicy::AlwaysFold:
                return PlayerAction::Fold;
            case PlayerPolicy::AlwaysCall:
                // In an unopened round there is nothing to call, so this policy checks instead.
                return S().RoundOpened() ? PlayerAction::Call : PlayerAction::Check;
            case PlayerPolicy::HouseRules:
                return HouseBet();
        }
        return PlayerAction::Fold;
    }

    std::array<bool, 5> PlayerExchange() {
        // An all-false array keeps every card, so the call and fold policies always stand pat.
        if (options_.policy != PlayerPolicy::HouseRules) return {};
        return ChooseExchange(engine_.Facts(kPlayer), ReadRanks(S().cards[kPlayer])).replace;
    }

    SimulationOptions options_;
    std::function<void(long)> afterHand_;
    RulesEngine engine_;
    SimulationReport report_;
    long moneyAtStart_ = 0;
    long movesThisHand_ = 0;
    std::array<Integer, 4> cashAtStart_{};
    std::array<long, 4> totalsLessCash_{};
};

}  // namespace

SimulationReport Simulate(const SimulationOptions& options) {
    // An empty callback is never invoked, because afterHand_ is tested before each call.
    return Simulate(options, {});
}

SimulationReport Simulate(const SimulationOptions& options,
                          const std::function<void(long)>& afterHand) {
    return Simulator(options, afterHand).Run();
}

}  // namespace zandrel
