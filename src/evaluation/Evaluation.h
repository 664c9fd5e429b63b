// Hand evaluation on plain card ids: categories, the showdown rank and the words for a hand.
// The game applies these to a seat's cards (see presenter/Game.h); the tools and benchmarks use
// them directly.
#pragma once

#include <array>
#include <string>

#include "evaluation/HandFacts.h"

namespace zandrel {

using CardIds = std::array<int, 5>;  // card ids 0..51 in hand order

// The words for ranks 1..14 ("Ace" .. "King", "Ace"); element 0 is empty.
const std::array<std::string, 15>& StandardRankNames();

// rank = id mod 13 + 1 for each position.
std::array<Integer, 5> ReadRanks(const CardIds& ids);
// Ascending by four passes of neighbour exchanges.
void SortRanks(std::array<Integer, 5>& row);

// The ten detection steps, in order, on freshly cleared facts: every flag, group rank,
// `highCard` and the final rank row.
HandFacts EvaluateCards(const CardIds& ids);

// The first category that holds, testing from the highest down.
HandCategory CategoryOf(const HandFacts& facts);

// The showdown rank: standard five-card poker order as one positive 16-bit number; higher wins,
// equal only for hands of equal ranks (suits never count). Takes the facts as EvaluateCards left
// them.
Integer ShowdownRank(const HandFacts& facts);

// The same showdown rank as ShowdownRank(EvaluateCards(ids)), straight from five different card
// ids 0..51 in any order, without working out the facts (see RankCards.cpp). What the game and
// the simulator compare at the showdown.
Integer RankCards(const CardIds& ids);

// The category of a showdown rank, as CategoryOf(EvaluateCards(ids)) gives it for the cards
// ranked.
HandCategory CategoryOfRank(Integer rank);

// What the computer seats' betting and exchange rules read, from one lookup by the showdown
// rank: the flag of the hand's category and the ranks of its three, pair or pairs as
// EvaluateCards gives them; every other fact clear. The rules decide the same on these as on
// EvaluateCards' facts.
HandFacts FactsForRules(const CardIds& ids);

// What scoring leaves in the facts for the descriptions: Aces among the group ranks of the
// category that decided the score turned into 14 (three of a kind, two pairs, one pair).
void TurnScoredAcesHigh(HandFacts& facts);

// " Two Pairs Highest being Aces." and the rest: the player's own wording, from the facts as
// EvaluateCards left them.
std::string DescribePlayerHandText(const HandFacts& facts,
                                   const std::array<std::string, 15>& rankName);
// " A Pair of Sixs" and the rest: the showdown wording, from the facts as scoring left them.
std::string DescribeHandText(const HandFacts& facts, const std::array<std::string, 15>& rankName);
// The same showdown wording from the showdown rank alone: the rank holds every rank the words
// name.
std::string DescribeRankText(Integer rank, const std::array<std::string, 15>& rankName);

}  // namespace zandrel
