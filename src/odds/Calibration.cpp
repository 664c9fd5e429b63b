/*
 * Measures how well predicted win chances match what happens. The rules engine is played with the
 * player on the house rules. At each sampled player decision, the odds simulator's predicted
 * chance is set beside the pot share the player takes on a copy of the table played to the end
 * with PlayOnWell. Results are grouped into tenths by predicted chance. Each tenth keeps sums from
 * which its means and error come.
 */
#include "odds/Calibration.h"

#include <algorithm>
#include <cmath>

#include "engine/HouseRules.h"
#include "engine/RulesEngine.h"
#include "odds/OddsCalculator.h"
#include "odds/PlayOnWell.h"

namespace zandrel {

double CalibrationTenth::ObservedError() const {
    // With fewer than two samples no spread can be measured, so a full 1.0 is returned.
    if (decisions < 2) return 1.0;
    const double mean = MeanObserved();
    // Mean of squares minus squared mean, clamped at zero against rounding below it.
    const double variance = std::max(0.0, observedSquares / decisions - mean * mean);
    return std::sqrt(variance / (decisions - 1));
}

CalibrationReport Calibrate(const CalibrationOptions& options) {
    CalibrationReport report;
    RulesEngine engine(options.seed);
    engine.NewSession();
    long seen = 0;
    PlayOnWell policy;  // the player's play on the real cards, from each decision
    while (report.decisions < options.decisions) {
        const TableState& s = engine.state();
        switch (s.awaiting) {
            case Awaiting::Table:
                engine.Advance();
                continue;
            case Awaiting::NextDeal:
            case Awaiting::NewSession:
                ++report.hands;
                if (s.awaiting == Awaiting::NewSession) {
                    engine.NewSession();
                } else {
                    engine.Deal();
                }
                continue;
            case Awaiting::Bet:
            case Awaiting::Exchange:
                break;
        }
        // seen counts every player decision, so with every = 3 the 1st, 4th, 7th… are predicted;
        // max(1, …) keeps a zero or negative every from dividing by zero.
        if (seen++ % std::max(1, options.every) == 0) {
            const PlayerView view = ViewOf(s);
            OddsSimulator simulator(view, true);
            OddsTally tally;
            // The batch index follows the count of predictions made, so each prediction draws its
            // own deals from oddsSeed.
            const std::uint64_t batch = static_cast<std::uint64_t>(report.decisions);
            simulator.RunBatch(options.oddsSeed, batch, options.worldsPerDecision,
                               kMaxAttemptsPerBatch, tally);
            report.simulatedHands += tally.worlds;
            // A prediction with no simulated deals is dropped and does not count towards
            // options.decisions.
            if (tally.worlds > 0) {
                const double predicted = tally.win.Mean() / kShareUnits;
                // The copy is played out so the main game is left where it was.
                RulesEngine copy(engine);
                const double observed =
                    static_cast<double>(PlayOnToEnd(copy, policy, s.cash[kPlayer], true).share) /
                    kShareUnits;
                CalibrationTenth& tenth =
                    report.tenths[static_cast<std::size_t>(std::clamp(predicted * 10, 0.0, 9.0))];
                ++tenth.decisions;
                tenth.predicted += predicted;
                tenth.observed += observed;
                tenth.observedSquares += observed * observed;
                ++report.decisions;
            }
        }
        // The player goes on by the house rules.
        if (s.awaiting == Awaiting::Bet) {
            // Whether or not this decision was sampled, the main game goes on by the house rules.
            engine.Act(HouseBet(engine, kPlayer));
        } else {
            engine.Exchange(HouseExchange(engine, kPlayer));
        }
    }
    return report;
}

}  // namespace zandrel
