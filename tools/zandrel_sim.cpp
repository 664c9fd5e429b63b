// zandrel-sim: plays complete hands headless and checks the table's bookkeeping on every hand.
// While standard error is a terminal it shows there, about once a second, how far the run has
// got; the results on standard output are the same either way. With --history FILE it also
// writes every hand into a hand history file, as the game does (for large test files).
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/Seats.h"
#include "evaluation/CardText.h"
#include "odds/AdvicePlayer.h"
#include "odds/Simulation.h"

#include "WholeNumber.h"

#ifdef ZANDREL_WITH_HISTORY
#include <QCoreApplication>
#include <memory>

#include "ui/history/HistoryStore.h"
#endif

using zandrel::ParseWhole;

namespace {

constexpr unsigned long long kMaxHands = 1'000'000'000;  // some two hours of play
constexpr unsigned long long kMaxSeed = std::numeric_limits<std::uint64_t>::max();

// On standard output when asked for, beside the error message on standard error.
void Usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: zandrel-sim [--hands N] [--seed S] [--player call|fold|house|sharp|odds]\n"
        "                   [--opponents as-written|sharp] [--deals D] [--history FILE]\n"
        "Plays N complete hands (default 1000, at most 1000000000) from seed S (default 1),\n"
        "the player's seat driven by the policy, and checks every hand; with --history it\n"
        "also records them in the hand history FILE (made when missing, added to when not).\n"
        "The policy odds follows the odds' advice at every decision, worked out on D\n"
        "simulated deals (default 256; some thousands of hands a minute against the house\n"
        "rules, a dozen or so against sharp seats); the policy sharp plays as the sharp\n"
        "computer seats do. --opponents sharp seats the sharp computer players (default\n"
        "as-written: the house rules). Each seat's money is also given per hand, with one\n"
        "standard error.\n"
        "Exit status 1 on a violation, when the history cannot be written, or when it was\n"
        "found damaged (it is then kept aside and the hands go into a new file), 2 for a bad\n"
        "argument.\n");
}

int BadArgument(const std::string& why) {
    std::fprintf(stderr, "zandrel-sim: %s\n", why.c_str());
    Usage(stderr);
    return 2;
}

// What an option needs, as its error message says it.
std::string Needs(std::string_view option) {
    if (option == "--hands") {
        return "--hands needs a whole number from 1 to " + std::to_string(kMaxHands);
    }
    if (option == "--seed")
        return "--seed needs a whole number from 0 to " + std::to_string(kMaxSeed);
    if (option == "--history") return "--history needs a file name";
    if (option == "--opponents") return "--opponents needs as-written or sharp";
    if (option == "--deals") return "--deals needs a whole number from 1 to 100000";
    return "--player needs call, fold, house, sharp or odds";
}

// "zandrel-sim: 1234567 of 5000000 hands (24.7%)" on one line that each report overwrites,
// first after a second and then about once a second; wiped when the run is over.
class Progress {
  public:
    explicit Progress(long total) : total_(total) {}

    void After(long played) {
        if (played % 256 != 0) return;  // the clock costs more than a hand's bookkeeping
        const auto now = std::chrono::steady_clock::now();
        if (now < next_) return;
        next_ = now + std::chrono::seconds(1);
        const int width =
            std::fprintf(stderr, "\rzandrel-sim: %ld of %ld hands (%.1f%%)", played, total_,
                         100.0 * static_cast<double>(played) / static_cast<double>(total_));
        if (width > width_) width_ = width;
    }

    void Wipe() {
        if (width_ > 0) std::fprintf(stderr, "\r%*s\r", width_, "");
        width_ = 0;
    }

