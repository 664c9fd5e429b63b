// zandrel-odds: what each choice of the player is worth in a situation at the table, from what
// the player can see. The player's own draw is counted exactly; the rest is simulated on the
// rules engine, the other seats playing by the house rules.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "evaluation/CardText.h"
#include "odds/OddsCalculator.h"
#include "zandrel_odds/Situation.h"

#include "WholeNumber.h"

using zandrel::ParseWhole;

namespace {

// Printed to standard output for -h or --help. The limits it states (6400 worlds by default, at
// most 10000000) are the ones main enforces.
constexpr std::string_view kUsage =
    "usage: zandrel-odds --hand \"AS KD 3C 3H 9S\" [options]\n"
    "Prints what each choice of the player is worth at the player's next decision: at the\n"
    "exchange, every allowed exchange (keep all five, or give up one, two or three cards)\n"
    "with the exact chance of every final category and its expected money; in a betting\n"
    "round, every action offered with its expected money. Both with the chance of winning\n"
    "(taking the pot at the showdown, or when every other seat folds) if the player plays on\n"
    "well. Expected money is in dollars from the decision on, with one standard error.\n"
    "The figures assume that the others play by the house rules, and that after each choice\n"
    "the player plays on well: exchanges for the best chance of winning with the cards then\n"
    "held, and calls only when the pot pays more than the price. Cards are written as\n"
    "zandrel-hands reads them.\n"
    "\n"
    "  --hand CARDS    the player's five cards now\n"
    "  --dealer SEAT   the dealer of the hand: player, hector, nils or kurt (or 0-3);\n"
    "                  default kurt, so that the player bets first and draws first\n"
    "  --moves WORDS   every move seen this hand, in turn order whoever made it: open,\n"
    "                  check, call, raise, fold, and at the draw each seat's number of\n"
    "                  cards exchanged (0-3), the player's included. The round follows\n"
    "                  from the moves. Default \"open call call call\": the first round\n"
    "                  went round once, opened and called\n"
    "  --drew CARDS    once the player has exchanged: the cards of --hand that were drawn\n"
    "  --threw CARDS   and the cards given up for them, in the same order\n"
    "  --worlds N      simulated hands (default 6400, at most 10000000)\n"
    "  --seed N        the seed of the simulation's own generator (default 1)\n"
    "  --json          one JSON object instead of the table\n"
    "  -h, --help      this text\n"
    "\n"
    "Exit status 2, with one line on standard error and nothing else, for a bad argument or a\n"
    "situation that cannot arise (cards twice, moves out of turn or that no hand would make).\n";

// Writes one line to standard error and returns 2; main returns this value directly, so every
// argument or situation error exits with status 2 and prints nothing on standard output.
int Bad(const std::string& why) {
    std::fprintf(stderr, "zandrel-odds: %s\n", why.c_str());
    return 2;
}

// Formats a single double through snprintf into a 64-byte buffer. Longer text would be cut off,
// but the formats used here give short numbers.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Values between -0.005 and 0 are set to zero so they print as "$0.00", not "-$0.00". For example
// -0.004 becomes "$0.00", while -1.5 becomes "-$1.50". The sign is written before the dollar sign
// and the magnitude is formatted unsigned.
std::string Money(double dollars) {
    if (dollars < 0 && dollars > -0.005) dollars = 0;
    return (dollars < 0 ? "-$" : "$") + Format("%.2f", dollars < 0 ? -dollars : dollars);
}

// JSON keys indexed by the integer value of HandCategory: Json labels
// Chance(static_cast<HandCategory>(c)) with entry c, so this order must follow the enumeration.
constexpr const char* kCategoryKeys[zandrel::kCategories] = {
    "royal_flush", "straight_flush",  "four_of_a_kind", "full_house", "flush",
    "straight",    "three_of_a_kind", "two_pairs",      "one_pair",   "high_card"};
// Column heads for the exchange table, in the same category order as kCategoryKeys; Table pads
// each to seven characters.
constexpr const char* kCategoryHeads[zandrel::kCategories] = {
    "royal", "st.fl", "four", "full", "flush", "strt", "three", "2pair", "pair", "high"};

// Lists the cards of `hand` whose `replace` flag is false, in hand order. With replace {false,
// true, false, false, true} it gives the cards at positions 0, 2 and 3. For JSON each card is
// quoted and the cards are joined by commas; otherwise they are joined by spaces.
std::string Kept(const zandrel::CardIds& hand, const std::array<bool, 5>& replace, bool json) {
    std::string text;
    for (int p = 0; p < 5; ++p) {
        if (replace[p]) continue;
        if (!text.empty()) text += json ? "," : " ";
        text += json ? "\"" + zandrel::CardText(hand[p]) + "\"" : zandrel::CardText(hand[p]);
    }
    return text;
}

// Builds the whole object by string concatenation. The "decision" field is "exchange" while an
// exchange is awaited, and otherwise depends on firstRound. The exchange branch lists every
// exchange choice with its category chances; the betting branch lists only the offered actions.
std::string Json(const zandrel::PlayerView& view, const zandrel::OddsFigures& figures) {
    using namespace zandrel;
    std::string out = "{";
    const bool exchange = view.awaiting == Awaiting::Exchange;
    out += "\"decision\":\"";
    out += exchange ? "exchange" : view.firstRound ? "bet_before_draw" : "bet_after_draw";
    out += "\",\"worlds\":" + std::to_string(figures.worlds);
    out += ",\"win\":{\"chance\":" + Format("%.6f", figures.win.value) +
           ",\"error\":" + Format("%.6f", figures.win.error) + "}";
    if (exchange) {
        out += ",\"exchanges\":[";
        for (std::size_t i = 0; i < figures.exchanges.size(); ++i) {
            const ExchangeFigures& choice = figures.exchanges[i];
            if (i > 0) out += ",";
            out += "{\"keep\":[" + Kept(view.hand, choice.replace, true) + "],\"categories\":{";
            for (int c = 0; c < kCategories; ++c) {
                if (c > 0) out += ",";
                out += "\"" + std::string(kCategoryKeys[c]) + "\":" +
                       Format("%.8f", choice.categories.Chance(static_cast<HandCategory>(c)));
            }
            out += "},\"expected\":" + Format("%.4f", choice.expected.value) +
                   ",\"error\":" + Format("%.4f", choice.expected.error) + "}";
        }
        // "best" here is a position in the exchanges array, not a card list.
        out += "],\"best\":" + std::to_string(figures.bestExchange);
    } else {
        out += ",\"actions\":[";
        for (int i = 0; i < figures.offered.count; ++i) {
            const Move action = figures.offered.actions[i];
            // actionMoney is indexed by the move's integer value, not by its position in the
            // offered list.
            const Estimate& money = figures.actionMoney[static_cast<std::size_t>(action)];
            if (i > 0) out += ",";
            out += "{\"action\":\"" + std::string(WordOf(action)) +
                   "\",\"expected\":" + Format("%.4f", money.value) +
                   ",\"error\":" + Format("%.4f", money.error) +
                   ",\"exact\":" + (money.exact ? "true" : "false") + "}";
        }
        out += "],\"best\":\"";
        // A negative bestAction means no best action, and it is written as an empty string.
        out += figures.bestAction >= 0 ? WordOf(static_cast<Move>(figures.bestAction)) : "";
        out += "\"";
    }
    out += "}\n";
    return out;
}

// The text counterpart of Json. The first line gives the chance of winning in per cent with its
// error; then comes either the exchange table (a 16-wide keep column, then a 7-wide column per
// category) or one line per offered action.
std::string Table(const zandrel::PlayerView& view, const zandrel::OddsFigures& figures) {
    using namespace zandrel;
    std::string out;
    out += "chance of winning, playing on well: " + Format("%.1f %%", 100 * figures.win.value) +
           " +- " + Format("%.1f", 100 * figures.win.error) + " (" +
           std::to_string(figures.worlds) + " simulated hands)\n";
    if (view.awaiting == Awaiting::Exchange) {
        out += "keep            ";
        for (const char* head : kCategoryHeads) {
            char text[16];
            std::snprintf(text, sizeof text, "%7s", head);
            out += text;
        }
        out += "   expected\n";
        for (std::size_t i = 0; i < figures.exchanges.size(); ++i) {
            const ExchangeFigures& choice = figures.exchanges[i];
            char kept[32];
            std::snprintf(kept, sizeof kept, "%-16s",
                          Kept(view.hand, choice.replace, false).c_str());
            out += kept;
            for (int c = 0; c < kCategories; ++c) {
                out +=
                    Format("%7.2f", 100 * choice.categories.Chance(static_cast<HandCategory>(c)));
            }
            out += "   " + Money(choice.expected.value) + " +- " +
                   Format("%.2f", choice.expected.error);
            // The row whose index equals bestExchange is marked.
            if (static_cast<int>(i) == figures.bestExchange) out += "  best";
            out += "\n";
        }
        out += "(chances in per cent; expected money in dollars)\n";
    } else {
        for (int i = 0; i < figures.offered.count; ++i) {
            const Move action = figures.offered.actions[i];
            const Estimate& money = figures.actionMoney[static_cast<std::size_t>(action)];
            char word[16];
            std::snprintf(word, sizeof word, "%-6s", WordOf(action).data());
            out += word;
            out += " expected " + Money(money.value) +
                   (money.exact ? " exact" : " +- " + Format("%.2f", money.error));
            if (static_cast<int>(action) == figures.bestAction) out += "  best";
            out += "\n";
        }
    }
    out +=
        "assumes: the others play by the house rules; after each choice, the player plays on "
        "well\n";
    return out;
}

}  // namespace

