// A recorded hand told in words, line by line, as the table would have said it: who opened,
// called, raised, folded and exchanged, and where the pot went.
#pragma once

#include <string>
#include <vector>

#include "history/HandRecord.h"
#include "history/HandReview.h"

namespace zandrel {

// "Hector", "Nils", "Kurt"; the player's name for seat 0 ("You" when the record has none).
std::string SeatName(const HandRecord& hand, int seat);

// Money as the table writes it: "$ 24", "-$ 3".
std::string MoneyText(long long dollars);

// "one" to "five"; other numbers in figures.
std::string CountWord(int count);

// "Hand 3, dealt by Nils".
std::string HandTitle(const HandRecord& hand);

// The hand's lines in the order things happened, the outcome last. With a review, each of the
// player's decisions is followed by its review, indented, and the money the decisions gave up
// comes last.
std::vector<std::string> HandLogLines(const HandRecord& hand, const HandReview* review = nullptr);

// Dollars and cents as the review writes them: "$1.20", "−$0.80" (a true minus sign).
std::string CentsText(double dollars);

// One decision's review: what the player did and what it was worth, and the best choice when it
// was another, with the money given up ("You called: expected −$0.80; folding $0.00
// (given up $0.80 ± $0.04)"). The exchange names the cards kept and the exact chance of a
// better hand.
std::string ReviewLine(const HandRecord& hand, const DecisionReview& decision);

}  // namespace zandrel
