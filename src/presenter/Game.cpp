// The commands and the chains of moves: each command dispatched to the hand's play, the exchange
// scene or the session scene.
#include "presenter/Game.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/RulesEngine.h"

namespace zandrel {

Game::Game(Platform& platform, std::uint64_t seed)
    : platform_(platform),
      flows_(platform),
      runner_(platform, flows_, state_),
      play_(seed, platform, flows_, runner_, display_, state_, {keeper_, sessionScene_}),
      keeper_(platform, play_.Rules(), runner_),
      sessionScene_(play_.Context(), keeper_, play_) {
    flows_.WhenChainOver(&Game::ChainOver, this);
}

Game::~Game() = default;

void Game::ArrangeNextDeck(std::vector<int> ids) {
    play_.Rules().ArrangeNextPack(std::move(ids));
}

void Game::SetStartingOpponents(Opponents opponents) {
    play_.SetStartingOpponents(opponents, sessionScene_.StartedThisRun());
}

void Game::ChainOver(void* game) {
    Game& g = *static_cast<Game*>(game);
    g.sessionScene_.ForgetConfirmation();
    g.runner_.StopHurrying();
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

// Each command to what acts on it. The table's buttons act only as the engine offers: a command
// it does not offer does nothing.
Task<> Game::RunNow(Command command) {
    switch (command.kind) {
        case CommandKind::Deal:
            return play_.Deal();
        case CommandKind::Move:
            return play_.PlayerMove(command.move);
        case CommandKind::NewSession:
            return DealtIfStarted(sessionScene_.NewSession());
        case CommandKind::LoadSession:
            return DealtIfStarted(sessionScene_.LoadLastSession());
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
            return sessionScene_.ChooseOpponents(Opponents::AsWritten);
        case CommandKind::OpponentsSharp:
            return sessionScene_.ChooseOpponents(Opponents::Sharp);
    }
    return {};
}

Task<> Game::DealtIfStarted(Task<bool> started) {
    // Awaited into a local first: awaited inside the `if`'s condition, GCC 12 builds a frame that
    // traps (an illegal instruction) as the chain starts.
    const bool dealNow = co_await std::move(started);
    if (dealNow) co_await play_.ShowDeal();
}

void Game::MouseDown(int x, int y) {
    if (Quitting()) return;
    if (!ExchangeOffered()) {
        Hurry();
        return;
    }
    Run(play_.Exchange().MarkAt(x, y));
}

void Game::MarkCardAt(int position) {
    if (Quitting() || !ExchangeOffered() || position < 0 || position > 4) return;
    Run(play_.Exchange().Mark(position));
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
    co_await play_.TellHistoryNotice();
    state_.gameSpeed = static_cast<Integer>(startingSpeed_);
    state_.pauseMs = static_cast<Integer>(startingSpeed_);
    co_await sessionScene_.Welcome();
}

}  // namespace zandrel
