/*
 * Tells a HandRecord in English lines: the antes first, then each action in order, then the shown
 * hands at a showdown, then where the pot went. Per-round running totals let a raise read as the
 * amount raised to. With a HandReview that has one entry per decision the player made, an indented
 * review line follows each decision and a total of the money given up comes last. Whole-dollar
 * amounts read "$ 24". Review amounts are in cents with a true minus sign. Seat 0 is always the
 * player.
 */
#include "history/HandLog.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/Seats.h"
#include "evaluation/CardText.h"

namespace zandrel {

namespace {

// Only called for hands that were not abandoned, so a positive payout here means the seat won
// rather than got its stake back.
bool Won(const SeatRecord& seat) {
    return !seat.folded && seat.payout > 0;
}

// "Hector", "Hector and Nils", "You, Hector and Nils".
std::string NameList(const HandRecord& hand, const std::vector<int>& seats) {
    std::string text;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        // With three names, the second is joined by ", " and the last by " and ": "You, Hector and
        // Nils". Two names get " and " only.
        if (i > 0) text += i + 1 == seats.size() ? " and " : ", ";
        text += SeatName(hand, seats[i]);
    }
    return text;
}

std::string ExchangeLine(const std::string& who, int cards) {
    // The action's amount is the number of cards exchanged. Zero, or anything below, reads as
    // standing pat.
    if (cards <= 0) return who + " stood pat";
    return who + " exchanged " + CountWord(cards) + (cards == 1 ? " card" : " cards");
}

void AddAntes(const HandRecord& hand, std::vector<std::string>& lines) {
    std::vector<const HandAction*> antes;
    for (const HandAction& action : hand.actions)
        if (action.IsAnte()) antes.push_back(&action);
    if (antes.empty()) return;
    // One shared line only when every seat in the record posted and all amounts match. Three antes
    // in a four-seat hand, or unequal amounts, list each seat.
    bool same = antes.size() == hand.seats.size();
    for (const HandAction* ante : antes) same = same && ante->amount == antes.front()->amount;
    if (same) {
        lines.push_back("Every seat put in the ante of " + MoneyText(antes.front()->amount));
        return;
    }
    for (const HandAction* ante : antes)
        lines.push_back(SeatName(hand, ante->seat) + " put in the ante of " +
                        MoneyText(ante->amount));
}

void AddOutcome(const HandRecord& hand, std::vector<std::string>& lines) {
    if (hand.outcome == HandOutcome::Abandoned) {
        lines.push_back("The hand was abandoned; the stakes went back");
        return;
    }
    const std::string pot = "the Pot of " + MoneyText(hand.pot);
    std::vector<int> winners;
    for (int seat = 0; seat < static_cast<int>(hand.seats.size()); ++seat)
        if (Won(hand.seats[seat])) winners.push_back(seat);
    if (winners.empty()) {
        lines.push_back("Nobody took " + pot);
        return;
    }
    const std::string who = NameList(hand, winners);
    // More than one winner means the pot was shared.
    const std::string verb = winners.size() == 1 ? " won " : " shared ";
    if (hand.outcome == HandOutcome::ByDefault) {
        lines.push_back(who + verb + pot + " by default");
        return;
    }
    // Only the first winner's hand description is used. An empty description drops the " with ..."
    // part.
    const std::string& words = hand.seats[winners.front()].description;
    lines.push_back(who + verb + pot + (words.empty() ? "" : " with " + words));
}

// A player's decision among the actions of the record: a bet of the player, or the exchange.
bool IsPlayerDecision(const HandAction& action) {
    // Counts the player's exchange and every bet, checks and folds included. The count must equal
    // the number of the review's decisions for the review to be used.
    return action.seat == 0 && !action.IsAnte();
}

const char* const kMinus = "\u2212";
const char* const kPlusMinus = "\u00b1";

int Replaced(int replace) {
    int count = 0;
    // Counts the set bits among the low five. For example, 0b10110 gives 3.
    for (int p = 0; p < 5; ++p) count += replace >> p & 1;
    return count;
}

// The cards the player kept at the exchange: "9H 9S AD".
std::string Kept(const HandRecord& hand, int replace) {
    std::string text;
    for (int p = 0; p < 5; ++p) {
        // A set bit means the card at that position was replaced. Ids outside 0..51 print as "?".
        if (replace >> p & 1) continue;
        const int id = hand.seats[0].dealt[p];
        if (!text.empty()) text += ' ';
        text += id >= 0 && id < 52 ? CardText(id) : "?";
    }
    return text;
}

std::string Percent(double chance) {
    char text[32];
    // 0.4567 prints as "45.7 %".
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * chance);
    return text;
}

// "You called", "You exchanged two cards, keeping 9H 9S AD".
std::string Done(const HandRecord& hand, const ReviewedChoice& choice) {
    if (choice.move != Move::Exchange) return "You " + std::string(WordsOf(choice.move).done);
    const int count = Replaced(choice.replace);
    if (count == 0) return "You stood pat";
    return "You exchanged " + CountWord(count) + (count == 1 ? " card" : " cards") + ", keeping " +
           Kept(hand, choice.replace);
}

// "folding", "exchanging three, keeping 9H 9S".
std::string Doing(const HandRecord& hand, const ReviewedChoice& choice) {
    if (choice.move != Move::Exchange) return std::string(WordsOf(choice.move).doing);
    const int count = Replaced(choice.replace);
    if (count == 0) return "standing pat";
    return "exchanging " + CountWord(count) + ", keeping " + Kept(hand, choice.replace);
}

