// The machinery of the hand: each move of the engine made and handed to the scene that shows it.
#include "presenter/HandPlay.h"

#include <string>
#include <utility>

#include "engine/RulesEngine.h"

namespace zandrel {

HandPlay::HandPlay(std::uint64_t seed, Platform& platform, FlowRunner& flows, SceneRunner& runner,
                   TableDisplay& display, GameState& marks, HandEnd end)
    : platform_(platform),
      flows_(flows),
      end_(end),
      engine_(std::make_unique<RulesEngine>(seed)),
      cards_(display.surface),
      context_{display, cards_, runner, *engine_},
      dealScene_(context_),
      betScene_(context_),
      exchangeScene_(context_, marks),
      showdownScene_(context_),
      sharpMoves_(seed, platform, flows, *engine_) {
    engine_->SetEvents(&events_);
    ShowOpponents();
}

HandPlay::~HandPlay() = default;

const TableState& HandPlay::table() const {
    return engine_->state();
}

RulesEngine& HandPlay::BeginMove() {
    events_.BeginMove();
    return *engine_;
}

void HandPlay::SetHistory(HistorySink* history) {
    history_ = history;
    engine_->SetHistory(history);
}

Task<> HandPlay::TellHistoryNotice() {
    if (const std::string notice = platform_.HistoryNotice(); !notice.empty())
        co_await context_.runner.ShowMessage(notice, "O.K", "", "", MessageIcon::Information,
                                             " About your History");
}

// What the table has shown the player, for the odds beside it.
std::optional<PlayerView> HandPlay::ShownView() const {
    const bool offered = exchangeScene_.Offered();
    for (int p = 0; p < 5; ++p) {
        const bool marked = offered && exchangeScene_.Marks()[static_cast<std::size_t>(p)];
        if (!marked &&
            !cards_.FaceUp(kPlayer, p, table().cards[kPlayer][static_cast<std::size_t>(p)]))
            return std::nullopt;
    }
    return ViewOf(table());
}

bool HandPlay::DecisionShown() const {
    return (table().awaiting == Awaiting::Bet && context_.display.actionButtons.visible) ||
           exchangeScene_.Offered();
}

// ---------------------------------------------------------------- the moves, each shown

// The New Deal button acts only when the engine offers the deal.
Task<> HandPlay::Deal() {
    if (!engine_->Offer().deal || !engine_->Deal()) return {};
    context_.display.newDealButton.visible = false;
    return ShowDeal();
}

// A betting button acts only when the engine offers that action, the exchange button only when
// it offers the exchange.
Task<> HandPlay::PlayerMove(Move move) {
    if (IsBet(move)) return PlayerBets(move);
    if (!engine_->Offer().exchange) return {};
    return PlayerExchanges();
}

void HandPlay::ClearHand() {
    dealScene_.ClearHand();
    exchangeScene_.ClearMarks();
}

Task<> HandPlay::ShowDeal() {
    context_.display.surface.Clear();
    ClearHand();
    cards_.Clear();
    dealScene_.ShowHandStart();
    co_await dealScene_.ShowAntes();
    co_await StartDeal();
}

Task<> HandPlay::StartDeal() {
    if (table().awaiting != Awaiting::Table || table().due != TableMove::Deal) co_return;
    BeginMove().Advance();  // the dealer button moves on and the cards are dealt
    sharpMoves_.Prepare();
    const Integer dealer = table().dealer;
    if (dealer < 0 || dealer > 3) co_return;
    co_await dealScene_.ShowDealing();
    co_await PlayOn();
}

// The player's betting action: the buttons go (a check leaves them until it is shown), the move
// is made, shown, and the table's moves after it.
Task<> HandPlay::PlayerBets(Move action) {
    if (!engine_->Offer().bets.Has(action)) return {};
    betScene_.ShowChosen(action);
    return PlayerActs(action);
}

// The player's move, made by the engine (nothing happens when it is not the player's), shown,
// and the table's moves after it.
Task<> HandPlay::PlayerActs(Move action) {
    if (!BeginMove().Act(action)) co_return;
    sharpMoves_.Prepare();
    co_await betScene_.Show(events_.Bet());
    co_await PlayOn();
}

// The player's exchange of the cards marked, then the seats after the player draw in turn, and
// the second round from its leader.
Task<> HandPlay::PlayerExchanges() {
    if (!BeginMove().Exchange(exchangeScene_.Marks())) co_return;
    sharpMoves_.Prepare();
    co_await exchangeScene_.ShowPlayerExchange(events_.Exchange().amount);
    co_await PlayOn();
}

// The hand played on: the table's own moves made one by one, each handed to the scene that
// shows it, up to the player's next decision or the end of the hand.
Task<> HandPlay::PlayOn() {
    while (table().awaiting == Awaiting::Table) {
        // The deal plays the hand on itself; the showdown ends it.
        const TableMove due = table().due;
        co_await PlayTableMove();
        if (due == TableMove::Deal || due == TableMove::Showdown) co_return;
    }
    if (table().awaiting == Awaiting::Bet) {
        betScene_.ShowTurn();
    } else if (table().awaiting == Awaiting::Exchange) {
        exchangeScene_.Offer();
    }
}

Task<> HandPlay::PlayTableMove() {
    if (table().awaiting != Awaiting::Table) co_return;
    const int seat = table().dueSeat;  // of a bet or an exchange
    switch (table().due) {
        case TableMove::Bet:
            co_await sharpMoves_.Ready();
            BeginMove().Advance();
            sharpMoves_.Prepare();  // the next seat's, while this one is shown
            co_await betScene_.Show(events_.Bet());
            co_return;
        case TableMove::Exchange:
            co_await sharpMoves_.Ready();
            BeginMove().Advance();
            sharpMoves_.Prepare();
            co_await exchangeScene_.ShowSeatExchange(seat, events_.Exchange());
            co_return;
        case TableMove::Deal:
            co_await StartDeal();
            co_return;
        case TableMove::Showdown:
            co_await Showdown();
            co_return;
        case TableMove::Payout:
        case TableMove::None:
            break;
    }
}

// The showdown: the hands ranked and shown, the pot paid (the engine's last move of the hand),
// the session saved and the next deal offered.
Task<> HandPlay::Showdown() {
    if (table().awaiting != Awaiting::Table || table().due != TableMove::Showdown) co_return;
    BeginMove().Advance();  // the hands ranked and the winners known
    co_await showdownScene_.ShowHands(events_.Of(TableEventKind::HandsShown));
    if (table().winnerCount > 0) {
        BeginMove().Advance();  // the pot paid, or shared
        showdownScene_.ShowPayout();
    }
    // The hand is over and in the history: the session file follows at once, so that a program
    // killed from here on loses nothing of it.
    co_await end_.keeper.Save(IfSaveFails::AskOnceThenGoOn);
    co_await TellHistoryNotice();
    co_await end_.session.EndOfHandQuestion();
}

// ---------------------------------------------------------------- the session commands' moves

// A hand that will not be played out (a new or loaded session, or leaving in the middle of it)
// gives every seat back what it put in, so no money vanishes from the statistics.
void HandPlay::AbandonHand() {
    TableDisplay& d = context_.display;
    if (table().stakesInPlay) {
        for (Control& bet : d.stake) bet.caption.clear();
    }
    engine_->Abandon();
    d.actionButtons.visible = false;
    d.exchangeButton.visible = false;
    d.cardInFlight.visible = false;
}

void HandPlay::StartSession() {
    SeatOpponents();
    engine_->NewSession();
}

void HandPlay::ResumeSession(const SessionRecord& record) {
    end_.keeper.Rename(record.playerName);
    SeatOpponents();
    engine_->ResumeSession(SavedTableOf(record));
}

bool HandPlay::DeleteStatistics() {
    return engine_->DeleteStatistics();
}

void HandPlay::Leave() {
    context_.runner.Quit();
    flows_.Stop();  // every other line of play goes
    platform_.Quit();
}

// ---------------------------------------------------------------- the computer seats

void HandPlay::SetStartingOpponents(Opponents opponents, bool sessionStartedThisRun) {
    chosen_ = opponents;
    if (!table().handInProgress && !sessionStartedThisRun) Seat(opponents);
}

// The session under way keeps the seats it started with.
bool HandPlay::ChooseForNextSession(Opponents opponents) {
    if (opponents == chosen_) return false;
    chosen_ = opponents;
    return true;
}

void HandPlay::SeatOpponents() {
    Seat(chosen_);
    sharpMoves_.Forget();
    if (history_ != nullptr) history_->OpponentsSeated(chosen_);
}

void HandPlay::Seat(Opponents opponents) {
    engine_->SetOpponents(opponents,
                          opponents == Opponents::Sharp ? &sharpMoves_.Decider() : nullptr);
    ShowOpponents();
}

void HandPlay::ShowOpponents() {
    const Opponents opponents = table().opponents;
    TableDisplay& d = context_.display;
    d.opponents.caption = "Opponents: " + std::string(OpponentsCaption(opponents));
    d.title = opponents == Opponents::Sharp ? "Zandrel - Opponents: Sharp" : "Zandrel";
}

}  // namespace zandrel
