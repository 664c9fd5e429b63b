// The table's rules alone: a session of hands as a value, moves in, and nothing else. No
// display, no waits, no platform. A move is either the player's (a bet, the exchange, the next
// deal, the session commands) or the table's own (the deal's cards, a computer seat's bet or
// exchange by its rules, the showdown, the payout), and the table's moves are played one at a
// time by Advance, so that whoever shows the game can show each before the next is made. After
// every move the state is whole: abandoning the hand at any point needs nothing but its own
// rule.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cards/Random.h"
#include "common/Opponents.h"
#include "common/Types.h"
#include "engine/PlayerOffer.h"
#include "engine/SavedTable.h"
#include "engine/SeatRules.h"
#include "engine/TableMoves.h"
#include "engine/TableRules.h"
#include "evaluation/Evaluation.h"
#include "history/EventOutlet.h"
#include "history/HandRecord.h"
#include "history/TableEvent.h"

namespace zandrel {

struct TableState {
    std::array<Integer, 4> cash{};
    std::array<Total, 4> totals{};   // the statistics: net won or lost over all sessions
    std::array<Integer, 4> stake{};  // what each seat has put into the hand
    // What the hand took from each seat's statistics, so that giving it back restores the total
    // exactly.
    std::array<Total, 4> totalsStake{};
    Integer pot = 0;
    Integer currentBet = 0;
    Integer dealer = kStakes.DealerBeforeFirst();
    Integer handNumber = 0;
    int betsThisRound = 0;  // bets and raises in the round under way
    bool sessionActive = false;
    bool handInProgress = false;
    bool stakesInPlay = false;  // the antes and bets are in the pot and not yet paid out
    bool firstRound = false;    // the betting before the draw
    bool roundStarting = false;
    bool bettingClosed = false;
    std::array<bool, 2> roundOpened{};  // before the draw, after it
    std::array<bool, 4> folded{};
    std::array<bool, 4> firstToAct{};  // the seat left of the dealer
    std::array<bool, 4> leadsSecondRound{};
    std::array<CardIds, 4> cards{};
    // The moves of the hand under way, in the order they were made.
    std::array<SeenMove, kMaxSeenMoves> seen{};
    int seenCount = 0;
    std::array<CardIds, 4> dealt{};                 // each seat's cards as they were dealt
    std::array<std::array<bool, 5>, 4> replaced{};  // the positions each seat exchanged
    Opponents opponents = Opponents::AsWritten;     // who plays the computer seats
    int checksThisRound = 0;  // checks since the round under way started, while unopened
    std::array<Integer, 4> showdownRank{};  // of the seats that showed their hands
    std::array<int, 4> winners{};           // at the showdown, in seat order
    int winnerCount = 0;
    // How the hand is won, from the showdown on: at a showdown, or by default (one seat left).
    HandOutcome outcome = HandOutcome::Showdown;
    Awaiting awaiting = Awaiting::NewSession;
    TableMove due = TableMove::None;  // when awaiting Table
    int dueSeat = -1;                 // the seat of a due bet or exchange

    bool RaiseAllowed() const { return betsThisRound < kStakes.raiseCap; }
    // The seats that have not folded.
    int SeatsStillIn() const {
        int in = 0;
        for (bool out : folded) in += out ? 0 : 1;
        return in;
    }
    // The betting actions open to a seat at its turn, with their amounts.
    BetsOffered BetsOf(int seat) const {
        return OfferedBets(firstRound, RoundOpened(), betsThisRound, currentBet, stake[seat]);
    }
    // What a seat knows of the betting when its turn comes.
    BettingSituation SituationOf(int seat) const {
        return BettingSituation::Of(firstRound, RoundOpened(), firstToAct[seat], folded, pot,
                                    betsThisRound);
    }
    // The round under way has been opened (the player may call or raise, not open or check).
    bool RoundOpened() const { return roundOpened[firstRound ? 0 : 1]; }
};

class SeatDecider;

class RulesEngine {
  public:
    // The seed feeds one generator that seeds the pack of every hand, in turn.
    explicit RulesEngine(std::uint64_t seed, std::string playerName = "Player");

    const TableState& state() const { return state_; }
    // Where every hand is told when it ends; none by default.
    void SetHistory(HistorySink* history) { events_.SetHistory(history); }
    // Where every event is told as it happens; none by default.
    void SetEvents(TableEventSink* events) { events_.SetListener(events); }

