// The machinery of the table: commands and chains of moves, waits, money displays, sounds,
// messages and the session file.
#include "presenter/Game.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/RulesEngine.h"

namespace zandrel {

namespace {
std::string Str(long value) {
    return std::to_string(value);
}
}  // namespace

Game::Game(Platform& platform, std::uint64_t seed)
    : platform_(platform),
      engine_(std::make_unique<RulesEngine>(seed)),
      cards_(display_.surface),
      session_(platform, *engine_, desk_),
      flows_(platform),
      sharp_(seed) {
    engine_->SetEvents(&events_);
    ShowOpponents();
    flows_.WhenChainOver(&Game::ChainOver, this);
}

Game::~Game() = default;

const TableState& Game::table() const {
    return engine_->state();
}

const CardIds& Game::CardsOf(int seat) const {
    return table().cards[seat];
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
    g.newSessionConfirmed_ = false;
    g.pendingLoad_.reset();
    g.hurrying_ = false;
}

void Game::EventRelay::On(const TableEvent& event) {
    move.push_back(event);
    if (listener) listener->On(event);
}

RulesEngine& Game::BeginMove() {
    events_.move.clear();
    return *engine_;
}

const TableEvent& Game::BetOfMove() const {
    static const TableEvent kNone = [] {
        TableEvent none;
        none.kind = TableEventKind::Checked;
        return none;
    }();
    for (const TableEvent& event : events_.move)
        if (IsBettingMove(event.kind)) return event;
    return kNone;
}

const TableEvent& Game::ExchangeOfMove() const {
    static const TableEvent kNone = [] {
        TableEvent none;
        none.kind = TableEventKind::Exchanged;
        return none;
    }();
    for (const TableEvent& event : events_.move)
        if (event.kind == TableEventKind::Exchanged) return event;
    return kNone;
}

// ---------------------------------------------------------------- commands and chains

// With no chain under way a command starts one. While one waits, the table's buttons do nothing,
// commands that replace the hand ask what they must and then abandon it, and the rest run at
// once beside it.
void Game::Do(Command command) {
    if (quitting_) return;
    if (!Busy()) {
        flows_.StartChain(RunNow(command));
    } else {
        switch (command) {
            case Command::Deal:
            case Command::OpenBet:
            case Command::Check:
            case Command::Call:
            case Command::Raise:
            case Command::Fold:
            case Command::Exchange:
                return;  // the table's buttons never act in the middle of a move
            case Command::NewSession:
            case Command::LoadSession:
                flows_.StartBeside(ReplaceHand(command));
                break;
            case Command::Exit:
            case Command::Terminate:
                // Leaving is prompt: the chain under way never moves again.
                flows_.StartBeside(Exit(command == Command::Exit));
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
    if (command == Command::NewSession) {
        if (state_.sessionStartedThisRun && table().sessionActive) {
            const int answer = co_await AskToStartNewSession();
            if (answer == 2) co_return;
        }
        newSessionConfirmed_ = true;
    } else if (table().sessionActive) {
        // With nothing to load the hand under way goes on; the player is told why at once.
        pendingLoad_ = co_await session_.SavedSessionToLoad();
        if (!pendingLoad_) co_return;
    }
    // The chain under way goes, and the command runs in its place.
    flows_.Replace(RunNow(command));
}

// The table's buttons act only as the engine offers: a command it does not offer does nothing.
Task<> Game::RunNow(Command command) {
    const PlayerOffer offer = engine_->Offer();
    switch (command) {
        case Command::Deal:
            if (!offer.deal || !engine_->Deal()) return {};
            display_.newDealButton.visible = false;
            return ShowDeal();
        case Command::OpenBet:
            return PlayerBets(offer, PlayerAction::Open);
        case Command::Check:
            return PlayerBets(offer, PlayerAction::Check);
        case Command::Call:
            return PlayerBets(offer, PlayerAction::Call);
        case Command::Raise:
            return PlayerBets(offer, PlayerAction::Raise);
        case Command::Fold:
            return PlayerBets(offer, PlayerAction::Fold);
        case Command::Exchange:
            if (!offer.exchange) return {};
            return Exchange();
        case Command::NewSession:
            return NewSession();
        case Command::LoadSession:
            return LoadLastSession();
        case Command::SpeedVeryFast:
        case Command::SpeedFast:
        case Command::SpeedNormal:
        case Command::SpeedMedium:
        case Command::SpeedSlow:
            state_.gameSpeed = static_cast<Integer>(SpeedPause(command));
            return {};
        case Command::ChangeName:
            return ChangeName();
        case Command::DeleteStatistics:
            return DeleteStatistics();
        case Command::Exit:
            return Exit(true);
        case Command::Terminate:
            return Exit(false);
        case Command::OpponentsAsWritten:
            return ChooseOpponents(Opponents::AsWritten);
        case Command::OpponentsSharp:
            return ChooseOpponents(Opponents::Sharp);
    }
    return {};
}

void Game::MouseDown(int x, int y) {
    if (quitting_) return;
    if (!ExchangeOffered()) {
        Hurry();
        return;
    }
    Run(MarkCard(x, y));
}

void Game::MarkCardAt(int position) {
    if (quitting_ || !ExchangeOffered() || position < 0 || position > 4) return;
    Run(MarkPosition(position));
}

void Game::Hurry() {
    if (Busy() && !quitting_) hurrying_ = true;
}

void Game::SetStartingSpeed(int ms) {
    for (const Command speed : {Command::SpeedVeryFast, Command::SpeedFast, Command::SpeedNormal,
                                Command::SpeedMedium, Command::SpeedSlow})
        if (ms == SpeedPause(speed)) startingSpeed_ = ms;
}

// While hurrying, the pauses of the game's pace take the Very Fast pace's length; the fixed ones
// (the shuffle, the deal's and the flight's steps) are the same at every pace anyway.
Game::Pausing Game::Pause(int ms) {
    constexpr int kVeryFast = SpeedPause(Command::SpeedVeryFast);
    if (hurrying_ && ms == state_.gameSpeed && ms > kVeryFast) ms = kVeryFast;
    return flows_.Pause(ms);
}

// ---------------------------------------------------------------- start-up

void Game::Start() {
    if (quitting_) return;
    Run(StartUp());
}

Task<> Game::StartUp() {
    display_.sessionNumber.caption =
        " You are playing a Session which ends when any player runs out of money.";
    co_await session_.LoadAtStart();
    if (const std::string notice = platform_.SessionFileNotice(); !notice.empty())
        co_await ShowMessage(notice, "O.K", "", "", MessageIcon::Information, " About your Scores");
    co_await TellHistoryNotice();
    state_.gameSpeed = static_cast<Integer>(startingSpeed_);
    state_.pauseMs = static_cast<Integer>(startingSpeed_);
    co_await Welcome();
}

// What the table has shown the player, for the odds beside it.
std::optional<PlayerView> Game::ShownView() const {
    for (int p = 0; p < 5; ++p) {
        const bool marked = ExchangeOffered() && state_.replaceMark[static_cast<std::size_t>(p)];
        if (!marked && !cards_.FaceUp(kPlayer, p, CardsOf(kPlayer)[static_cast<std::size_t>(p)]))
            return std::nullopt;
    }
    return ViewOf(table());
}

bool Game::DecisionShown() const {
    return (table().awaiting == Awaiting::Bet && display_.actionButtons.visible) ||
           ExchangeOffered();
}

bool Game::ExchangeOffered() const {
    return table().awaiting == Awaiting::Exchange && display_.exchangeButton.visible;
}

// ---------------------------------------------------------------- money displays, pauses, sounds

void Game::ShowMoney() {
    for (int seat = 0; seat < kSeats; ++seat) {
        Control& total = display_.totals[seat];
        total.foreColor = table().totals[seat] < 0 ? kRed : kBlack;
        total.caption = "$ " + Str(table().totals[seat]);
        ShowCash(seat);
    }
    display_.playerName.caption = PlayerName();
    display_.playerTotalsName.caption = PlayerName();
    display_.playerStakeName.caption = "Total Bet " + PlayerName();
}

void Game::ShowCash() {
    for (int seat = 0; seat < kSeats; ++seat) ShowCash(seat);
}

void Game::ShowCash(int seat) {
    display_.cash[seat].caption = "Cash $ " + Str(table().cash[seat]);
}

Game::Pausing Game::Pause() {
    return Pause(state_.pauseMs);
}

void Game::TakeUpSpeed() {
    state_.pauseMs = state_.gameSpeed;
}

void Game::PlaySound(Sound sound) {
    if (!quitting_) platform_.PlaySound(sound);
}

Game::Pausing Game::PlayCardSound() {
    PlaySound(Sound::Card);
    return Pause();
}

Game::Pausing Game::PlayDropSound() {
    PlaySound(Sound::Down);
    return Pause();
}

Game::Pausing Game::PlayCoinSound() {
    PlaySound(Sound::Coin);
    return Pause();
}

// A notice of the hand history (a store that could not be opened or written), once.
Task<> Game::TellHistoryNotice() {
    if (const std::string notice = platform_.HistoryNotice(); !notice.empty())
        co_await ShowMessage(notice, "O.K", "", "", MessageIcon::Information,
                             " About your History");
}

Task<int> Game::ShowMessage(const std::string& text, const std::string& button1,
                            const std::string& button2, const std::string& button3,
                            MessageIcon icon, const std::string& title, int focusedButton) {
    return desk_.Tell({text, button1, button2, button3, icon, title, focusedButton});
}

Task<int> Game::Desk::Tell(Message message) {
    game.hurrying_ = false;  // a message is the player's to answer
    game.PlaySound(Sound::Ringout);
    const int choice = co_await game.flows_.Ask(message);
    co_return choice<0 || choice> 2 ? 0 : choice;
}

Task<int> Game::Desk::TellPlainly(Message message) {
    game.PlaySound(Sound::Ringout);
    co_return co_await game.flows_.Ask(message);
}

// ---------------------------------------------------------------- money of a hand

// A hand that will not be played out (a new or loaded session, or leaving in the middle of it)
// gives every seat back what it put in, so no money vanishes from the statistics.
void Game::AbandonHand() {
    if (table().stakesInPlay) {
        for (Control& bet : display_.stake) bet.caption.clear();
    }
    engine_->Abandon();
    display_.actionButtons.visible = false;
    display_.exchangeButton.visible = false;
    display_.cardInFlight.visible = false;
}

}  // namespace zandrel
