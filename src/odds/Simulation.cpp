/*
 * Plays a batch of hands on the rules engine with no presenter attached. A Simulator owns the
 * engine, two SharpSeats and a Ledger; it starts a session, then calls Step once per awaited move
 * until the requested number of hands is played or the first violation is recorded. The player's
 * moves come from the external decider when one is given, otherwise from the chosen policy. The
 * ledger checks the money after each move, and after each hand it checks the pot and reports each
 * seat's winnings, which feed the report's sums that MoneyPerHand turns into a mean and a standard
 * error.
 */
#include "odds/Simulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/HouseRules.h"
#include "engine/Ledger.h"
#include "engine/RulesEngine.h"
#include "engine/SeatRules.h"
#include "odds/SharpSeats.h"

namespace zandrel {

// Matching is exact and case-sensitive, so "Call" gives nullopt just as an unknown name does; the
// caller decides how to reject it.
std::optional<PlayerPolicy> ParsePolicy(const std::string& name) {
    if (name == "call") return PlayerPolicy::AlwaysCall;
    if (name == "fold") return PlayerPolicy::AlwaysFold;
    if (name == "house") return PlayerPolicy::HouseRules;
    if (name == "sharp") return PlayerPolicy::Sharp;
    return std::nullopt;
}

// The inverse of ParsePolicy for each enumerator, so a parsed name prints back unchanged.
const char* PolicyName(PlayerPolicy policy) {
    switch (policy) {
        case PlayerPolicy::AlwaysCall:
            return "call";
        case PlayerPolicy::AlwaysFold:
            return "fold";
        case PlayerPolicy::HouseRules:
            return "house";
        case PlayerPolicy::Sharp:
            return "sharp";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

namespace {

// Step counts every call against this cap, so a hand that never reaches its end is reported as
// stalled instead of looping forever.
constexpr long kMaxMovesPerHand = 200;  // a hand takes some thirty moves at most

class Simulator {
  public:
    // The engine and the sharp computer seats share the game's seed, while the player's sharp seat
    // takes its bitwise complement so that its decisions draw from a different sequence. sharp_ is
    // handed to the engine only when sharp opponents are asked for.
    Simulator(const SimulationOptions& options, const std::function<void(long)>& afterHand)
        : options_(options),
          afterHand_(afterHand),
          engine_(options.seed),
          sharp_(options.seed),
          sharpPlayer_(~options.seed) {
        engine_.SetHistory(options.history);
        engine_.SetEvents(options.events);
        if (options.opponents == Opponents::Sharp) engine_.SetOpponents(Opponents::Sharp, &sharp_);
    }

    SimulationReport Run() {
        StartSession();
        while (report_.handsPlayed < options_.hands && !report_.violation) Step();
        return report_;
    }

  private:
    const TableState& S() const { return engine_.state(); }

    // Only the first violation is kept. The hand number is handsPlayed + 1 because the failing
    // hand has not been counted yet: a failure during the third hand reads "hand 3".
    void Fail(const std::string& what) {
        if (report_.violation) return;
        report_.violation = what + " (seed " + std::to_string(options_.seed) + ", hand " +
                            std::to_string(report_.handsPlayed + 1) + ")";
    }

    // stakeInPlay keeps its default unless stakes are in play, so the ledger sees no stake between
    // rounds.
    MoneyOnTable Money() const {
        MoneyOnTable money;
        money.cash = S().cash;
        money.totals = S().totals;
        if (S().stakesInPlay) money.stakeInPlay = S().stake;
        money.betsThisRound = S().betsThisRound;
        return money;
    }

    void Checkpoint() {
        if (const char* broken = ledger_.CheckMove(Money())) Fail(broken);
    }

    void StartBookkeeping() {
        ledger_.Begin(Money());
        movesThisHand_ = 0;
    }

    void StartSession() {
        ++report_.sessions;
        engine_.NewSession();
        StartBookkeeping();
        Checkpoint();
    }

    // Any seat's total beyond 30000 either way triggers a single DeleteStatistics; the break keeps
    // it from running once per seat.
    void BeginHand() {
        // Statistics are deleted between hands before they could run out of range over a very
        // long run; the net money is counted here in full.
        for (int seat = 0; seat < kSeats; ++seat) {
            if (S().totals[seat] > 30000 || S().totals[seat] < -30000) {
                engine_.DeleteStatistics();
                break;
            }
        }
        // The antes go in with the deal, so the checks start from the money before it.
        StartBookkeeping();
        // The deal follows StartBookkeeping, so the ledger's baseline is the money before the
        // antes.
        engine_.Deal();
        Checkpoint();
    }

    // handsPlayed rises first, so afterHand sees 1 after the first hand. Every non-folded seat
    // whose showdown rank equals the best is credited, so a tied pot counts as a win for each seat
    // that shared it.
    void EndHand() {
        ++report_.handsPlayed;
        if (afterHand_) afterHand_(report_.handsPlayed);
        const MoneyOnTable money = Money();
        if (const char* broken = ledger_.CheckHand(money, S().pot)) Fail(broken);
        const Integer best = *std::max_element(S().showdownRank.begin(), S().showdownRank.end());
        for (int seat = 0; seat < kSeats; ++seat) {
            const long won = ledger_.Won(seat, money);
            report_.netMoney[seat] += won;
            // The product is taken in long long, so a large result squared does not overflow long.
            report_.netSquares[seat] += static_cast<long long>(won) * won;
            if (!S().folded[seat] && S().showdownRank[seat] == best) ++report_.handsWon[seat];
        }
    }

    void Step() {
        if (++movesThisHand_ > kMaxMovesPerHand) {
            Fail("hand stalled");
            return;
        }
        switch (S().awaiting) {
            // Advance has no checkpoint of its own; the next Bet or Exchange step checks the
            // money.
            case Awaiting::Table:
                // The table's moves are checked together with the player's next move.
                if (!engine_.Advance()) Fail("the table's own move was missing");
                return;
            case Awaiting::Bet:
                if (!engine_.Act(PlayerBet())) Fail("the player's move was refused");
                Checkpoint();
                return;
            case Awaiting::Exchange:
                if (!engine_.Exchange(PlayerExchange())) Fail("the exchange was refused");
                Checkpoint();
                return;
            // Both end-of-hand states stop before dealing once the target or a violation is
            // reached, so no uncounted hand is started.
            case Awaiting::NextDeal:
                EndHand();
                if (report_.handsPlayed >= options_.hands || report_.violation) return;
                BeginHand();
                return;
            case Awaiting::NewSession:
                EndHand();
                if (report_.handsPlayed >= options_.hands || report_.violation) return;
                StartSession();
                return;
        }
    }

    // A decider, when given, overrides the policy. AlwaysCall checks an unopened round and calls
    // an opened one. The final Fold is reached only by a value outside the enumeration.
    Move PlayerBet() {
        if (options_.decider != nullptr) return options_.decider->Bet(ViewOf(S()));
        switch (options_.policy) {
            case PlayerPolicy::AlwaysFold:
                return Move::Fold;
            case PlayerPolicy::AlwaysCall:
                return S().RoundOpened() ? Move::Call : Move::Check;
            case PlayerPolicy::HouseRules:
                // The player plays by the computer seats' own rules.
                return HouseBet(engine_, kPlayer);
            case PlayerPolicy::Sharp:
                return sharpPlayer_.Bet(ViewOf(S()));
        }
        return Move::Fold;
    }

    std::array<bool, 5> PlayerExchange() {
        if (options_.decider != nullptr) return options_.decider->Exchange(ViewOf(S()));
        if (options_.policy == PlayerPolicy::Sharp) return sharpPlayer_.Exchange(ViewOf(S()));
        // AlwaysCall and AlwaysFold return all false, keeping every card.
        if (options_.policy != PlayerPolicy::HouseRules) return {};
        return HouseExchange(engine_, kPlayer);
    }

    SimulationOptions options_;
    std::function<void(long)> afterHand_;
    RulesEngine engine_;
    SharpSeats sharp_;        // the computer seats at the sharp table
    SharpSeats sharpPlayer_;  // the player's seat under the sharp policy, a generator its own
    SimulationReport report_;
    Ledger ledger_;
    long movesThisHand_ = 0;
};

}  // namespace

// Uses the sample variance from running sums, (sum of squares − n·mean²)/(n − 1), and the error
// sqrt(variance/n). For two hands of +10 and −10: mean 0, squares 200, variance 200, error 10.
// Zero hands give zeros, and one hand gives a mean with error 0. A variance at or below zero from
// rounding yields error 0.
PerHand MoneyPerHand(const SimulationReport& report, int seat) {
    PerHand figure;
    const auto n = static_cast<double>(report.handsPlayed);
    if (n < 1) return figure;
    figure.mean = static_cast<double>(report.netMoney[seat]) / n;
    if (n < 2) return figure;
    const double variance =
        (static_cast<double>(report.netSquares[seat]) - n * figure.mean * figure.mean) / (n - 1);
    figure.error = variance > 0 ? std::sqrt(variance / n) : 0.0;
    return figure;
}

SimulationReport Simulate(const SimulationOptions& options) {
    // An empty callback, which EndHand tests before calling.
    return Simulate(options, {});
}

SimulationReport Simulate(const SimulationOptions& options,
                          const std::function<void(long)>& afterHand) {
    return Simulator(options, afterHand).Run();
}

}  // namespace zandrel
