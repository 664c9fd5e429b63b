#include "TableSimulation.h"

#include "RulesAccess.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>

#include "engine/Ledger.h"
#include "engine/SeatRules.h"
#include "evaluation/Evaluation.h"
#include "presenter/Game.h"

namespace zandrel::test {

namespace {

constexpr long kMaxWaitsPerHand = 10000;  // a hand waits a few hundred times at most

// Waits take no time, every dialog is answered with its first button, the file lives in memory.
// Every wait is also a checkpoint for the bookkeeping.
class SilentPlatform : public Platform {
  public:
    std::function<void()> onPause;
    bool Pause(int, Resumption) override {
        if (onPause) onPause();
        return false;  // over at once: the chain never suspends
    }
    void InterruptWait() override {}
    void PlaySound(Sound) override {}
    std::optional<int> ShowMessage(const Message&, std::function<void(int)>) override { return 0; }
    std::optional<TextAnswer> AskText(const std::string&, const std::string&, const std::string&,
                                      std::function<void(TextAnswer)>) override {
        return TextAnswer{};
    }
    void OpenLink(const std::string&) override {}
    std::optional<std::string> ReadSessionFile() override { return file; }
    std::string SetAsideSessionFile() override { return {}; }
    SaveResult WriteSessionFile(const std::string& bytes) override {
        file = bytes;
        return {true, "memory", ""};
    }
    std::string SessionFileNotice() override { return {}; }
    void Quit() override {}

    std::optional<std::string> file;
};

class Simulator {
  public:
    Simulator(const SimulationOptions& options, HistorySink* history)
        : options_(options), game_(platform_, options.seed) {
        platform_.onPause = [this] { Checkpoint(); };
        game_.SetHistory(history);
        game_.SetEvents(options.events);
    }

    SimulationReport Run() {
        game_.Start();
        StartSession();
        while (report_.handsPlayed < options_.hands && !report_.violation) Step();
        return report_;
    }

  private:
    const GameState& S() const { return game_.state(); }
    const TableState& T() const { return RulesOf(game_); }
    const TableDisplay& D() const { return game_.display(); }

    void Fail(const std::string& what) {
        if (report_.violation) return;
        report_.violation = what + " (seed " + std::to_string(options_.seed) + ", hand " +
                            std::to_string(report_.handsPlayed + 1) + ")";
    }

    MoneyOnTable Money() const {
        MoneyOnTable money;
        money.cash = T().cash;
        money.totals = T().totals;
        if (T().stakesInPlay) money.stakeInPlay = T().stake;
        money.betsThisRound = T().betsThisRound;
        return money;
    }

    void Checkpoint() {
        // The first hand of a session is dealt inside the session command: its checks start at
        // the first wait of the deal, once the antes are in.
        if (!handStarted_ && sessionStarting_ && T().stakesInPlay) StartBookkeeping();
        if (!handStarted_) return;
        // A hand waits a few hundred times at most; thousands mean a chain that never ends.
        if (++waitsThisHand_ > kMaxWaitsPerHand) Fail("hand stalled: it never stops moving");
        if (const char* broken = ledger_.CheckMove(Money())) Fail(broken);
    }

    void BeginHand() {
        // Statistics are deleted between hands before they could run out of range over a very
        // long run; the net money is counted here in full.
        for (int seat = 0; seat < kSeats; ++seat) {
            if (T().totals[seat] > 30000 || T().totals[seat] < -30000) {
                game_.Do(Command::DeleteStatistics);
                break;
            }
        }
        StartBookkeeping();
    }

    // The checks of one hand start from each seat's money before it: its cash, plus whatever it
    // has already put into a hand that is under way.
    void StartBookkeeping() {
        ledger_.Begin(Money());
        handStarted_ = true;
        waitsThisHand_ = 0;
        turnsThisHand_ = 0;
    }

    void StartSession() {
        ++report_.sessions;
        // The session's antes are taken inside the command; the checks begin with the money as
        // it stands once every seat has $200.
        handStarted_ = false;
        sessionStarting_ = true;
        game_.Do(Command::NewSession);
        sessionStarting_ = false;
    }

    void EndHand() {
        ++report_.handsPlayed;
        handStarted_ = false;
        const MoneyOnTable money = Money();
        if (const char* broken = ledger_.CheckHand(money, T().pot)) Fail(broken);
        Integer best = 0;
        for (int seat = 0; seat < kSeats; ++seat) best = std::max(best, T().showdownRank[seat]);
        for (int seat = 0; seat < kSeats; ++seat) {
            report_.netMoney[seat] += ledger_.Won(seat, money);
            if (!T().folded[seat] && T().showdownRank[seat] == best) ++report_.handsWon[seat];
        }
    }

    void Step() {
        if (!handStarted_ && T().handInProgress) StartBookkeeping();
        if (++turnsThisHand_ > 200) {
            Fail("hand stalled");
            return;
        }
        if (D().actionButtons.visible) {
            PlayerBets();
        } else if (D().exchangeButton.visible && game_.ExchangeOffered()) {
            PlayerExchanges();
        } else if (D().newDealButton.visible) {
            EndHand();
            if (report_.handsPlayed >= options_.hands || report_.violation) return;
            BeginHand();
            game_.Do(Command::Deal);
        } else if (!T().sessionActive && !T().handInProgress) {
            EndHand();
            if (report_.handsPlayed >= options_.hands || report_.violation) return;
            StartSession();
        } else {
            Fail("hand stalled: nothing for the player to do");
        }
    }

    // The player plays by the computer seats' own rules.
    Command HouseBet() {
        return BettingMove(EvaluateCards(PlayerCards()), T().SituationOf(kPlayer));
    }

    CardIds PlayerCards() const { return T().cards[kPlayer]; }

    void PlayerBets() {
        Command command = Command::Fold;
        switch (options_.policy) {
            case PlayerPolicy::AlwaysFold:
                command = Command::Fold;
                break;
            case PlayerPolicy::AlwaysCall:
                command = D().callButton.visible ? Command::Call : Command::Check;
                break;
            case PlayerPolicy::HouseRules:
            case PlayerPolicy::Sharp:  // the game's table is the house's: its own rules
                command = HouseBet();
                break;
        }
        game_.Do(command);
    }

    void PlayerExchanges() {
        if (options_.policy == PlayerPolicy::HouseRules) {
            const CardIds ids = PlayerCards();
            const ExchangeChoice choice = ChooseExchange(EvaluateCards(ids), ReadRanks(ids));
            for (int p = 0; p < 5; ++p)
                if (choice.replace[p]) game_.MarkCardAt(p);
        }
        game_.Do(Command::Exchange);
    }

    SimulationOptions options_;
    SilentPlatform platform_;
    Game game_;
    SimulationReport report_;
    bool handStarted_ = false;
    bool sessionStarting_ = false;
    Ledger ledger_;
    long waitsThisHand_ = 0;
    long turnsThisHand_ = 0;
};

}  // namespace

SimulationReport SimulateOnTable(const SimulationOptions& options, HistorySink* history) {
    return Simulator(options, history).Run();
}

}  // namespace zandrel::test
