// The simulation played through the whole table (the game with its display and waits, on a
// silent platform, the player's moves made by clicks): the presenter driving the rules engine
// must play the very hands the engine plays alone.
#pragma once

#include "history/HandRecord.h"
#include "odds/Simulation.h"

namespace zandrel::test {

SimulationReport SimulateOnTable(const SimulationOptions& options, HistorySink* history = nullptr);

}  // namespace zandrel::test
