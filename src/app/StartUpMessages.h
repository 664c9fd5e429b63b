// While the application starts, the window system's messages are held back: when it cannot
// reach a display, one clear line is printed instead of its advice, and the program ends with
// status 1 instead of aborting.
#pragma once

#include <string>

namespace zandrel {

// Holds the messages back from now on. `display` and `platform` are the values of -display and
// -platform, empty when not given; the line printed names them.
void HoldStartUpMessages(std::string display, std::string platform);

// The application has started: the warnings held back are given out, and messages go their
// usual way again.
void ReleaseStartUpMessages();

}  // namespace zandrel
