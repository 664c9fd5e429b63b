// The Table menu's choice of computer seats, and the seats taking their places as a session
// starts.
#include "engine/RulesEngine.h"
#include "presenter/Game.h"

namespace zandrel {

void Game::SetStartingOpponents(Opponents opponents) {
    chosenOpponents_ = opponents;
    // In mid-hand, or once a session has started in this run, the choice waits for SeatOpponents;
    // before that the engine takes it at once, so the caption shows it.
    if (!table().handInProgress && !sessionScene_.StartedThisRun()) {
        // Only sharp seats get the shared decider; seats playing by the written rules get null.
        engine_->SetOpponents(opponents,
                              opponents == Opponents::Sharp ? &sharpMoves_.Decider() : nullptr);
        ShowOpponents();
    }
}

Task<> Game::ChooseOpponents(Opponents opponents) {
    // Choosing what is already chosen does nothing and shows no message.
    if (opponents == chosenOpponents_) co_return;
    chosenOpponents_ = opponents;
    // The session under way keeps the seats it started with.
    const std::string text =
        opponents == Opponents::Sharp
            ? "Hector, Nils and Kurt will play sharp from the next session on: they think about "
              "every move, and they bluff. Play New Session or Load Last Session to start it."
            : "Hector, Nils and Kurt will play by the table's written rules again from the next "
              "session on. Play New Session or Load Last Session to start it.";
    co_await runner_.ShowMessage(text, "O.K", "", "", MessageIcon::Information, " Opponents");
}

void Game::SeatOpponents() {
    const Opponents opponents = chosenOpponents_;
    engine_->SetOpponents(opponents,
                          opponents == Opponents::Sharp ? &sharpMoves_.Decider() : nullptr);
    // Each seating also tells sharpMoves_ to forget, along with recording the seats in the history
    // when there is one.
    sharpMoves_.Forget();
    if (history_ != nullptr) history_->OpponentsSeated(opponents);
    ShowOpponents();
}

void Game::ShowOpponents() {
    // Reads the engine's table, not chosenOpponents_, so the caption and title show the seats
    // actually playing.
    const Opponents opponents = table().opponents;
    display_.opponents.caption = "Opponents: " + std::string(OpponentsCaption(opponents));
    display_.title = opponents == Opponents::Sharp ? "Zandrel - Opponents: Sharp" : "Zandrel";
}

}  // namespace zandrel
