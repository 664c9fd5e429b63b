// The command line: read before anything else starts, so that a wrong option gets a clear line
// and exit status 2 whether or not there is a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/Preferences.h"

namespace zandrel {

struct CommandLine {
    std::optional<std::uint64_t> seed;
    bool help = false;
    bool version = false;
    // The window's place from -geometry (or -qwindowgeometry): the program places the window
    // itself, within the screen, so these options are not handed on.
    std::optional<WindowPlaceRequest> place;
    std::vector<char*> windowSystemArgs;  // argv for the window system, ending in a null
    std::string display;                  // from -display, when given
    std::string platform;                 // from -platform, when given
};

// Reads the options. A wrong one is refused on the standard error, and the program ends with
// status 2.
CommandLine ReadCommandLine(int argc, char** argv);

// Answers --help or --version on the standard output. Gives the exit status: 0, or 1 when the
// answer could not be written.
int AnswerHelpOrVersion(const CommandLine& commandLine);

// The seed of the session: the one given with --seed, else one from the clock.
std::uint64_t SessionSeed(const CommandLine& commandLine);

}  // namespace zandrel
