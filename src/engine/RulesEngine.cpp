/*
 * Runs a hand of draw poker for four seats as a state machine. Each public call (Deal, Act,
 * Exchange, Advance) is accepted only in its matching awaiting state; it changes the table and
 * leaves it awaiting the player's next decision or a table move due. The computer seats' bets and
 * exchanges are queued as due moves and carried out one per Advance, either by the house rules or
 * by seats_ when it is set. During a hand, money moves from cash into stake, and the change in the
 * totals goes into totalsStake. Payout pays the pot out, and ReturnStakes gives the stakes back.
 */
#include "engine/RulesEngine.h"

#include <algorithm>
#include <numeric>

#include "cards/Shuffle.h"
#include "engine/PlayerView.h"
#include "engine/SeatDecider.h"
#include "engine/SeatRules.h"

namespace zandrel {

namespace {
// Every card id once.
bool WholePack(const std::vector<int>& ids) {
    // Each id sets its bit. Only 52 distinct ids within 0 to 51 fill all 52 low bits, because a
    // repeated id leaves some other bit clear.
    if (ids.size() != 52) return false;
    std::uint64_t found = 0;
    for (int id : ids) {
        if (id < 0 || id > 51) return false;
        found |= std::uint64_t{1} << id;
    }
    return found == (std::uint64_t{1} << 52) - 1;
}

// A computer seat's view at its bet or exchange, for the decider. Advance has already taken the
// move off the table; the seat sees it as its own decision.
PlayerView ViewAtDecision(TableState& state, int seat, TableMove move) {
    // Puts the move back as due to this seat just long enough for ViewOf to present it as the
    // seat's own decision, then clears it again.
    state.due = move;
    state.dueSeat = seat;
    PlayerView view = ViewOf(state, seat);
    state.due = TableMove::None;
    state.dueSeat = -1;
    return view;
}

void ChargeTotals(TableState& s, int seat, long amount) {
    // totalsStake records the change AddTotal actually made (before minus after), not the amount
    // asked, so that ReturnStakes can add back exactly that.
    const Total before = s.totals[seat];
    AddTotal(s.totals[seat], -amount);
    AddTotal(s.totalsStake[seat], static_cast<long long>(before) - s.totals[seat]);
}

// More than a hand can move a total: four bets in each round, and the pot of four such stakes.
constexpr Total kMostAHandMoves = 1000;
}  // namespace

RulesEngine::RulesEngine(std::uint64_t seed, std::string playerName)
    : seeds_(seed), playerName_(std::move(playerName)) {}

// ---------------------------------------------------------------- moves

void RulesEngine::NewSession() {
    // Any hand in play is abandoned first, with its stakes returned and HandAbandoned sent. Then
    // each seat gets the starting cash and a new hand is set up at once.
    ReturnStakes();
    state_.dealer = kStakes.DealerBeforeFirst();
    state_.cash.fill(kStakes.startingCash);
    state_.handNumber = 0;
    state_.sessionActive = true;
    events_.Session(TableEventKind::SessionStarted, state_.cash, playerName_);
    NewDeal();
}

void RulesEngine::ResumeSession(const SavedTable& saved) {
    Restore(saved);
    // Restore drops any hand in play; the resumed session then starts a new hand with the saved
    // hand number.
    events_.Session(TableEventKind::SessionResumed, state_.cash, playerName_, state_.handNumber);
    NewDeal();
}

void RulesEngine::Restore(const SavedTable& saved) {
    ReturnStakes();
    state_.cash = saved.cash;
    state_.totals = saved.totals;
    state_.dealer = saved.dealer;
    state_.handNumber = saved.handNumber;
    state_.sessionActive = saved.sessionActive;
    // The table waits for a deal, as if no session were running, until a call starts one.
    state_.awaiting = Awaiting::NewSession;
}

SavedTable RulesEngine::Saved() const {
    const TableState& s = state_;
    SavedTable saved{s.cash, s.totals, s.dealer, s.handNumber, s.sessionActive};
    // While stakes are in play, the save undoes the hand under way. Stakes go back to cash and to
    // totals, and the hand number steps back by one, but not below 0. Once the cards are dealt,
    // the dealer steps back one seat as well, because DealCards has already moved it: dealer 0
    // becomes 3.
    if (s.stakesInPlay) {
        for (int seat = 0; seat < kSeats; ++seat) {
            AddTotal(saved.totals[seat], s.totalsStake[seat]);
            AddMoney(saved.cash[seat], s.stake[seat]);
        }
        saved.handNumber = static_cast<Integer>(std::max(0, s.handNumber - 1));
        const bool dealt = !(s.awaiting == Awaiting::Table && s.due == TableMove::Deal);
        if (dealt && s.dealer >= 0 && s.dealer < kSeats)
            saved.dealer = static_cast<Integer>((s.dealer + kSeats - 1) % kSeats);
    }
    return saved;
}

void RulesEngine::Abandon() {
    ReturnStakes();
    // A table already waiting for a new session stays so; otherwise it waits for the next deal, or
    // for a new session when none is active.
    if (state_.awaiting != Awaiting::NewSession) {
        state_.awaiting = state_.sessionActive ? Awaiting::NextDeal : Awaiting::NewSession;
    }
}

void RulesEngine::ReturnStakes() {
    TableState& s = state_;
    if (s.stakesInPlay) {
        for (int seat = 0; seat < kSeats; ++seat) {
            AddMoney(s.cash[seat], s.stake[seat]);
            AddTotal(s.totals[seat], s.totalsStake[seat]);
        }
        // payout_ holds the returned stakes, so the HandAbandoned event reports what each seat got
        // back.
        payout_ = s.stake;
        events_.HandOver(TableEventKind::HandAbandoned, HandOutcome::Abandoned, payout_, s.cash,
                         s.totals, s.folded);
        s.stake.fill(0);
        s.totalsStake.fill(0);
        s.pot = 0;
        s.stakesInPlay = false;
    }
    // These are cleared even when no stakes were in play, so no due move or draw survives an
    // abandoned hand.
    s.handInProgress = false;
    s.due = TableMove::None;
    s.dueSeat = -1;
    drawing_ = false;
}

bool RulesEngine::Deal() {
    // A deal is accepted only between hands or between sessions.
    if (state_.awaiting != Awaiting::NextDeal && state_.awaiting != Awaiting::NewSession)
        return false;
    NewDeal();
    return true;
}

bool RulesEngine::Act(Move action) {
    // Only an action that BetsOf currently offers the player is taken; anything else leaves the
    // table unchanged.
    if (state_.awaiting != Awaiting::Bet || !state_.BetsOf(kPlayer).Has(action)) return false;
    switch (action) {
        case Move::Open:
            OpenBet(kPlayer);
            break;
        case Move::Check:
            Check(kPlayer);
            break;
        case Move::Call:
            CallBet(kPlayer);
            break;
        case Move::Raise:
            RaiseBet(kPlayer);
            break;
        case Move::Fold:
            FoldHand(kPlayer);
            break;
        case Move::Exchange:  // no bet, never offered as one
            return false;
    }
    return true;
}

PlayerOffer RulesEngine::Offer() const {
    const TableState& s = state_;
    PlayerOffer offer;
    offer.deal = s.awaiting == Awaiting::NextDeal;
    if (s.awaiting == Awaiting::Bet) offer.bets = s.BetsOf(kPlayer);
    if (s.awaiting == Awaiting::Exchange) {
        offer.exchange = true;
        offer.cardsToExchange = kStakes.mostCardsExchanged;
    }
    // Statistics may be deleted only while no hand is in progress; Payout, EndOfHand and
    // ReturnStakes clear that flag.
    offer.deleteStatistics = !s.handInProgress;
    return offer;
}

bool RulesEngine::Exchange(const std::array<bool, 5>& positions) {
    TableState& s = state_;
    if (s.awaiting != Awaiting::Exchange) return false;
    // Asking for more cards than the limit is refused before anything changes.
    if (std::count(positions.begin(), positions.end(), true) > kStakes.mostCardsExchanged)
        return false;
    s.awaiting = Awaiting::Bet;  // replaced below by whatever comes next
    int count = 0;
    for (int p = 0; p < 5; ++p) {
        if (!positions[p]) continue;
        s.cards[kPlayer][p] = DrawCard();
        // The cached facts are dropped so that Facts evaluates the new hand.
        factsKnown_[kPlayer] = false;
        ++count;
    }
    s.replaced[kPlayer] = positions;
    Seen(kPlayer, Move::Exchange, count);
    events_.Exchanged(kPlayer, positions, s.cards[kPlayer], count);
    // The seats that draw after the player, then the second round from its leader.
    DrawFrom(nextToDraw_);
    NextTurn(kPlayer);
    return true;
}

bool RulesEngine::Advance() {
    // Advance runs only while the table itself is awaited.
    TableState& s = state_;
    if (s.awaiting != Awaiting::Table) return false;
    const TableMove move = s.due;
    const int seat = s.dueSeat;
    // The due move is cleared before it is carried out, so that a move which queues the next one
    // through Due is not overwritten afterwards.
    s.due = TableMove::None;
    s.dueSeat = -1;
    switch (move) {
        case TableMove::None:
            return false;
        case TableMove::Deal:
            DealCards();
            return true;
        case TableMove::Bet:
            OpponentTurn(seat);
            return true;
        case TableMove::Exchange:
            OpponentExchange(seat);
            // If DrawFrom queues another seat's exchange, drawing_ is still set and NextTurn
            // returns at once; only after the last drawer does the second round begin.
            DrawFrom(nextToDraw_);
            NextTurn(seat);  // once the draw is over: the second round, from its leader
            return true;
        case TableMove::Showdown:
            Showdown();
            return true;
        case TableMove::Payout:
            Payout();
            return true;
    }
    return false;
}

void RulesEngine::Due(TableMove move, int seat) {
    state_.awaiting = Awaiting::Table;
    state_.due = move;
    state_.dueSeat = seat;
}

bool RulesEngine::DeleteStatistics() {
    if (state_.handInProgress) return false;
    // Only the totals are cleared; cash is left as it is.
    state_.totals.fill(0);
    events_.Action(TableEventKind::StatisticsDeleted, -1, 0);
    return true;
}

// ---------------------------------------------------------------- the deal

void RulesEngine::NewDeal() {
    TableState& s = state_;
    // Dealing with no session active starts one with the hand number at 0.
    if (!s.sessionActive) {
        s.sessionActive = true;
        s.handNumber = 0;
        events_.Session(TableEventKind::SessionStarted, state_.cash, playerName_);
    }
    s.roundStarting = false;
    s.stake.fill(0);
    s.totalsStake.fill(0);
    s.showdownRank.fill(0);
    s.winnerCount = 0;
    s.outcome = HandOutcome::Showdown;
    s.folded.fill(false);
    s.leadsSecondRound.fill(false);
    s.firstToAct.fill(false);
    s.bettingClosed = false;
    s.roundOpened.fill(false);
    s.currentBet = 0;
    s.betsThisRound = 0;
    s.seenCount = 0;
    s.checksThisRound = 0;
    // Every per-hand flag, count and stake is reset, while cash, totals and the dealer carry over
    // from the last hand.
    for (auto& replaced : s.replaced) replaced.fill(false);

    // A fresh pack for every hand, shuffled by its own seed when it is dealt.
    handSeed_ = seeds_.Next();

    // The statistics start again before a hand that could take a total to its limit, so that
    // they never stop there and always move with the cash.
    for (const Total total : s.totals) {
        // A single total within kMostAHandMoves of either limit clears every seat's totals
        // together, with one StatisticsDeleted event.
        if (total > kTotalLimit - kMostAHandMoves || total < -(kTotalLimit - kMostAHandMoves)) {
            s.totals.fill(0);
            events_.Action(TableEventKind::StatisticsDeleted, -1, 0);
            break;
        }
    }

    s.handInProgress = true;
    AddMoney(s.handNumber, 1);
    for (int seat = 0; seat < kSeats; ++seat) {
        // Each seat's stake starts at the ante, its cash drops by the ante and its totals are
        // charged the same.
        s.stake[seat] = kStakes.ante;
        ChargeTotals(s, seat, kStakes.ante);
        AddMoney(s.cash[seat], -kStakes.ante);
    }
    // The cash before the ante is rebuilt for the event only when someone listens to events.
    if (events_.Listened()) {
        std::array<Integer, 4> before{};
        for (int seat = 0; seat < kSeats; ++seat)
            before[seat] = Saturate(s.cash[seat] + kStakes.ante);
        events_.HandStarted(s.handNumber, s.dealer, before, playerName_, s.stake);
    }
    s.stakesInPlay = true;
    SumPot();
    // The cards are dealt only on the next Advance.
    Due(TableMove::Deal);
}

void RulesEngine::DealCards() {
    TableState& s = state_;
    // A whole arranged pack replaces the shuffle outright and is used only once.
    if (arranged_ && WholePack(*arranged_)) {
        // The whole pack is given: no shuffle would change its order.
        std::copy(arranged_->begin(), arranged_->end(), pack_.begin());
        arranged_.reset();
    } else {
        Random random(handSeed_);
        std::iota(pack_.begin(), pack_.end(), 0);
        ShuffleUniformly(std::span<int>(pack_),
                         [&random](std::uint32_t bound) { return random.Below(bound); });
    }
    // Here arranged_ is still set only when it is not a whole pack. Each valid id found at or
    // after front is rotated to front, and the other cards keep their order. For example, {7, 3}
    // puts 7 first and 3 second. Ids out of range, or already placed, are skipped.
    if (arranged_) {
        int front = 0;
        for (int id : *arranged_) {
            if (id < 0 || id > 51 || front >= 52) continue;
            auto it = std::find(pack_.begin() + front, pack_.end(), id);
            if (it == pack_.end()) continue;
            std::rotate(pack_.begin() + front, it, it + 1);
            ++front;
        }
        arranged_.reset();
    }
    nextCard_ = 0;

    // The dealer moves one seat before dealing. A dealer outside 0 to 3 is not moved, and the
    // check two steps on then stops the deal with no cards and no turn given.
    if (s.dealer >= 0 && s.dealer <= 3) s.dealer = static_cast<Integer>(NextSeat(s.dealer));
    events_.Action(TableEventKind::DealerMoved, s.dealer, 0);

    s.firstRound = true;
    if (s.dealer < 0 || s.dealer > 3) return;
    // The seat after the dealer is marked; StartDraw later uses that mark to choose who leads the
    // draw and the second round.
    s.firstToAct[NextSeat(s.dealer)] = true;
    // Cards go out five at a time per seat, in seat order, so seat 0 gets the first five ids of
    // the pack.
    for (int seat = 0; seat < kSeats; ++seat)
        for (int c = 0; c < 5; ++c) s.cards[seat][c] = DrawCard();
    s.dealt = s.cards;
    factsKnown_.fill(false);
    events_.Dealt(s.cards);
    // The first turn goes to the first seat after the dealer that has not folded.
    NextTurn(s.dealer);
}

const HandFacts& RulesEngine::Facts(int seat) {
    // Facts are worked out once per hand change; each call that replaces cards clears factsKnown_
    // for that seat.
    if (!factsKnown_[seat]) {
        facts_[seat] = FactsForRules(state_.cards[seat]);
        factsKnown_[seat] = true;
    }
    return facts_[seat];
}

int RulesEngine::DrawCard() {
    const int id = pack_[nextCard_];
    // After the 52nd card, drawing wraps around to the top of the pack.
    nextCard_ = nextCard_ == 51 ? 0 : nextCard_ + 1;
    return id;
}

// ---------------------------------------------------------------- turns

void RulesEngine::NextTurn(int seat) {
    TableState& s = state_;
    // Turns are not given once betting is closed, during the draw (which hands out exchanges
    // itself) or between hands.
    if (s.bettingClosed || drawing_ || !s.handInProgress) return;
    if (s.roundOpened[1]) {
        // In an opened second round, a single seat left or StakesLevel holding closes the betting
        // and makes the showdown due.
        if (s.SeatsStillIn() == 1 || StakesLevel(s.stake, s.folded)) s.bettingClosed = true;
        if (s.bettingClosed) {
            Due(TableMove::Showdown);
            return;
        }
    }
    // Set when the first round ends: the second round starts with the seat that StartDraw marked,
    // and only one seat is marked per hand.
    if (s.roundStarting) {
        s.roundStarting = false;
        for (int leader : {1, 2, 3, 0}) {
            if (s.leadsSecondRound[leader]) {
                GiveTurn(leader);
                return;
            }
        }
        return;
    }
    // Otherwise the turn passes to the next seat after this one that has not folded; seat 3 looks
    // at 0, 1 and 2 in turn.
    for (int step = 1; step < kSeats; ++step) {
        const int next = (seat + step) % kSeats;
        if (!s.folded[next]) {
            GiveTurn(next);
            return;
        }
    }
}

void RulesEngine::GiveTurn(int seat) {
    if (seat == kPlayer) {
        state_.awaiting = Awaiting::Bet;
    } else {
        Due(TableMove::Bet, seat);
    }
}

// One fixed set of rules for the three computer seats, no chance and no bluff; or the decider
// given, from the seat's view.
void RulesEngine::OpponentTurn(int seat) {
    // Under the house rules the action goes straight to the switch, where Check would fold. A
    // decider's Check is therefore taken before the switch.
    Move action = Move::Fold;
    if (seats_ == nullptr) {
        action = BettingMove(Facts(seat), state_.SituationOf(seat));
    } else {
        action = seats_->Bet(ViewAtDecision(state_, seat, TableMove::Bet));
        const BetsOffered offered = state_.BetsOf(seat);
        if (!offered.Has(action)) {
            // An action the seat is not offered becomes Check if that is open, otherwise Call,
            // otherwise Fold.
            action = offered.Has(Move::Check)  ? Move::Check
                     : offered.Has(Move::Call) ? Move::Call
                                               : Move::Fold;
        }
        if (action == Move::Check) {
            Check(seat);
            return;
        }
    }
    switch (action) {
        case Move::Open:
            OpenBet(seat);
            return;
        case Move::Raise:
            RaiseBet(seat);
            return;
        case Move::Call:
            CallBet(seat);
            return;
        case Move::Check:
        case Move::Fold:
        case Move::Exchange:
            FoldHand(seat);
            return;
    }
}

// ---------------------------------------------------------------- the five actions

void RulesEngine::Charge(int seat, Integer amount, Move bet) {
    TableState& s = state_;
    // The event is sent before the money moves; stake and totals rise, and cash falls, by the same
    // amount.
    events_.Bet(seat, bet, amount);
    AddMoney(s.stake[seat], amount);
    ChargeTotals(s, seat, amount);
    AddMoney(s.cash[seat], -amount);
}

void RulesEngine::Seen(int seat, Move move, int count) {
    TableState& s = state_;
    // Moves past kMaxSeenMoves are dropped; each recorded move keeps the seat's situation at that
    // moment.
    if (s.seenCount >= kMaxSeenMoves) return;
    s.seen[static_cast<std::size_t>(s.seenCount++)] = {seat, move, count, s.SituationOf(seat)};
}

void RulesEngine::SumPot() {
    long sum = 0;
    for (Integer stake : state_.stake) sum += stake;
    state_.pot = Saturate(sum);
}

void RulesEngine::OpenBet(int seat) {
    TableState& s = state_;
    Seen(seat, Move::Open);
    // An open always starts the round's bet count at 1.
    s.betsThisRound = 1;
    Charge(seat, BetSize(s.firstRound), Move::Open);
    // currentBet is the seat's whole stake, ante included, so later calls and raises are measured
    // against it.
    s.currentBet = s.stake[seat];
    SumPot();
    if (s.firstRound) {
        s.roundOpened[0] = true;
    } else {
        // Opening the second round clears the first round's flag, so that flag stays set only
        // during the first round.
        s.roundOpened[1] = true;
        s.roundOpened[0] = false;
    }
    NextTurn(seat);
}

void RulesEngine::CallBet(int seat) {
    TableState& s = state_;
    Seen(seat, Move::Call);
    // A call brings the seat's stake up to currentBet; in the first round, stakes that are now
    // level end it and start the draw.
    Charge(seat, Saturate(long{s.currentBet} - s.stake[seat]), Move::Call);
    SumPot();
    if (s.firstRound) {
        CheckFirstRoundEnd();
        if (s.roundStarting) StartDraw();
    }
    NextTurn(seat);
}

void RulesEngine::RaiseBet(int seat) {
    TableState& s = state_;
    Seen(seat, Move::Raise);
    ++s.betsThisRound;
    // For example, with currentBet 5, a bet size of 2 and a stake of 3, the seat puts in 4 and
    // currentBet becomes 7.
    Charge(seat, Saturate(long{s.currentBet} + BetSize(s.firstRound) - s.stake[seat]), Move::Raise);
    s.currentBet = s.stake[seat];
    SumPot();
    NextTurn(seat);
}

void RulesEngine::FoldHand(int seat) {
    TableState& s = state_;
    Seen(seat, Move::Fold);
    s.folded[seat] = true;
    events_.Bet(seat, Move::Fold, 0);
    // With a decider, the last seat left wins the hand outright, even in an unopened round or
    // during the draw.
    if (seats_ != nullptr && !s.bettingClosed) {
        // One seat left: the hand is its own, however far the betting has come. (At the house's
        // table the rounds are always opened before that can happen, and the round's end finds
        // it.)
        if (s.SeatsStillIn() == 1) {
            s.bettingClosed = true;
            Due(TableMove::Showdown);
            return;
        }
    }
    // A fold in an opened first round can leave the remaining stakes level, which ends that round.
    if (s.firstRound && s.roundOpened[0]) {
        CheckFirstRoundEnd();
        if (s.roundStarting) StartDraw();
    }
    NextTurn(seat);
}

void RulesEngine::Check(int seat) {
    TableState& s = state_;
    Seen(seat, Move::Check);
    events_.Bet(seat, Move::Check, 0);
    // Every seat still in has checked: the round is over with nothing bet. (The house's seats
    // never check, so only a table with another decider gets here.)
    ++s.checksThisRound;
    // The count is compared with the seats still in, so a fold after some checks lowers the number
    // needed.
    if (s.checksThisRound >= s.SeatsStillIn()) {
        s.checksThisRound = 0;
        if (s.firstRound) {
            s.roundStarting = true;
            StartDraw();
        } else {
            s.bettingClosed = true;
            Due(TableMove::Showdown);
            return;
        }
    }
    NextTurn(seat);
}

void RulesEngine::CheckFirstRoundEnd() {
    if (StakesLevel(state_.stake, state_.folded)) state_.roundStarting = true;
}

// ---------------------------------------------------------------- the draw

// The first round is over: the draw, from the seat left of the dealer (or the next one still
// in), who also leads the second round. The player's exchange stops the draw until it is made.
void RulesEngine::StartDraw() {
    TableState& s = state_;
    s.firstRound = false;
    s.betsThisRound = 0;
    s.checksThisRound = 0;
    int leader = -1;
    for (int seat = 0; seat < kSeats; ++seat) {
        // DealCards marks one seat, and the last marked seat found here is the leader.
        if (s.firstToAct[seat]) leader = seat;
    }
    if (leader < 0) return;
    // A folded leader passes the lead onward; the loop is bounded at four steps.
    for (int step = 0; step < kSeats && s.folded[leader]; ++step) leader = NextSeat(leader);
    s.leadsSecondRound[leader] = true;
    events_.Action(TableEventKind::DrawStarted, leader, 0);
    drawCount_ = SeatsInDrawOrder(leader, s.folded, drawOrder_);
    // drawing_ stops NextTurn from handing out bets until DrawFrom runs past the last drawer.
    drawing_ = true;
    DrawFrom(0);
}

// The next seat in the draw order from this place on draws: the player's exchange waits for
// the player, a computer seat's is the table's next move. After the last one the draw is over.
void RulesEngine::DrawFrom(int index) {
    for (int i = index; i < drawCount_; ++i) {
        if (state_.folded[drawOrder_[i]]) continue;  // folded since the order was drawn up
        // nextToDraw_ points past the seat now drawing, so that Exchange and Advance resume the
        // draw there.
        nextToDraw_ = i + 1;
        if (drawOrder_[i] == kPlayer) {
            OfferExchange();
        } else {
            Due(TableMove::Exchange, drawOrder_[i]);
        }
        return;
    }
    // The draw is over; the caller's following NextTurn sees roundStarting and starts the second
    // round.
    drawing_ = false;
}

void RulesEngine::OfferExchange() {
    state_.awaiting = Awaiting::Exchange;
}

void RulesEngine::OpponentExchange(int seat) {
    CardIds& cards = state_.cards[seat];
    ExchangeChoice choice;
    if (seats_ == nullptr) {
        choice = ChooseExchange(Facts(seat), ReadRanks(cards));
    } else {
        choice.replace = seats_->Exchange(ViewAtDecision(state_, seat, TableMove::Exchange));
        // A decider asking for too many cards exchanges none.
        if (std::count(choice.replace.begin(), choice.replace.end(), true) >
            kStakes.mostCardsExchanged)
            choice.replace.fill(false);
    }
    // Facts are dropped even when nothing is replaced.
    factsKnown_[seat] = false;
    int count = 0;
    for (int p = 0; p < 5; ++p) {
        if (!choice.replace[p]) continue;
        cards[p] = DrawCard();
        ++count;
    }
    state_.replaced[seat] = choice.replace;
    Seen(seat, Move::Exchange, count);
    events_.Exchanged(seat, choice.replace, cards, count);
}

// ---------------------------------------------------------------- the showdown

void RulesEngine::Showdown() {
    TableState& s = state_;
    int stillIn = 0;
    for (int seat = 0; seat < kSeats; ++seat) {
        if (s.folded[seat]) continue;
        // Only seats still in are ranked; folded seats keep the 0 that NewDeal gave them.
        s.showdownRank[seat] = RankCards(s.cards[seat]);
        ++stillIn;
    }
    s.winnerCount = Winners(s.showdownRank, s.folded, s.winners);
    // One seat left means the pot is won by default rather than at a showdown.
    s.outcome = stillIn == 1 ? HandOutcome::ByDefault : HandOutcome::Showdown;
    events_.HandsShown(s.showdownRank, s.folded);
    Due(TableMove::Payout);
}

void RulesEngine::Payout() {
    TableState& s = state_;
    payout_ = PotShares(s.pot, s.winners, s.winnerCount);
    // Shares are paid, and the hand is marked over, only when there is at least one winner.
    if (s.winnerCount > 0) {
        for (int k = 0; k < s.winnerCount; ++k) Pay(s.winners[k], payout_[s.winners[k]]);
        s.stakesInPlay = false;
        s.handInProgress = false;
    }
    EndOfHand();
}

void RulesEngine::Pay(int seat, int amount) {
    // A winner's totals rise together with its cash, keeping the statistics in step with the
    // money.
    AddTotal(state_.totals[seat], amount);
    AddMoney(state_.cash[seat], amount);
}

void RulesEngine::EndOfHand() {
    TableState& s = state_;
    events_.HandOver(TableEventKind::HandEnded, s.outcome, payout_, s.cash, s.totals, s.folded);
    bool everyoneHasMoney = true;
    // The session goes on only if every seat's cash is above 0; a seat at 0 or below ends it.
    for (Integer cash : s.cash) everyoneHasMoney &= cash > 0;
    if (everyoneHasMoney) {
        s.awaiting = Awaiting::NextDeal;
        return;
    }
    s.sessionActive = false;
    s.handInProgress = false;
    s.awaiting = Awaiting::NewSession;
    events_.Action(TableEventKind::SessionEnded, -1, 0);
}

}  // namespace zandrel
