// zandrel-hands: ranks poker hands read from standard input, one hand of five cards a line
// ("AS KD 3C 3H 9S"). For every hand it prints, separated by tabs: the category, the player's
// description, the showdown description and the showdown rank (higher wins, equal ties).
// A line that is not a hand is reported on standard error with its number; the exit status is 1
// when any line was bad. Blank lines are skipped.
#include <iostream>
#include <string>
#include <string_view>

#include "evaluation/CardText.h"
#include "evaluation/Evaluation.h"

namespace {

constexpr std::string_view kUsage =
    "usage: zandrel-hands < hands.txt\n"
    "Reads one hand a line, five cards such as \"AS KD 3C 3H 9S\" (ranks A 2-9 T J Q K,\n"
    "suits C D H S, either case) and prints category, player's description, showdown\n"
    "description and showdown rank, separated by tabs.\n";

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view arg = argv[1];
        const bool help = arg == "-h" || arg == "--help";
        (help ? std::cout : std::cerr) << kUsage;
        return help ? 0 : 2;
    }

    const auto& rankName = zandrel::StandardRankNames();
    bool anyBad = false;
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        if (IsBlankLine(line)) continue;
        const zandrel::ParsedHand parsed = zandrel::ParseHandText(line);
        if (!parsed.error.empty()) {
            std::cerr << "zandrel-hands: line " << number << ": " << parsed.error << '\n';
            anyBad = true;
            continue;
        }
        zandrel::HandFacts facts = zandrel::EvaluateCards(parsed.cards);
        const std::string player = zandrel::DescribePlayerHandText(facts, rankName);
        const zandrel::Integer score = zandrel::RankCards(parsed.cards);
        zandrel::TurnScoredAcesHigh(facts);
        std::cout << zandrel::CategoryName(zandrel::CategoryOf(facts)) << '\t' << player << '\t'
                  << zandrel::DescribeHandText(facts, rankName) << '\t' << score << '\n';
    }
    std::cout.flush();
    return anyBad ? 1 : 0;
}