  private:
    long total_;
    int width_ = 0;
    std::chrono::steady_clock::time_point next_ =
        std::chrono::steady_clock::now() + std::chrono::seconds(1);
};

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit fails with EFBIG, which the history and the results
    // report, instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    zandrel::SimulationOptions options;
    std::string historyFile;
    bool followAdvice = false;
    long dealsPerDecision = 256;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (arg != "--hands" && arg != "--seed" && arg != "--player" && arg != "--history" &&
            arg != "--opponents" && arg != "--deals") {
            return BadArgument((arg.starts_with('-') ? "unknown option " : "unexpected argument ") +
                               zandrel::QuoteText(arg));
        }
        if (i + 1 == argc) return BadArgument(Needs(arg) + ", but none was given");
        const std::string value = argv[++i];
        const std::string notThat = Needs(arg) + ", not " + zandrel::QuoteText(value);
        if (arg == "--hands") {
            const auto hands = ParseWhole(value, kMaxHands);
            if (!hands || *hands == 0) return BadArgument(notThat);
            options.hands = static_cast<long>(*hands);
        } else if (arg == "--history") {
            if (value.empty()) return BadArgument(notThat);
            historyFile = value;
        } else if (arg == "--seed") {
            const auto seed = ParseWhole(value, kMaxSeed);
            if (!seed) return BadArgument(notThat);
            options.seed = *seed;
        } else if (arg == "--deals") {
            const auto deals = ParseWhole(value, 100000);
            if (!deals || *deals == 0) return BadArgument(notThat);
            dealsPerDecision = static_cast<long>(*deals);
        } else if (arg == "--opponents") {
            const auto opponents = zandrel::OpponentsFromWord(value);
            if (!opponents) return BadArgument(notThat);
            options.opponents = *opponents;
        } else if (value == "odds") {
            followAdvice = true;
        } else {
            const auto policy = zandrel::ParsePolicy(value);
            if (!policy) return BadArgument(notThat);
            options.policy = *policy;
            followAdvice = false;
        }
    }
    // The advice's own deals come from a generator of their own, so the table's cards are
    // those of the same seed under any policy.
    zandrel::AdvicePlayer advice(options.seed ^ 0xAD71CEull, dealsPerDecision);
    if (followAdvice) options.decider = &advice;

#ifdef ZANDREL_WITH_HISTORY
    // Qt finds its SQLite driver through the application object.
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<zandrel::HistoryStore> history;
    if (!historyFile.empty()) {
        static int qtArgc = 1;
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
        history = std::make_unique<zandrel::HistoryStore>(QString::fromLocal8Bit(historyFile));
        if (!history->recording()) {
            std::fprintf(stderr, "zandrel-sim: %s\n", qUtf8Printable(history->notice()));
            return 1;
        }
        // A large file is checked whole before the hands go in (the game does it meanwhile).
        history->WaitForCheck();
        if (!history->recording()) {
            std::fprintf(stderr, "zandrel-sim: %s\n", qUtf8Printable(history->notice()));
            return 1;
        }
        if (!history->notice().isEmpty())
            std::fprintf(stderr, "zandrel-sim: %s\n", qUtf8Printable(history->TakeNotice()));
        // Simulated hands come by the thousand a second: a transaction per thousand hands.
        history->SetHandsPerTransaction(1000);
        options.history = history.get();
    }
#else
    if (!historyFile.empty()) {
        std::fprintf(stderr,
                     "zandrel-sim: this build has no hand history (it was made without Qt)\n");
        return 1;
    }
#endif

    Progress progress(options.hands);
    std::function<void(long)> afterHand;
    if (isatty(STDERR_FILENO)) afterHand = [&](long played) { progress.After(played); };
    const zandrel::SimulationReport report = zandrel::Simulate(options, afterHand);
    progress.Wipe();

    // The sharp table says so; the house table's report stays as it always was.
    std::printf("hands %ld, sessions %ld, seed %llu, player policy %s%s\n", report.handsPlayed,
                report.sessions, static_cast<unsigned long long>(options.seed),
                followAdvice ? "odds" : zandrel::PolicyName(options.policy),
                options.opponents == zandrel::Opponents::Sharp ? ", opponents sharp" : "");
    std::printf("%-8s %12s %12s %20s\n", "seat", "hands won", "net money", "per hand");
    for (int seat = 0; seat < 4; ++seat) {
        const zandrel::PerHand perHand = zandrel::MoneyPerHand(report, seat);
        char figure[40];
        std::snprintf(figure, sizeof figure, "%+.3f +- %.3f", perHand.mean, perHand.error);
        std::printf("%-8s %12ld %12ld %20s\n", zandrel::kSeatNames[seat], report.handsWon[seat],
                    report.netMoney[seat], figure);
    }
    if (report.violation) std::printf("VIOLATION: %s\n", report.violation->c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zandrel-sim: cannot write the results: %s\n", std::strerror(errno));
        return 1;
    }
#ifdef ZANDREL_WITH_HISTORY
    if (history) history->SetHandsPerTransaction(1);  // commits the last hands
    if (history && !history->recording()) {
        std::fprintf(stderr, "zandrel-sim: %s\n", qUtf8Printable(history->notice()));
        return 1;
    }
    // A file found damaged on the way was set aside: said, and the hands are not where asked.
    if (history) {
        if (const QString notice = history->TakeNotice(); !notice.isEmpty())
            std::fprintf(stderr, "zandrel-sim: %s\n", qUtf8Printable(notice));
        if (history->status() == zandrel::HistoryStore::Status::SetAside) return 1;
    }
#endif
    return report.violation ? 1 : 0;
}
