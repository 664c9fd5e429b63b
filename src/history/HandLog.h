// A recorded hand told in words, line by line, as the table would have said it: who opened,
// called, raised, folded and exchanged, and where the pot went.
#pragma once

#include <string>
#include <vector>

#include "history/HandRecord.h"

namespace zandrel {

// "Hector", "Nils", "Kurt"; the player's name for seat 0 ("You" when the record has none).
std::string SeatName(const HandRecord& hand, int seat);

// Money as the table writes it: "$ 24", "-$ 3".
std::string MoneyText(long long dollars);

// "one" to "five"; other numbers in figures.
std::string CountWord(int count);

// "Hand 3, dealt by Nils".
std::string HandTitle(const HandRecord& hand);

// The hand's lines in the order things happened, the outcome last.
std::vector<std::string> HandLogLines(const HandRecord& hand);

}  // namespace zandrel
