// The simulation played through the whole table (the game with its display and waits, on a
// silent platform): what the simulator on the rules alone is checked against.
#pragma once

#include "engine/Simulation.h"
#include "history/HandRecord.h"

namespace zandrel::test {

SimulationReport SimulateOnTable(const SimulationOptions& options, HistorySink* history = nullptr);

}  // namespace zandrel::test
