// The showdown rank straight from five card ids: the sum of five card codes, a flush test on its
// suit counters and one lookup in a table made at build time (see evaluation/RankTables.h).
#include "evaluation/Evaluation.h"
#include "evaluation/RankTables.h"

namespace zandrel {

namespace {

namespace rt = rank_tables;

// Works out all 52 card codes at compile time, so each card in RankCards costs one table load
// rather than the shifts in rt::CardCode.
constexpr std::array<std::uint64_t, 52> kCardCode = [] {
    std::array<std::uint64_t, 52> codes{};
    for (int id = 0; id < 52; ++id) codes[static_cast<std::size_t>(id)] = rt::CardCode(id);
    return codes;
}();

static_assert(sizeof(rt::kMultisetRank) + sizeof(rt::kFlushRank) + sizeof(rt::kRuleFacts) +
                      sizeof(kCardCode) <=
                  1 << 20,
              "the ranking tables must stay within 1 MiB");

// Expects an id in 0..51. The index is not checked.
std::uint64_t Code(int id) {
    return kCardCode[static_cast<std::size_t>(id)];
}

}  // namespace

Integer RankCards(const CardIds& ids) {
    const std::uint64_t sum =
        Code(ids[0]) + Code(ids[1]) + Code(ids[2]) + Code(ids[3]) + Code(ids[4]);
    // Each suit counter holds at most 5, and 3 is added to each one, so only a count of 5 reaches
    // 8 and sets the top bit of its nibble. For example, five hearts give 5 + 3 = 8, a flush. Four
    // hearts and a spade give 7 and 4, and neither sets its top bit.
    if (((sum + rt::kSuitOffset) & rt::kFlushBits) != 0) {
        // In a flush all five ranks differ, so bits 24..36 of the sum hold exactly the 13-bit mask
        // of the ranks.
        return static_cast<Integer>(rt::kFlushRank[(sum >> rt::kRankBitsShift) & rt::kRankMask]);
    }
    // The low 24 bits are the sum of the rank weights. Suits do not change it, so a hand that is
    // not a flush and its suit-swapped copies share one entry.
    return static_cast<Integer>(rt::kMultisetRank[sum & rt::kWeightMask]);
}

HandFacts FactsForRules(const CardIds& ids) {
    // Only the category and the three and pair ranks come from the table. highCard, fourRank and
    // the rank row stay 0.
    const unsigned packed = rt::kRuleFacts[static_cast<std::size_t>(RankCards(ids))];
    HandFacts f;
    switch (static_cast<HandCategory>(packed & 0xF)) {
        case HandCategory::RoyalFlush:
            f.hasRoyalFlush = true;
            break;
        case HandCategory::StraightFlush:
            f.hasStraightFlush = true;
            break;
        case HandCategory::FourOfAKind:
            f.hasFour = true;
            break;
        case HandCategory::FullHouse:
            f.hasFullHouse = true;
            break;
        case HandCategory::Flush:
            f.hasFlush = true;
            break;
        case HandCategory::Straight:
            f.hasStraight = true;
            break;
        case HandCategory::ThreeOfAKind:
            f.hasThree = true;
            break;
        case HandCategory::TwoPairs:
            f.hasTwoPairs = true;
            break;
        case HandCategory::OnePair:
            f.hasPair = true;
            break;
        case HandCategory::HighCard:
            break;
    }
    // PackRuleFacts stores the three's rank only for ThreeOfAKind, and a pair rank only for
    // TwoPairs and OnePair. So a full house comes back with hasFullHouse set but threeRank and
    // pairRank 0.
    f.threeRank = static_cast<Integer>((packed >> 4) & 0xF);
    f.pairRank = static_cast<Integer>((packed >> 8) & 0xF);
    // The table entries are 16 bits wide, so the top nibble needs no mask.
    f.secondPairRank = static_cast<Integer>(packed >> 12);
    return f;
}

}  // namespace zandrel
