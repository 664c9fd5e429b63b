// A choice of the draw as a player says it, from the cards it keeps ("Keep the four spades",
// "Keep the pair of nines", "Draw three to the ace and king", "Stand pat"), and a one-card draw's
// outs with the pot's odds in the usual form ("9 outs, 19.1 %; the pot pays 4 to 1").
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Types.h"
#include "evaluation/Evaluation.h"
#include "evaluation/HandFacts.h"

namespace zandrel {

// The words for keeping the cards of `hand` not in `replace`, read from those cards alone.
std::string KeepWords(const CardIds& hand, const std::array<bool, 5>& replace);

// What the kept cards make by themselves: four, three of a kind, two pairs, a pair or high card;
// a whole hand kept (standing pat) is what it is.
HandCategory KeptCategory(const CardIds& hand, const std::array<bool, 5>& replace);

// "ace", "two", ... "king" for ranks 1..13; "aces", "twos", ... "kings" in the plural.
const char* RankWord(int rank, bool plural = false);

// The cards not in `seen` that make the four kept cards of a one-card draw a straight or better,
// and the category most of them make.
struct DrawOuts {
    int outs = 0;
    int unseen = 0;  // the cards the drawn one may be
    HandCategory aim = HandCategory::HighCard;

    double Chance() const { return unseen == 0 ? 0.0 : static_cast<double>(outs) / unseen; }
};
// No outs unless exactly one card is replaced and some card makes a straight or better.
DrawOuts OutsOf(const CardIds& hand, const std::array<bool, 5>& replace, std::uint64_t seen);
// The one-card draw of `hand` with the most outs (none when no one-card draw has any); the
// position it throws in `thrown`.
DrawOuts BestOneCardDraw(const CardIds& hand, std::uint64_t seen, int* thrown);

// What the pot pays for a bet of `cost`: "4 to 1", "4.5 to 1" (to a tenth, without ".0").
std::string PotOdds(Integer pot, Integer cost);

}  // namespace zandrel
