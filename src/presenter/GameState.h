// What the table shows of the game beyond the rules' own state (TableState, in the engine): the
// exchange being marked and the pace.
#pragma once

#include <array>

#include "common/Types.h"

namespace zandrel {

struct GameState {
    // The player's exchange under way: the cards marked for it, by position.
    std::array<bool, 5> replaceMark{};
    int markedCount = 0;

    // The pace: the speed chosen, and the pace in force (the speed chosen takes effect at fixed
    // points of the deal and the draw).
    Integer gameSpeed = 0;
    Integer pauseMs = 0;
};

}  // namespace zandrel
