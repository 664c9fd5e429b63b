// zandrel-sim: plays complete hands headless and checks the table's bookkeeping on every hand.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "table/Simulation.h"

namespace {
void Usage() {
    std::fprintf(
        stderr,
        "usage: zandrel-sim [--hands N] [--seed S] [--player call|fold|house]\n"
        "Plays N complete hands (default 1000) from seed S (default 1), the player's seat\n"
        "driven by the policy, and checks every hand. Exit status 1 on a violation.\n");
}

bool ParseNumber(const char* text, unsigned long long& out) {
    if (text == nullptr || *text == '\0' || *text == '-') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return errno == 0 && end != nullptr && *end == '\0';
}
}  // namespace

int main(int argc, char** argv) {
    zandrel::SimulationOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long long number = 0;
        if (arg == "--hands" && ParseNumber(value, number) && number > 0) {
            options.hands = static_cast<long>(number);
            ++i;
        } else if (arg == "--seed" && ParseNumber(value, number)) {
            options.seed = number;
            ++i;
        } else if (arg == "--player" && value != nullptr && zandrel::ParsePolicy(value)) {
            options.policy = *zandrel::ParsePolicy(value);
            ++i;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "zandrel-sim: bad argument '%s'\n", arg.c_str());
            Usage();
            return 2;
        }
    }
    const zandrel::SimulationReport report = zandrel::Simulate(options);
    static const char* const kNames[4] = {"Player", "Hector", "Nils", "Kurt"};
    std::printf("hands %ld, sessions %ld, seed %llu, player policy %s\n", report.handsPlayed,
                report.sessions, static_cast<unsigned long long>(options.seed),
                zandrel::PolicyName(options.policy));
    std::printf("%-8s %12s %12s\n", "seat", "hands won", "net money");
    for (int seat = 0; seat < 4; ++seat)
        std::printf("%-8s %12ld %12ld\n", kNames[seat], report.handsWon[seat],
                    report.netMoney[seat]);
    if (report.violation) {
        std::printf("VIOLATION: %s\n", report.violation->c_str());
        return 1;
    }
    return 0;
}
