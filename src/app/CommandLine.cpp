/*
 * Reads argv in one pass. The program's own options (--help or -h, --version, --seed N or
 * --seed=N) set fields. Window-system options from the fixed table are checked and handed on in
 * windowSystemArgs, except the two geometry options, which are parsed into a place and kept back.
 * Any other argument, a missing value or a bad seed ends the program with status 2 before any
 * window exists. AnswerHelpOrVersion and SessionSeed then work from the CommandLine this gives.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include <QString>

#include "dialogs/AboutBox.h"
#include "evaluation/CardText.h"

namespace zandrel {
namespace {

constexpr const char* kUsage =
    "Usage: zandrel [--seed N]\n"
    "Five-card draw poker against Hector, Nils and Kurt.\n"
    "\n"
    "  --seed N   shuffle from seed N, a whole number from 0 to 18446744073709551615,\n"
    "             so that a session can be played again card for card\n"
    "  --version  show the version and leave\n"
    "  --help     show this help and leave\n"
    "\n"
    "  -geometry WIDTHxHEIGHT+X+Y   the window's size and place (kept on the screen)\n";

// Options of the window system that are handed on to it, with whether each takes a value.
struct WindowSystemOption {
    std::string_view name;
    bool takesValue;
};
// -geometry and -qwindowgeometry are listed so that they are known and their value is taken, but
// the loop keeps them from the window system's argv.
constexpr WindowSystemOption kWindowSystemOptions[] = {
    {"-platform", true}, {"-display", true},         {"-style", true},
    {"-geometry", true}, {"-qwindowgeometry", true}, {"-reverse", false},
};

// from_chars takes decimal digits only, so a sign or space fails. The stop check refuses trailing
// text ("12a"), and a value past the 64-bit range ("18446744073709551616") gives an error, so both
// come back empty.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Exits with status 2 at once, so a caller never gets a half-read CommandLine.
[[noreturn]] void Refuse(const std::string& why) {
    std::fprintf(stderr, "zandrel: %s\nTry 'zandrel --help' for the options.\n", why.c_str());
    std::exit(2);
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv) {
    CommandLine options;
    // The window system's argv begins with the program's name, as argv does.
    options.windowSystemArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        std::optional<std::string_view> seedText;
        if (arg == "--seed") {
            // "--seed" as the last argument has no number after it, so it is refused.
            if (i + 1 >= argc) Refuse("--seed needs a number");
            seedText = argv[++i];
        } else if (arg.starts_with("--seed=")) {
            // Seven is the length of "--seed=", so "--seed=42" leaves "42"; "--seed=" leaves an
            // empty text, which ParseSeed refuses.
            seedText = arg.substr(7);
        }
        // A later seed replaces an earlier one; only the last is kept.
        if (seedText) {
            options.seed = ParseSeed(*seedText);
            if (!options.seed)
                Refuse("the seed must be a whole number from 0 to 18446744073709551615, not " +
                       QuoteText(*seedText));
            continue;
        }
        const auto known =
            std::find_if(std::begin(kWindowSystemOptions), std::end(kWindowSystemOptions),
                         [&](const auto& option) { return option.name == arg; });
        // Matching is exact: a form such as "-geometry=..." counts as unknown.
        if (known == std::end(kWindowSystemOptions)) Refuse("unknown option " + QuoteText(arg));
        if (known->takesValue && i + 1 >= argc) Refuse(std::string(arg) + " needs a value");
        // The value is read here so that it can be stored, but i moves past it only further down.
        const std::string_view value = known->takesValue ? argv[i + 1] : std::string_view();
        if (arg == "-geometry" || arg == "-qwindowgeometry") {
            options.place = ParseWindowPlace(value);
            if (!options.place)
                Refuse(std::string(arg) + " needs WIDTHxHEIGHT+X+Y (or a part of it), not " +
                       QuoteText(value));
            // Skips the geometry value; neither the option nor its value goes into
            // windowSystemArgs.
            ++i;
            continue;
        }
        // -display and -platform are kept for the program and also handed on below.
        if (arg == "-display") options.display = value;
        if (arg == "-platform") options.platform = value;
        options.windowSystemArgs.push_back(argv[i]);
        if (known->takesValue) options.windowSystemArgs.push_back(argv[++i]);
    }
    // Ends the array with a null, as argv is ended.
    options.windowSystemArgs.push_back(nullptr);
    return options;
}

int AnswerHelpOrVersion(const CommandLine& commandLine) {
    if (commandLine.help) {
        std::fputs(kUsage, stdout);
    } else {
        // The About box shows the same version in its own form.
        std::printf("zandrel %s (shown in the About box as \"%s\")\n",
                    qUtf8Printable(AboutBox::ReleaseText()),
                    qUtf8Printable(AboutBox::VersionText()));
    }
    // Flushing makes a failed write, such as a closed or full output, show as status 1 rather than
    // being lost.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

std::uint64_t SessionSeed(const CommandLine& commandLine) {
    if (commandLine.seed) return *commandLine.seed;
    // Without --seed, the clock's count since its epoch is the seed, so runs started at different
    // times shuffle differently.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace zandrel
