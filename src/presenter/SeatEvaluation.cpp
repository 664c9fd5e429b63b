// The evaluation applied to a seat's cards in the game state.
#include "engine/RulesEngine.h"
#include "evaluation/Evaluation.h"
#include "presenter/Game.h"

namespace zandrel {

void Game::ReadRanks(int seat) {
    state_.hand[seat].rank = zandrel::ReadRanks(CardsOf(seat));
}

void Game::SortRanks(int seat) {
    ReadRanks(seat);
    zandrel::SortRanks(state_.hand[seat].rank);
}

void Game::ClearEvaluation(int seat) {
    state_.hand[seat] = HandFacts{};
}

void Game::EvaluateHand(int seat) {
    state_.hand[seat] = EvaluateCards(CardsOf(seat));
}

// The facts of the seat's final five cards evaluated afresh for the words (so they never rest on
// facts from before an exchange), with the Aces of the deciding group counted high.
void Game::ScoreHand(int seat) {
    state_.hand[seat] = EvaluateCards(CardsOf(seat));
    TurnScoredAcesHigh(state_.hand[seat]);
}

void Game::DescribePlayerHand() {
    display_.playerHandWords.caption =
        DescribePlayerHandText(state_.hand[kPlayer], StandardRankNames());
}

void Game::DescribeHand(int seat) {
    for (Control& label : display_.move) label.foreColor = kBrightGreen;
    display_.move[seat].caption = DescribeHandText(state_.hand[seat], StandardRankNames());
}

}  // namespace zandrel
