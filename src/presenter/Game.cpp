// The machinery of the table: commands and chains of moves, each move of the engine made and
// handed to the scene that shows it.
#include "presenter/Game.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/RulesEngine.h"

namespace zandrel {

Game::Game(Platform& platform, std::uint64_t seed)
    : platform_(platform),
      engine_(std::make_unique<RulesEngine>(seed)),
      cards_(display_.surface),
      flows_(platform),
      runner_(platform, flows_, state_),
      keeper_(platform, *engine_, runner_),
      sharpMoves_(seed, platform, flows_, *engine_),
      context_{display_, cards_, runner_, *engine_},
      dealScene_(context_),
      betScene_(context_),
      exchangeScene_(context_, state_),
      showdownScene_(context_),
      sessionScene_(context_, keeper_, sessionMoves_) {
    engine_->SetEvents(&events_);
    ShowOpponents();
    flows_.WhenChainOver(&Game::ChainOver, this);
}

Game::~Game() = default;

const TableState& Game::table() const {
    return engine_->state();
}

Opponents Game::SeatedOpponents() const {
    return table().opponents;
}

void Game::ArrangeNextDeck(std::vector<int> ids) {
    engine_->ArrangeNextPack(std::move(ids));
}

void Game::SetHistory(HistorySink* history) {
    history_ = history;
    engine_->SetHistory(history);
}

// A chain has ended with nothing to replace it: the player decides next.
void Game::ChainOver(void* game) {
    Game& g = *static_cast<Game*>(game);
    g.sessionScene_.ForgetConfirmation();
    g.runner_.StopHurrying();
}

void Game::EventRelay::On(const TableEvent& event) {
    move.push_back(event);
    if (listener) listener->On(event);
}

TableEvent Game::EventRelay::Of(TableEventKind kind) const {
    for (const TableEvent& event : move)
        if (event.kind == kind) return event;
    TableEvent none;
    none.kind = kind;
    return none;
}

// The move's first event of this kind of move; with none, that move by no seat and nothing else.
TableEvent Game::EventRelay::FirstMove(Move kindOf) const {
    const bool exchange = kindOf == Move::Exchange;
    for (const TableEvent& event : move)
        if (exchange ? event.IsExchange() : event.IsBet()) return event;
    TableEvent none;
    none.kind = TableEventKind::Moved;
    none.move = kindOf;
    return none;
}

TableEvent Game::EventRelay::Exchange() const {
    return FirstMove(Move::Exchange);
}

TableEvent Game::EventRelay::Bet() const {
    return FirstMove(Move::Check);
}

RulesEngine& Game::BeginMove() {
    events_.move.clear();
    return *engine_;
}

// ---------------------------------------------------------------- commands and chains

// With no chain under way a command starts one. While one waits, the table's buttons do nothing,
// commands that replace the hand ask what they must and then abandon it, and the rest run at
// once beside it.
void Game::Do(Command command) {
    if (Quitting()) return;
    if (!Busy()) {
        flows_.StartChain(RunNow(command));
    } else {
        switch (command.kind) {
            case CommandKind::Deal:
            case CommandKind::Move:
                return;  // the table's buttons never act in the middle of a move
            case CommandKind::NewSession:
            case CommandKind::LoadSession:
                flows_.StartBeside(ReplaceHand(command));
                break;
            case CommandKind::Exit:
            case CommandKind::Terminate:
                // Leaving is prompt: the chain under way never moves again.
                flows_.StartBeside(sessionScene_.Exit(command == Command::Exit));
                break;
            default:
                flows_.StartBeside(RunNow(command));
                break;
        }
    }
    flows_.RunWhatIsReady();
}

void Game::Run(Task<> moves) {
    if (Busy()) {
        flows_.StartBeside(std::move(moves));
    } else {
        flows_.StartChain(std::move(moves));
    }
    flows_.RunWhatIsReady();
}

// Play New Session or Load Last Session while a chain waits: the question or the message they
// bring first, then the chain abandoned and the command run in its place.
Task<> Game::ReplaceHand(Command command) {
    const bool confirmed = co_await sessionScene_.ConfirmReplacing(command == Command::LoadSession);
    if (!confirmed) co_return;
    // The chain under way goes, and the command runs in its place.
    flows_.Replace(RunNow(command));
}

// The table's buttons act only as the engine offers: a command it does not offer does nothing.
Task<> Game::RunNow(Command command) {
    const PlayerOffer offer = engine_->Offer();
    switch (command.kind) {
        case CommandKind::Deal:
            if (!offer.deal || !engine_->Deal()) return {};
            display_.newDealButton.visible = false;
            return ShowDeal();
        case CommandKind::Move:
            if (IsBet(command.move)) return PlayerBets(offer, command.move);
            if (!offer.exchange) return {};
            return PlayerExchanges();
        case CommandKind::NewSession:
            return NewSessionDealt();
        case CommandKind::LoadSession:
            return LastSessionDealt();
        case CommandKind::SpeedVeryFast:
        case CommandKind::SpeedFast:
        case CommandKind::SpeedNormal:
        case CommandKind::SpeedMedium:
        case CommandKind::SpeedSlow:
            state_.gameSpeed = static_cast<Integer>(SpeedPause(command));
            return {};
        case CommandKind::ChangeName:
            return sessionScene_.ChangeName();
        case CommandKind::DeleteStatistics:
            return sessionScene_.DeleteStatistics();
        case CommandKind::Exit:
            return sessionScene_.Exit(true);
        case CommandKind::Terminate:
            return sessionScene_.Exit(false);
        case CommandKind::OpponentsAsWritten:
            return ChooseOpponents(Opponents::AsWritten);
        case CommandKind::OpponentsSharp:
            return ChooseOpponents(Opponents::Sharp);
    }
    return {};
}

void Game::MouseDown(int x, int y) {
    if (Quitting()) return;
    if (!ExchangeOffered()) {
        Hurry();
        return;
    }
    Run(exchangeScene_.MarkAt(x, y));
}

void Game::MarkCardAt(int position) {
    if (Quitting() || !ExchangeOffered() || position < 0 || position > 4) return;
    Run(exchangeScene_.Mark(position));
}

void Game::Hurry() {
    if (Busy() && !Quitting()) runner_.Hurry();
}

void Game::SetStartingSpeed(int ms) {
    for (const Command speed : {Command::SpeedVeryFast, Command::SpeedFast, Command::SpeedNormal,
                                Command::SpeedMedium, Command::SpeedSlow})
        if (ms == SpeedPause(speed)) startingSpeed_ = ms;
}

// ---------------------------------------------------------------- start-up

void Game::Start() {
    if (Quitting()) return;
    Run(StartUp());
}

Task<> Game::StartUp() {
    display_.sessionNumber.caption =
        " You are playing a Session which ends when any player runs out of money.";
    co_await keeper_.LoadAtStart();
    if (const std::string notice = platform_.SessionFileNotice(); !notice.empty())
        co_await runner_.ShowMessage(notice, "O.K", "", "", MessageIcon::Information,
                                     " About your Scores");
    co_await TellHistoryNotice();
    state_.gameSpeed = static_cast<Integer>(startingSpeed_);
    state_.pauseMs = static_cast<Integer>(startingSpeed_);
    co_await sessionScene_.Welcome();
}

// A notice of the hand history (a store that could not be opened or written), once.
Task<> Game::TellHistoryNotice() {
    if (const std::string notice = platform_.HistoryNotice(); !notice.empty())
        co_await runner_.ShowMessage(notice, "O.K", "", "", MessageIcon::Information,
                                     " About your History");
}

// What the table has shown the player, for the odds beside it.
std::optional<PlayerView> Game::ShownView() const {
    for (int p = 0; p < 5; ++p) {
        const bool marked =
            ExchangeOffered() && exchangeScene_.Marks()[static_cast<std::size_t>(p)];
        if (!marked &&
            !cards_.FaceUp(kPlayer, p, table().cards[kPlayer][static_cast<std::size_t>(p)]))
            return std::nullopt;
    }
    return ViewOf(table());
}

bool Game::DecisionShown() const {
    return (table().awaiting == Awaiting::Bet && display_.actionButtons.visible) ||
           ExchangeOffered();
}

// ---------------------------------------------------------------- the moves, each shown

void Game::ResetHand() {
    dealScene_.ClearHand();
    exchangeScene_.ClearMarks();
}

Task<> Game::ShowDeal() {
    display_.surface.Clear();
    ResetHand();
    cards_.Clear();
    dealScene_.ShowHandStart();
    co_await dealScene_.ShowAntes();
    co_await StartDeal();
}

Task<> Game::StartDeal() {
    if (table().awaiting != Awaiting::Table || table().due != TableMove::Deal) co_return;
    BeginMove().Advance();  // the dealer button moves on and the cards are dealt
    sharpMoves_.Prepare();
    const Integer dealer = table().dealer;
    if (dealer < 0 || dealer > 3) co_return;
    co_await dealScene_.ShowDealing();
    co_await PlayOn();
}

// The player's betting action, when the engine offers it: the buttons go (a check leaves them
// until it is shown), the move is made, shown, and the table's moves after it.
Task<> Game::PlayerBets(const PlayerOffer& offer, Move action) {
    if (!offer.bets.Has(action)) return {};
    betScene_.ShowChosen(action);
    return PlayerActs(action);
}

// The player's move, made by the engine (nothing happens when it is not the player's), shown,
// and the table's moves after it.
Task<> Game::PlayerActs(Move action) {
    if (!BeginMove().Act(action)) co_return;
    sharpMoves_.Prepare();
    co_await betScene_.Show(events_.Bet());
    co_await PlayOn();
}

// The player's exchange of the cards marked, then the seats after the player draw in turn, and
// the second round from its leader.
Task<> Game::PlayerExchanges() {
    if (!BeginMove().Exchange(exchangeScene_.Marks())) co_return;
    sharpMoves_.Prepare();
    co_await exchangeScene_.ShowPlayerExchange(events_.Exchange().amount);
    co_await PlayOn();
}

// The hand played on: the table's own moves made one by one, each handed to the scene that
// shows it, up to the player's next decision or the end of the hand.
Task<> Game::PlayOn() {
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

Task<> Game::PlayTableMove() {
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
Task<> Game::Showdown() {
    if (table().awaiting != Awaiting::Table || table().due != TableMove::Showdown) co_return;
    BeginMove().Advance();  // the hands ranked and the winners known
    co_await showdownScene_.ShowHands(events_.Of(TableEventKind::HandsShown));
    if (table().winnerCount > 0) {
        BeginMove().Advance();  // the pot paid, or shared
        showdownScene_.ShowPayout();
    }
    // The hand is over and in the history: the session file follows at once, so that a program
    // killed from here on loses nothing of it.
    co_await keeper_.Save(IfSaveFails::AskOnceThenGoOn);
    co_await TellHistoryNotice();
    co_await sessionScene_.EndOfHandQuestion();
}

// ---------------------------------------------------------------- the session commands' moves

Task<> Game::NewSessionDealt() {
    const bool started = co_await sessionScene_.NewSession();
    if (started) co_await ShowDeal();
}

Task<> Game::LastSessionDealt() {
    const bool loaded = co_await sessionScene_.LoadLastSession();
    if (loaded) co_await ShowDeal();
}

// A hand that will not be played out (a new or loaded session, or leaving in the middle of it)
// gives every seat back what it put in, so no money vanishes from the statistics.
void Game::MovesForSessions::AbandonHand() {
    TableDisplay& d = game.display_;
    if (game.table().stakesInPlay) {
        for (Control& bet : d.stake) bet.caption.clear();
    }
    game.engine_->Abandon();
    d.actionButtons.visible = false;
    d.exchangeButton.visible = false;
    d.cardInFlight.visible = false;
}

void Game::MovesForSessions::StartSession() {
    game.SeatOpponents();
    game.engine_->NewSession();
}

void Game::MovesForSessions::ResumeSession(const SessionRecord& record) {
    game.keeper_.Rename(record.playerName);
    game.SeatOpponents();
    game.engine_->ResumeSession(SavedTableOf(record));
}

bool Game::MovesForSessions::DeleteStatistics() {
    return game.engine_->DeleteStatistics();
}

void Game::MovesForSessions::Leave() {
    game.runner_.Quit();
    game.flows_.Stop();  // every other line of play goes
    game.platform_.Quit();
}

}  // namespace zandrel