// Options are read in one pass. Every option except -h, --help and --json takes the next argument
// as its value; a repeated option keeps its last value.
int main(int argc, char** argv) {
    // A write past the file-size limit fails with EFBIG, which is reported, instead of ending
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);
    zandrel::SituationText situation;
    bool handGiven = false, json = false;
    unsigned long long worlds = 6400, seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help ends the parse at once with status 0. Any later arguments are not checked; a bad
        // earlier argument has already returned 2.
        if (arg == "-h" || arg == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            // If the help text cannot be written, the exit status is 1.
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                std::fprintf(stderr, "zandrel-odds: cannot write the output: %s\n",
                             std::strerror(errno));
                return 1;
            }
            return 0;
        }
        if (arg == "--json") {
            json = true;
            continue;
        }
        // An option in last place has no value to take. It is reported this way before its name is
        // checked, so an unknown last word also gets this message.
        if (i + 1 >= argc) return Bad(zandrel::QuoteText(arg) + ": unknown or missing a value");
        // The pre-increment consumes the value, so the loop continues after it.
        const std::string value = argv[++i];
        if (arg == "--hand") {
            situation.hand = value;
            handGiven = true;
        } else if (arg == "--dealer") {
            situation.dealer = value;
        } else if (arg == "--moves") {
            situation.moves = value;
        } else if (arg == "--drew") {
            situation.drew = value;
        } else if (arg == "--threw") {
            situation.threw = value;
        } else if (arg == "--worlds") {
            // ParseWhole rejects empty text, signs, blanks and anything above 10000000; zero is
            // rejected here.
            const auto n = ParseWhole(value, 10'000'000);
            if (!n || *n == 0) return Bad("--worlds: a whole number from 1 to 10000000");
            worlds = *n;
        } else if (arg == "--seed") {
            // A limit of ~0ull accepts any decimal that fits in unsigned long long.
            const auto n = ParseWhole(value, ~0ull);
            if (!n) return Bad("--seed: a whole number");
            seed = *n;
        } else {
            return Bad(zandrel::QuoteText(arg) + " is not an option (see --help)");
        }
    }
    // Only --hand is required; the other fields stay as SituationText starts them, and
    // ViewOfSituation checks the combination.
    if (!handGiven) return Bad("--hand is missing (see --help)");
    const zandrel::SituationView found = zandrel::ViewOfSituation(situation);
    if (!found.error.empty()) return Bad(found.error);

    // Rounds up to whole batches: any worlds from 1 to kWorldsPerBatch gives one batch, and one
    // more than that gives two.
    const long batches =
        static_cast<long>((worlds + zandrel::kWorldsPerBatch - 1) / zandrel::kWorldsPerBatch);
    const zandrel::OddsFigures figures = zandrel::ComputeOdds(found.view, seed, batches);
    // Moves that no hands of the other seats could produce also exit with status 2, through the
    // same path as a bad argument.
    if (figures.impossible) return Bad("no hands of the other seats would make these moves");
    const std::string out = json ? Json(found.view, figures) : Table(found.view, figures);
    std::fwrite(out.data(), 1, out.size(), stdout);
    // Both a failed flush and an earlier stream error give status 1, with errno's text on standard
    // error.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zandrel-odds: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
