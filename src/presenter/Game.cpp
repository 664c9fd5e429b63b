// The machinery of the table: commands and chains of moves, waits, money displays, sounds,
// messages and the session file.
#include "presenter/Game.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/RulesEngine.h"
#include "evaluation/Evaluation.h"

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
        none.kind = TableEventKind::Moved;
        none.move = Move::Check;
        return none;
    }();
    for (const TableEvent& event : events_.move)
        if (event.IsBet()) return event;
    return kNone;
}

const TableEvent& Game::ExchangeOfMove() const {
    static const TableEvent kNone = [] {
        TableEvent none;
        none.kind = TableEventKind::Moved;
        none.move = Move::Exchange;
        return none;
    }();
    for (const TableEvent& event : events_.move)
        if (event.IsExchange()) return event;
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
        pendingLoad_ = co_await SavedSessionToLoad();
        if (!pendingLoad_) co_return;
    }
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
            return Exchange();
        case CommandKind::NewSession:
            return NewSession();
        case CommandKind::LoadSession:
            return LoadLastSession();
        case CommandKind::SpeedVeryFast:
        case CommandKind::SpeedFast:
        case CommandKind::SpeedNormal:
        case CommandKind::SpeedMedium:
        case CommandKind::SpeedSlow:
            state_.gameSpeed = static_cast<Integer>(SpeedPause(command));
            return {};
        case CommandKind::ChangeName:
            return ChangeName();
        case CommandKind::DeleteStatistics:
            return DeleteStatistics();
        case CommandKind::Exit:
            return Exit(true);
        case CommandKind::Terminate:
            return Exit(false);
        case CommandKind::OpponentsAsWritten:
            return ChooseOpponents(Opponents::AsWritten);
        case CommandKind::OpponentsSharp:
            return ChooseOpponents(Opponents::Sharp);
    }
    return {};
}

void Game::MouseDown(int x, int y) {
    if (quitting_) return;
    if (!state_.exchanging) {
        Hurry();
        return;
    }
    Run(MarkCard(x, y));
}

void Game::MarkCardAt(int position) {
    if (quitting_ || !state_.exchanging || position < 0 || position > 4) return;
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
    co_await LoadSession();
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
        const bool marked = state_.exchanging && state_.replaceMark[static_cast<std::size_t>(p)];
        if (!marked && !cards_.FaceUp(kPlayer, p, CardsOf(kPlayer)[static_cast<std::size_t>(p)]))
            return std::nullopt;
    }
    return ViewOf(table());
}

bool Game::DecisionShown() const {
    return (table().awaiting == Awaiting::Bet && display_.actionButtons.visible) ||
           (table().awaiting == Awaiting::Exchange && display_.exchangeButton.visible);
}

// ---------------------------------------------------------------- money displays, pauses, sounds

void Game::ShowMoney() {
    for (int seat = 0; seat < kSeats; ++seat) {
        Control& total = display_.totals[seat];
        total.foreColor = table().totals[seat] < 0 ? kRed : kBlack;
        total.caption = "$ " + Str(table().totals[seat]);
        ShowCash(seat);
    }
    display_.playerName.caption = state_.playerName;
    display_.playerTotalsName.caption = state_.playerName;
    display_.playerStakeName.caption = "Total Bet " + state_.playerName;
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
    hurrying_ = false;  // a message is the player's to answer
    PlaySound(Sound::Ringout);
    const Message message{text, button1, button2, button3, icon, title, focusedButton};
    const int choice = co_await flows_.Ask(message);
    co_return choice<0 || choice> 2 ? 0 : choice;
}

// ---------------------------------------------------------------- money of a hand

// A hand that will not be played out (a new or loaded session, or leaving in the middle of it)
// gives every seat back what it put in, so no money vanishes from the statistics.
void Game::AbandonHand() {
    if (table().stakesInPlay) {
        for (Control& bet : display_.stake) bet.caption.clear();
    }
    engine_->Abandon();
    state_.exchanging = false;
    display_.actionButtons.visible = false;
    display_.exchangeButton.visible = false;
    display_.cardInFlight.visible = false;
}

// ---------------------------------------------------------------- the session file

