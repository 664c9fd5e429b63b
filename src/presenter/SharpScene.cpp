// The Table menu's choice of computer seats, and the sharp seats' moves: each worked out beside
// the game, from the seat's own view, as soon as the move is due, so that the pause in which the
// move before it is shown covers the work and the pace stays the table's own.
#include "engine/RulesEngine.h"
#include "presenter/Game.h"

namespace zandrel {

void Game::SetStartingOpponents(Opponents opponents) {
    chosenOpponents_ = opponents;
    if (!table().handInProgress && !state_.sessionStartedThisRun) {
        engine_->SetOpponents(opponents, opponents == Opponents::Sharp ? &preparedSeats_ : nullptr);
        ShowOpponents();
    }
}

Task<> Game::ChooseOpponents(Opponents opponents) {
    if (opponents == chosenOpponents_) co_return;
    chosenOpponents_ = opponents;
    // The session under way keeps the seats it started with.
    const std::string text =
        opponents == Opponents::Sharp
            ? "Hector, Nils and Kurt will play sharp from the next session on: they think about "
              "every move, and they bluff. Play New Session or Load Last Session to start it."
            : "Hector, Nils and Kurt will play by the table's written rules again from the next "
              "session on. Play New Session or Load Last Session to start it.";
    co_await ShowMessage(text, "O.K", "", "", MessageIcon::Information, " Opponents");
}

void Game::SeatOpponents() {
    const Opponents opponents = chosenOpponents_;
    engine_->SetOpponents(opponents, opponents == Opponents::Sharp ? &preparedSeats_ : nullptr);
    sharpMove_.reset();
    if (history_ != nullptr) history_->OpponentsSeated(opponents);
    ShowOpponents();
}

void Game::ShowOpponents() {
    const Opponents opponents = table().opponents;
    display_.opponents.caption = "Opponents: " + std::string(OpponentsCaption(opponents));
    display_.title = opponents == Opponents::Sharp ? "Zandrel - Opponents: Sharp" : "Zandrel";
}

void Game::PrepareSharpMove() {
    const TableState& t = table();
    if (t.opponents != Opponents::Sharp || t.awaiting != Awaiting::Table) return;
    if (t.due != TableMove::Bet && t.due != TableMove::Exchange) return;
    PlayerView view = ViewOf(t, t.dueSeat);
    if (sharpMove_ && sharpMove_->view == view) return;  // under way already
    auto move = std::make_shared<SharpMove>();
    move->serial = ++sharpSerial_;
    move->view = std::move(view);
    move->seed = sharp_.NextDecisionSeed();
    sharpMove_ = move;
    const bool later =
        platform_.RunBeside([move] { move->decision = SharpSeats::Decide(move->view, move->seed); },
                            Resumption(&Game::SharpMoveDecided, this, move->serial));
    if (!later) move->ready = true;
}

void Game::SharpMoveDecided(void* game, std::uint64_t serial) {
    Game& g = *static_cast<Game*>(game);
    SharpMove* move = g.sharpMove_.get();
    if (move == nullptr || move->serial != serial) return;  // a move given up since
    move->ready = true;
    if (move->waitId != 0) g.flows_.Release(std::exchange(move->waitId, 0));
}

// The decision of the sharp seat's move due, started now if it was not yet, and awaited when it
// is not yet there (it usually is).
Task<> Game::SharpMoveReady() {
    PrepareSharpMove();
    if (!sharpMove_ || sharpMove_->ready) co_return;
    sharpMove_->waitId = flows_.NewWait();
    co_await flows_.Hold(sharpMove_->waitId);
}

SharpSeats::Decision Game::PreparedSeats::For(const PlayerView& view) {
    const std::shared_ptr<SharpMove>& move = game.sharpMove_;
    if (move && move->ready && move->view == view) return move->decision;
    // Not prepared (a test that makes the move directly): made here, by the same rule.
    return SharpSeats::Decide(view, game.sharp_.NextDecisionSeed());
}

Move Game::PreparedSeats::Bet(const PlayerView& view) {
    return For(view).action;
}

std::array<bool, 5> Game::PreparedSeats::Exchange(const PlayerView& view) {
    return For(view).replace;
}

}  // namespace zandrel
