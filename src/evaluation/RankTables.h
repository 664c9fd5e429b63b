// The layout behind RankCards: the code of each card, whose sum over five cards says whether they
// are a flush and which ranks they hold, and the two tables that turn that sum into the showdown
// rank. The tables are written at build time by evaluation/gen/MakeRankTables.cpp, which shares
// this header; RankCards.cpp reads them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "evaluation/HandFacts.h"

namespace zandrel::rank_tables {

// A card's rank place is its id mod 13 (Ace 0, Two 1, .. King 12), its suit its id / 13.
//
// Weights per rank place, chosen greedily (each the smallest number above the last that keeps the
// sums apart): any five cards with at most four of one rank add up to a different sum for every
// different multiset of ranks, so the sum is a perfect hash of the ranks regardless of suits.
inline constexpr std::array<std::uint32_t, 13> kRankWeight = {
    0, 1, 5, 22, 94, 312, 992, 2422, 5624, 12522, 19998, 43258, 79415};

// The largest sum: four of the heaviest rank and one of the next.
inline constexpr std::size_t kMultisetKeys = 4 * kRankWeight[12] + kRankWeight[11] + 1;

// One card's code, 64 bits in three fields that never carry into each other over five cards:
//   bits  0..23  the rank weight (the sum stays below kMultisetKeys < 2^19);
//   bits 24..39  1 << rank place (the sum stays below 5 << 12; for a flush the ranks differ, so
//                the field is exactly the 13-bit mask of the ranks);
//   bits 40..55  a counter of 4 bits per suit (at most 5).
inline constexpr int kRankBitsShift = 24;
inline constexpr int kSuitShift = 40;
inline constexpr std::uint64_t kWeightMask = (std::uint64_t{1} << kRankBitsShift) - 1;
inline constexpr std::uint64_t kRankMask = 0x1FFF;

// With 3 added to every suit counter, only a counter that reached 5 sets its top bit.
inline constexpr std::uint64_t kSuitOffset = std::uint64_t{0x3333} << kSuitShift;
inline constexpr std::uint64_t kFlushBits = std::uint64_t{0x8888} << kSuitShift;

constexpr std::uint64_t CardCode(int id) {
    const int place = id % 13;
    const int suit = id / 13;
    return kRankWeight[static_cast<std::size_t>(place)] |
           (std::uint64_t{1} << (kRankBitsShift + place)) |
           (std::uint64_t{1} << (kSuitShift + 4 * suit));
}

// The showdown rank of every multiset of five ranks that is no flush, by the sum of its weights
// (0 where no hand sums to the index), and of every flush, by its 13-bit rank mask (0 where the
// mask does not hold five ranks).
extern const std::array<std::uint16_t, kMultisetKeys> kMultisetRank;
extern const std::array<std::uint16_t, 1 << 13> kFlushRank;

// What the computer seats' betting and exchange rules read of a hand, by its showdown rank, in 16
// bits: the category (bits 0..3, HandCategory), the rank of the three (4..7), of the pair or the
// first pair (8..11) and of the second pair (12..15), each 1..13 with the Ace 1 as
// EvaluateCards gives them, 0 where the hand has none.
inline constexpr std::size_t kRuleFactsSize = 1 << 15;
extern const std::array<std::uint16_t, kRuleFactsSize> kRuleFacts;

constexpr std::uint16_t PackRuleFacts(const HandFacts& f) {
    HandCategory category = HandCategory::HighCard;
    if (f.hasRoyalFlush) {
        category = HandCategory::RoyalFlush;
    } else if (f.hasStraightFlush) {
        category = HandCategory::StraightFlush;
    } else if (f.hasFour) {
        category = HandCategory::FourOfAKind;
    } else if (f.hasFullHouse) {
        category = HandCategory::FullHouse;
    } else if (f.hasFlush) {
        category = HandCategory::Flush;
    } else if (f.hasStraight) {
        category = HandCategory::Straight;
    } else if (f.hasThree) {
        category = HandCategory::ThreeOfAKind;
    } else if (f.hasTwoPairs) {
        category = HandCategory::TwoPairs;
    } else if (f.hasPair) {
        category = HandCategory::OnePair;
    }
    const bool three = category == HandCategory::ThreeOfAKind;
    const bool pairs = category == HandCategory::TwoPairs;
    const bool pair = category == HandCategory::OnePair;
    return static_cast<std::uint16_t>(static_cast<unsigned>(category) |
                                      (three ? unsigned(f.threeRank) << 4 : 0U) |
                                      (pairs || pair ? unsigned(f.pairRank) << 8 : 0U) |
                                      (pairs ? unsigned(f.secondPairRank) << 12 : 0U));
}

}  // namespace zandrel::rank_tables
