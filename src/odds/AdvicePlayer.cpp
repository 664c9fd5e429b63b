/*
 * Plays the player's seat by the odds. Each bet or exchange runs ComputeOdds on the player's view
 * with the next seed in sequence and takes the choice marked best. Fallbacks apply when none is
 * marked.
 */
#include "odds/AdvicePlayer.h"

#include <algorithm>

#include "odds/OddsCalculator.h"

namespace zandrel {

AdvicePlayer::AdvicePlayer(std::uint64_t seed, long worldsPerDecision)
    : seed_(seed),
      batches_(std::max(1L, (worldsPerDecision + kWorldsPerBatch - 1) / kWorldsPerBatch)) {}

Move AdvicePlayer::Bet(const PlayerView& view) {
    const OddsFigures figures = ComputeOdds(view, NextSeed(), batches_);
    // A non-negative bestAction is the Move's own integer value.
    if (figures.bestAction >= 0) return static_cast<Move>(figures.bestAction);
    // No deal agrees with the moves seen: stay in for nothing, or call.
    const OfferedActions offered = ActionsOffered(view);
    for (int i = 0; i < offered.count; ++i) {
        const Move action = offered.actions[static_cast<std::size_t>(i)];
        if (action == Move::Check || action == Move::Call) return action;
    }
    return Move::Fold;
}

std::array<bool, 5> AdvicePlayer::Exchange(const PlayerView& view) {
    const OddsFigures figures = ComputeOdds(view, NextSeed(), batches_);
    // No best exchange: an all-false mask replaces nothing, so the seat stands pat.
    if (figures.bestExchange < 0) return {};
    return figures.exchanges[static_cast<std::size_t>(figures.bestExchange)].replace;
}

}  // namespace zandrel