// The file holds the session between hands. A save made while a hand is in play (Change Name,
// say) saves the table as it was before that hand: the money staked back with its seat, the hand
// number and the dealer of the hand before. The hand is not saved, and it is not in the history
// either until it ends, so a session resumed from the file deals it again under its own number
// and by its own dealer. (Leaving gives the hand up first: it is then recorded as given up and
// saved as played.)
SessionRecord Game::Record() const {
    return SessionRecordOf(engine_->Saved(), state_.playerName);
}

// The session as saved, between hands.
void Game::Apply(const SessionRecord& record) {
    state_.playerName = record.playerName;
    engine_->SetPlayerName(record.playerName);
    engine_->Restore(SavedTableOf(record));
}

Task<> Game::LoadSession() {
    const std::optional<std::string> bytes = platform_.ReadSessionFile();
    if (!bytes) {
        Apply(FreshStartRecord());
        co_return;
    }
    if (std::optional<SessionRecord> record = DecodeSession(*bytes)) {
        Apply(*record);
        co_return;
    }
    Apply(FreshStartRecord());
    co_await ReportUnreadableFile("so the game starts afresh.");
}

// The session that Load Last Session would apply. With none (no file, or one that cannot be
// read) the player is told and nothing changes; an unreadable file is kept aside all the same.
Task<std::optional<SessionRecord>> Game::SavedSessionToLoad() {
    const std::optional<std::string> bytes = platform_.ReadSessionFile();
    if (!bytes) {
        co_await ShowMessage("There is no saved Session to load yet, so the game goes on as it is.",
                             "Understood", "", "", MessageIcon::Information, " Come Back");
        co_return std::nullopt;
    }
    if (std::optional<SessionRecord> record = DecodeSession(*bytes)) co_return record;
    co_await ReportUnreadableFile("so there is nothing to load and the game goes on as it is.");
    co_return std::nullopt;
}

Task<> Game::ReportUnreadableFile(const std::string& consequence) {
    const std::string keptAs = platform_.SetAsideSessionFile();
    std::string text = "The saved statistics and session could not be read, " + consequence;
    std::fprintf(stderr, "zandrel: %s The old file was kept as %s\n", text.c_str(),
                 keptAs.empty() ? "(it could not be renamed)" : keptAs.c_str());
    // The message names the file only: it lies beside the new one.
    if (!keptAs.empty())
        text += " The old file was kept as " + keptAs.substr(keptAs.rfind('/') + 1) + ".";
    co_await ShowMessage(text, "O.K", "", "", MessageIcon::Information, " Scores not read");
}

Task<bool> Game::SaveSession(IfSaveFails ifFails) {
    if (ifFails == IfSaveFails::AskOnceThenGoOn)
        ifFails = lastSaveFailed_ ? IfSaveFails::OnlyLog : IfSaveFails::AskThenGoOn;
    for (;;) {
        std::string bytes = EncodeSession(Record());
        const SaveResult result = platform_.WriteSessionFile(bytes);
        lastSaveFailed_ = !result.saved;
        if (result.saved) {
            lastSaved_ = std::move(bytes);
            co_return true;
        }
        const std::string text = result.where.empty()
                                     ? result.why
                                     : "The statistics and session could not be saved in " +
                                           result.where + " (" + result.why + ").";
        std::fprintf(stderr, "zandrel: %s\n", text.c_str());
        if (quitting_ || ifFails == IfSaveFails::OnlyLog) co_return false;
        // Leaving asks with the plain dialog: the hurry and the choice of the hand are over.
        int choice = 0;
        if (ifFails == IfSaveFails::AskThenLeave) {
            PlaySound(Sound::Ringout);
            const Message message{text,
                                  "Try Again",
                                  "Leave Unsaved",
                                  "",
                                  MessageIcon::Information,
                                  " Scores not saved"};
            choice = co_await flows_.Ask(message);
        } else {
            choice = co_await ShowMessage(text, "Try Again", "Go On", "", MessageIcon::Information,
                                          " Scores not saved");
        }
        if (choice != 0 || quitting_) co_return false;
    }
}

}  // namespace zandrel
