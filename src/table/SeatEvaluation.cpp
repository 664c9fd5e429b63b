// The evaluation applied to a seat's cards in the game state.
#include "evaluation/Evaluation.h"
#include "table/Game.h"

namespace zandrel {

namespace {
CardIds SeatCards(const Deck& deck, int seat) {
    CardIds ids{};
    for (int c = 0; c < 5; ++c)
        ids[c] = deck.GetCardValue(static_cast<Integer>(seat), static_cast<Integer>(c));
    return ids;
}
}  // namespace

void Game::ReadRanks(int seat) {
    state_.hand[seat].rank = zandrel::ReadRanks(SeatCards(*deck_, seat));
}

void Game::SortRanks(int seat) {
    ReadRanks(seat);
    zandrel::SortRanks(state_.hand[seat].rank);
}

void Game::ClearEvaluation(int seat) {
    state_.hand[seat] = HandFacts{};
}

void Game::EvaluateHand(int seat) {
    state_.hand[seat] = EvaluateCards(SeatCards(*deck_, seat));
}

// The showdown rank of the seat's final five cards, ranked from the cards themselves, and their
// facts evaluated afresh for the words (so neither rests on facts from before an exchange), with
// the Aces of the deciding group counted high.
void Game::ScoreHand(int seat) {
    const CardIds ids = SeatCards(*deck_, seat);
    state_.hand[seat] = EvaluateCards(ids);
    state_.handScore[seat] = RankCards(ids);
    TurnScoredAcesHigh(state_.hand[seat]);
}

void Game::DescribePlayerHand() {
    display_.LblPHasWhat.caption = DescribePlayerHandText(state_.hand[kPlayer], state_.rankName);
}

void Game::DescribeHand(int seat) {
    for (Control& label : display_.LblAction) label.foreColor = kBrightGreen;
    display_.LblAction[seat].caption = DescribeHandText(state_.hand[seat], state_.rankName);
}

}  // namespace zandrel
