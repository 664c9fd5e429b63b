// What the table shows of the game beyond the rules' own state (TableState, in the engine): the
// player's name, the words for the hands, the exchange being marked and the pace.
#pragma once

#include <array>
#include <string>

#include "common/Types.h"
#include "evaluation/HandFacts.h"

namespace zandrel {

struct GameState {
    std::string playerName;  // (file), UTF-8

    // The player's exchange under way: the cards marked for it, by position.
    bool exchanging = false;
    std::array<bool, 5> replaceMark{};
    int markedCount = 0;
    // Hand evaluation for the words shown, per seat (flags, group ranks, high card and the rank
    // row).
    std::array<HandFacts, 4> hand{};

    // The pace: the speed chosen, and the pace in force (the speed chosen takes effect at fixed
    // points of the deal and the draw).
    Integer gameSpeed = 0;
    Integer pauseMs = 0;

    // A session was started since the program started.
    bool sessionStartedThisRun = false;
};

}  // namespace zandrel