// The money of a choice, and at the exchange its exact chance of a better hand.
std::string Worth(const ReviewedChoice& choice) {
    std::string text = CentsText(choice.money);
    if (choice.move == Move::Exchange) text += ", a better hand " + Percent(choice.better);
    return text;
}

}  // namespace

std::string CentsText(double dollars) {
    // Rounds to the nearest cent and writes the sign apart from the digits, so -0.804 gives
    // "−$0.80" rather than "$-0.80". -0.004 rounds to 0 cents and prints "$0.00" with no sign.
    const long long cents = std::llround(dollars * 100.0);
    char text[48];
    std::snprintf(text, sizeof text, "%s$%lld.%02lld", cents < 0 ? kMinus : "",
                  std::llabs(cents) / 100, std::llabs(cents) % 100);
    return text;
}

std::string ReviewLine(const HandRecord& hand, const DecisionReview& decision) {
    std::string line = Done(hand, decision.chosen) + ": expected " + Worth(decision.chosen);
    // A choice equal to the best gets no comparison.
    if (decision.chosen == decision.best) return line + ", the best choice";
    // A difference within twice its error is no finding: another count of the same deals (the
    // panel's, say) may well put the two the other way round.
    if (decision.givenUp <= 2 * decision.givenUpError) {
        return line + "; about equal to " + Doing(hand, decision.best) + " " +
               Worth(decision.best) + " (" + kPlusMinus + " " + CentsText(decision.givenUpError) +
               ")";
    }
    line += "; " + Doing(hand, decision.best) + " " + Worth(decision.best);
    line += " (given up " + CentsText(decision.givenUp) + " " + kPlusMinus + " " +
            CentsText(decision.givenUpError) + ")";
    return line;
}

std::string SeatName(const HandRecord& hand, int seat) {
    // Seats 1..3 take their names from kSeatNames. Any other number reads "Seat N".
    if (seat == 0) return hand.playerName.empty() ? "You" : hand.playerName;
    if (seat > 0 && seat < 4) return kSeatNames[seat];
    return "Seat " + std::to_string(seat);
}

std::string MoneyText(long long dollars) {
    // A space follows the dollar sign, and a negative uses an ASCII hyphen, unlike the true minus
    // in CentsText: -3 gives "-$ 3".
    if (dollars < 0) return "-$ " + std::to_string(-dollars);
    return "$ " + std::to_string(dollars);
}

std::string CountWord(int count) {
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five"};
    // Zero reads "no", as in "exchanged no cards". 6 or -1 come back as figures.
    if (count >= 0 && count <= 5) return kWords[count];
    return std::to_string(count);
}

std::string HandTitle(const HandRecord& hand) {
    return "Hand " + std::to_string(hand.handNumber) + ", dealt by " + SeatName(hand, hand.dealer);
}

std::vector<std::string> HandLogLines(const HandRecord& hand, const HandReview* review) {
    std::vector<std::string> lines;
    AddAntes(hand, lines);
    // The review goes with the decisions only when it has one for each of them.
    if (review != nullptr) {
        // If the counts differ, the whole review is dropped, including the closing total, rather
        // than risking review lines against the wrong actions.
        std::size_t decisions = 0;
        for (const HandAction& action : hand.actions) decisions += IsPlayerDecision(action);
        if (decisions != review->decisions.size()) review = nullptr;
    }
    std::size_t reviewed = 0;
    // What each seat has put in during the betting round, for "raised to".
    std::array<std::array<int, 4>, 3> inRound{};
    for (const HandAction& action : hand.actions) {
        const std::string who = SeatName(hand, action.seat);
        int* put = nullptr;
        if (action.round >= 0 && action.round < 3 && action.seat >= 0 && action.seat < 4)
            put = &inRound[action.round][action.seat];
        if (action.move) {
            const Move move = *action.move;
            std::string line = who + " " + std::string(WordsOf(move).done);
            switch (move) {
                case Move::Open:
                    if (put) *put += action.amount;
                    line += " with " + MoneyText(action.amount);
                    break;
                case Move::Call:
                    if (put) *put += action.amount;
                    line += " " + MoneyText(action.amount);
                    break;
                case Move::Raise:
                    if (put) *put += action.amount;
                    // A seat that opened with $ 2 and later raised with 5 in the same round reads
                    // "raised to $ 7".
                    line += " to " + MoneyText(put ? *put : action.amount);
                    break;
                case Move::Exchange:
                    // For an exchange the whole line is rebuilt, since its amount is a card count
                    // and not money.
                    line = ExchangeLine(who, action.amount);
                    break;
                case Move::Check:
                case Move::Fold:
                    break;
            }
            lines.push_back(std::move(line));
        }
        // Review entries are used in the order the decisions appear. The count check above keeps
        // `reviewed` in range.
        if (review != nullptr && IsPlayerDecision(action))
            lines.push_back("    " + ReviewLine(hand, review->decisions[reviewed++]));
    }
    // Hands are named only at a showdown, and only for seats still in that have a description.
    if (hand.outcome == HandOutcome::Showdown) {
        for (int seat = 0; seat < static_cast<int>(hand.seats.size()); ++seat) {
            const SeatRecord& record = hand.seats[seat];
            if (!record.folded && !record.description.empty())
                lines.push_back(SeatName(hand, seat) + " showed " + record.description);
        }
    }
    AddOutcome(hand, lines);
    // Added only when the review matched every decision.
    if (review != nullptr)
        lines.push_back("By the odds, your decisions gave up " + CentsText(review->GivenUp()) +
                        " " + kPlusMinus + " " + CentsText(review->GivenUpError()) + " in all");
    return lines;
}

}  // namespace zandrel
