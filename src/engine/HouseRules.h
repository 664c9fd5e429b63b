// What the house rules, by which the computer seats play, would have a seat do now: the player
// goes by them in the simulator, the odds and their review.
#pragma once

#include <array>

#include "engine/RulesEngine.h"
#include "engine/SeatRules.h"
#include "evaluation/Evaluation.h"

namespace zandrel {

inline Move HouseBet(RulesEngine& engine, int seat) {
    return BettingMove(engine.Facts(seat), engine.state().SituationOf(seat));
}

inline std::array<bool, 5> HouseExchange(RulesEngine& engine, int seat) {
    return ChooseExchange(engine.Facts(seat), ReadRanks(engine.state().cards[seat])).replace;
}

}  // namespace zandrel
