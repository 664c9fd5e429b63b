/*
 * Turns a simulator tally into the figures a caller reads. FiguresOf scales each tally into a mean
 * with its standard error, fills the category shares of seats still in, and picks the best
 * exchange or offered action by estimated money. ComputeOdds is the single-thread path: it runs
 * batches on one simulator, gives up once the batches have found no agreeing draw, and adds the
 * exact draw odds at the exchange.
 */
#include "odds/OddsFigures.h"

#include <algorithm>
#include <cmath>

namespace zandrel {

namespace {

// Mean and error are both divided by `scale`, so the win tally, kept in kShareUnits per pot, comes
// out as a share of the pot.
Estimate EstimateOf(const Tally& tally, double scale = 1.0) {
    return {tally.Mean() / scale, tally.Error() / scale, false};
}

}  // namespace

OddsFigures FiguresOf(const PlayerView& view, const OddsTally& tally,
                      const std::array<CategoryOdds, kExchangeChoices>* exact) {
    OddsFigures figures;
    figures.decision = view.AtDecision();
    figures.worlds = tally.worlds;
    figures.attempts = tally.attempts;
    // Only a tally that tried draws and kept none is impossible; an empty tally is not.
    figures.impossible = tally.attempts > 0 && tally.worlds == 0;
    if (!view.StillIn()) return figures;
    figures.win = EstimateOf(tally.win, kShareUnits);
    for (int seat = 1; seat < kSeats; ++seat) {
        ImpliedHand& implied = figures.implied[seat];
        implied.inPlay = !view.seats[seat].folded;
        // Folded seats, and any tally without worlds, keep all-zero shares, which also avoids
        // dividing by zero.
        if (!implied.inPlay || tally.worlds == 0) continue;
        for (int c = 0; c < kCategories; ++c)
            implied.category[c] = static_cast<double>(tally.implied[seat][c]) / tally.worlds;
    }
    if (!figures.decision) return figures;
    if (view.awaiting == Awaiting::Exchange) {
        const auto& choices = ExchangeChoices();
        double best = 0;
        for (int i = 0; i < kExchangeChoices; ++i) {
            ExchangeFigures choice;
            choice.replace = choices[i];
            if (exact != nullptr) choice.categories = (*exact)[i];
            choice.expected = EstimateOf(tally.exchanges[i]);
            // Only a sampled choice can be best, and the first one is taken whatever its sign:
            // with values -3 then -1, best becomes -3, then -1.
            if (tally.exchanges[i].n > 0 &&
                (figures.bestExchange < 0 || choice.expected.value > best)) {
                figures.bestExchange = i;
                best = choice.expected.value;
            }
            figures.exchanges.push_back(choice);
        }
        return figures;
    }
    figures.offered = ActionsOffered(view);
    double best = 0;
    for (int i = 0; i < figures.offered.count; ++i) {
        const Move action = figures.offered.actions[i];
        const auto index = static_cast<std::size_t>(action);
        Estimate& money = figures.actionMoney[index];
        // Folding is worth nothing from here, so it is exact, with no error.
        if (action == Move::Fold) {
            money = {0.0, 0.0, true};
        } else {
            money = EstimateOf(tally.actions[index]);
        }
        if (tally.actions[index].n > 0 && (figures.bestAction < 0 || money.value > best)) {
            figures.bestAction = static_cast<int>(action);
            best = money.value;
        }
    }
    return figures;
}

OddsFigures ComputeOdds(const PlayerView& view, std::uint64_t seed, long batches,
                        long worldsPerBatch) {
    OddsSimulator simulator(view);
    OddsTally tally;
    for (long batch = 0; batch < batches; ++batch) {
        simulator.RunBatch(seed, static_cast<std::uint64_t>(batch), worldsPerBatch,
                           kMaxAttemptsPerBatch, tally);
        // The tally only grows, so no worlds after a batch means none has agreed yet.
        if (tally.worlds == 0) break;  // nothing agrees with the moves seen
    }
    if (view.awaiting != Awaiting::Exchange) return FiguresOf(view, tally, nullptr);
    const auto exact = ExactExchangeOdds(view.hand, view.SeenCards());
    return FiguresOf(view, tally, &exact);
}

}  // namespace zandrel
