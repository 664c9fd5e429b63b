// The signals the program answers: a write past the file-size limit fails instead of killing,
// and the termination signals end the program the orderly way.
#pragma once

#include <functional>

class QObject;

namespace zandrel {

// A write past the file-size limit fails with EFBIG and is reported where it happens (the
// session file, the history), instead of ending the program.
void IgnoreFileSizeLimitSignal();

// SIGTERM, SIGINT and SIGHUP (a closed terminal or session) call `onSignal` from the event loop,
// for as long as `context` lives: the handler only writes a byte into a pipe that the loop
// watches. When they cannot be watched, says so on the standard error and gives false.
bool WatchTerminationSignals(QObject* context, std::function<void()> onSignal);

}  // namespace zandrel