    // Each move returns false, changing nothing, when the table is not waiting for it.
    // Every seat $200, Kurt deals the first hand. A hand under way is abandoned: every seat
    // takes back what it put in. The antes go in; the deal itself is the table's next move.
    void NewSession();
    // A saved session goes on from where it was left, with the next hand (the hand under way
    // is abandoned first). A saved session that had ended starts a new one with that money.
    void ResumeSession(const SavedTable& saved);
    // The hand under way is given up: every seat takes back what it put in.
    void Abandon();
    // The session as it is kept between hands. A hand in play is left out as though given up:
    // every stake back with its seat, and the number and dealer of the hand before it.
    SavedTable Saved() const;
    // Takes a saved session as it stands, between hands: nothing is told and nothing dealt. The
    // session waits to be resumed (ResumeSession) or replaced (NewSession); Deal carries it on
    // at once without a word.
    void Restore(const SavedTable& saved);
    void SetPlayerName(std::string name) { playerName_ = std::move(name); }
    const std::string& PlayerName() const { return playerName_; }
    // Who plays the three computer seats from the next move on: the house's fixed rules (no
    // decider), or `seats`, asked at each of their bets and exchanges with that seat's view and
    // never told anything else. A bet it gives that the seat is not offered becomes a check, or
    // a call, or a fold, the first of them offered; an exchange of more than three cards keeps
    // the hand. The decider is not owned and must outlive its use.
    void SetOpponents(Opponents opponents, SeatDecider* seats = nullptr) {
        state_.opponents = opponents;
        seats_ = seats;
    }
    // The next hand. Outside a session it starts one, with the money as it stands, and a
    // restored session goes on: shortcuts for whoever plays on the engine alone. The player is
    // offered the deal only between two hands of a session (Offer).
    bool Deal();
    // One of the betting actions offered (Offer): anything else is refused.
    bool Act(Move action);
    // The player's exchange of the cards at these positions (at most three).
    bool Exchange(const std::array<bool, 5>& positions);
    // Between hands: the statistics start again from nothing.
    bool DeleteStatistics();

    // What the player may do now. The moves above refuse whatever this does not offer.
    PlayerOffer Offer() const;

    // The table's own move that is due (TableState::due); false when none is.
    bool Advance();
    // Plays the table's own moves up to the player's next decision or the end of the hand, for
    // whoever shows nothing in between.
    void PlayOn() {
        while (state_.awaiting == Awaiting::Table && Advance()) {
        }
    }

    // What a seat's five cards hold (worked out once for each set of cards).
    const HandFacts& Facts(int seat);

    // The next hand's shuffle puts these card ids at the front of the pack, in order (all 52:
    // the pack is exactly this order).
    void ArrangeNextPack(std::vector<int> ids) { arranged_ = std::move(ids); }
    // The pack of the hand under way, in the order it is dealt (from the deal on).
    const std::array<int, 52>& pack() const { return pack_; }
    // The state itself, for tests that set a situation up directly.
    TableState& StateToArrange() { return state_; }

  private:
    void NewDeal();
    void DealCards();
    void Due(TableMove move, int seat = -1);
    void ReturnStakes();
    void NextTurn(int seat);
    void GiveTurn(int seat);
    void OpponentTurn(int seat);
    void OpenBet(int seat);
    void CallBet(int seat);
    void RaiseBet(int seat);
    void FoldHand(int seat);
    void Check(int seat);
    void CheckFirstRoundEnd();
    void StartDraw();
    void OfferExchange();
    void OpponentExchange(int seat);
    void DrawFrom(int index);
    void Showdown();
    void Payout();
    void Pay(int seat, int amount);
    void EndOfHand();
    void Charge(int seat, Integer amount, Move bet);
    void Seen(int seat, Move move, int count = 0);
    void SumPot();
    int DrawCard();

    TableState state_;
    Random seeds_;
    std::array<int, 52> pack_{};
    std::uint64_t handSeed_ = 0;  // the seed of the pack of the hand under way
    int nextCard_ = 0;
    std::optional<std::vector<int>> arranged_;
    std::string playerName_;
    SeatDecider* seats_ = nullptr;
    EventOutlet events_;
    std::array<Integer, 4> payout_{};  // of the hand just over
    std::array<int, 4> drawOrder_{};   // the seats that draw, in order
    int drawCount_ = 0;
    int nextToDraw_ = 0;    // in drawOrder_: the next seat to draw
    bool drawing_ = false;  // from the end of the first round to the last exchange
    std::array<HandFacts, 4> facts_{};
    std::array<bool, 4> factsKnown_{};
};

}  // namespace zandrel
