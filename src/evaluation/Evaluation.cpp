// Hand evaluation: the category flags of five cards, the showdown rank and the words for a hand.
#include "evaluation/Evaluation.h"

#include "common/CardId.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace zandrel {

namespace {

constexpr Integer kAceLow = 1;
constexpr Integer kAceHigh = 14;
constexpr Integer kKing = 13;

bool IsAce(Integer rank) {
    return rank == kAceLow || rank == kAceHigh;
}

}  // namespace

const std::array<std::string, 15>& StandardRankNames() {
    static const std::array<std::string, 15> names = {"",     "Ace",  "Two",   "Three", "Four",
                                                      "Five", "Six",  "Seven", "Eight", "Nine",
                                                      "Ten",  "Jack", "Queen", "King",  "Ace"};
    return names;
}

std::array<Integer, 5> ReadRanks(const CardIds& ids) {
    std::array<Integer, 5> row{};
    for (int c = 0; c < 5; ++c) row[c] = static_cast<Integer>(CardRank(ids[c]));
    return row;
}

void SortRanks(std::array<Integer, 5>& row) {
    for (int pass = 0; pass < 4; ++pass) {
        for (int j = 0; j < 4; ++j) {
            if (row[j] > row[j + 1]) std::swap(row[j], row[j + 1]);
        }
    }
}

// The ten detection steps share one reading of the ranks: a count per rank and a mask with bit r
// set for every rank r (1..13) in the hand. Each step keeps its own rule, worked out on these.
HandFacts EvaluateCards(const CardIds& ids) {
    HandFacts f;
    const std::array<Integer, 5> ranks = ReadRanks(ids);
    std::uint8_t count[14] = {};  // indexed by rank 1..13
    unsigned mask = 0;
    for (Integer r : ranks) {
        ++count[r];
        mask |= 1U << r;
    }
    const bool fiveRanks = std::popcount(mask) == 5;

    // Flush: every card in the suit of the first.
    const int suit = ids[0] / 13;
    f.hasFlush =
        ids[1] / 13 == suit && ids[2] / 13 == suit && ids[3] / 13 == suit && ids[4] / 13 == suit;

    // Straight: five different ranks in a row. The Ace counts high only in a hand that holds a
    // King, so A-2-3-4-5 runs with the Ace low, 10-J-Q-K-A with the Ace high, and no run wraps
    // from the King over the Ace to the Two (Q-K-A-2-3 and K-A-2-3-4 are no straights).
    constexpr unsigned kTenToAce = (1U << kAceLow) | (0xFU << 10);
    if (count[kKing] != 0 && count[kAceLow] != 0) {
        f.hasStraight = mask == kTenToAce;
    } else {
        f.hasStraight = fiveRanks && (mask >> std::countr_zero(mask)) == 0x1FU;
    }

    f.hasStraightFlush = f.hasFlush && f.hasStraight;

    // Royal flush: the straight flush from Ten to Ace.
    f.hasRoyalFlush = f.hasStraightFlush && mask == kTenToAce;

    // Groups, scanned from the Ace (rank 1) upward: the last pair found is the higher one, so
    // the Ace is the lower pair of two pairs.
    for (unsigned rest = mask; rest != 0; rest &= rest - 1U) {
        const auto r = static_cast<Integer>(std::countr_zero(rest));
        switch (count[r]) {
            case 4:
                f.hasFour = true;
                f.fourRank = r;
                break;
            case 3:
                f.hasThree = true;
                f.threeRank = r;
                break;
            case 2:
                if (f.hasPair) {
                    f.hasTwoPairs = true;
                    f.secondPairRank = f.pairRank;
                }
                f.hasPair = true;
                f.pairRank = r;
                break;
            default:
                break;
        }
    }
    // Full house: three cards of one rank and two of another (so both its three of a kind and
    // its pair are found as well).
    f.hasFullHouse = f.hasThree && f.hasPair;

    // High card: the first Ace, counted high, in place; without an Ace the row sorted ascending
    // and its top card.
    if (count[kAceLow] != 0) {
        f.rank = ranks;
        for (Integer& r : f.rank) {
            if (r == kAceLow) {
                r = kAceHigh;
                break;
            }
        }
        f.highCard = kAceHigh;
    } else {
        std::size_t c = 0;
        for (unsigned rest = mask; rest != 0; rest &= rest - 1U) {
            const auto r = static_cast<Integer>(std::countr_zero(rest));
            for (int n = count[r]; n > 0; --n) f.rank[c++] = r;
        }
        f.highCard = f.rank[4];
    }
    return f;
}

HandCategory CategoryOf(const HandFacts& f) {
    if (f.hasRoyalFlush) return HandCategory::RoyalFlush;
    if (f.hasStraightFlush) return HandCategory::StraightFlush;
    if (f.hasFour) return HandCategory::FourOfAKind;
    if (f.hasFullHouse) return HandCategory::FullHouse;
    if (f.hasFlush) return HandCategory::Flush;
    if (f.hasStraight) return HandCategory::Straight;
    if (f.hasThree) return HandCategory::ThreeOfAKind;
    if (f.hasTwoPairs) return HandCategory::TwoPairs;
    if (f.hasPair) return HandCategory::OnePair;
    return HandCategory::HighCard;
}

// ---------------------------------------------------------------- the showdown rank
//
// Every rank becomes one bit of a 13-bit mask, the Two as bit 0 up to the Ace as bit 12, so that
// comparing two sets of distinct ranks card by card from the top is comparing their masks in
// colexicographic order. The combinatorial number system numbers the k-subsets of the 13 bits in
// exactly that order (sum of C(bit, i) over the set bits, i counting from 1 at the lowest), so
// the kickers of every category get an order-preserving index without sorting anything.
// Each category then takes its own band of numbers above the bands of the lower categories.

namespace {

constexpr int Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    int result = 1;
    for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return result;
}

struct ColexTable {
    std::array<std::uint16_t, 1 << 13> index{};
    constexpr ColexTable() {
        for (unsigned mask = 0; mask < index.size(); ++mask) {
            int sum = 0;
            int i = 0;
            for (int bit = 0; bit < 13; ++bit) {
                if ((mask >> bit) & 1U) sum += Choose(bit, ++i);
            }
            index[mask] = static_cast<std::uint16_t>(sum);
        }
    }
};
constexpr ColexTable kColex;

// The bit of a rank as the row may hold it (Ace as 1 or 14); nothing for a value that is no rank.
constexpr std::array<std::uint16_t, 16> kRankBit = {
    0,       1U << 12, 1U << 0, 1U << 1, 1U << 2,  1U << 3,  1U << 4,  1U << 5,
    1U << 6, 1U << 7,  1U << 8, 1U << 9, 1U << 10, 1U << 11, 1U << 12, 0};

// The place of a rank among Two (0) .. Ace (12).
constexpr std::array<std::uint8_t, 16> kRankPlace = {0, 12, 0, 1, 2,  3,  4,  5,
                                                     6, 7,  8, 9, 10, 11, 12, 0};

std::uint16_t RankBit(Integer rank) {
    return kRankBit[static_cast<unsigned>(rank) & 15U];
}
int RankPlace(Integer rank) {
    return kRankPlace[static_cast<unsigned>(rank) & 15U];
}

// Drops bit `place` and closes the gap, leaving the other twelve ranks in order.
unsigned WithoutPlace(unsigned mask, int place) {
    const unsigned low = mask & ((1U << place) - 1U);
    return low | ((mask >> (place + 1)) << place);
}

constexpr unsigned kWheel = (1U << 12) | 0xFU;  // A-2-3-4-5

// The run's place from the Five-high wheel (0) to the Ace-high straight (9).
int StraightPlace(unsigned mask) {
    if (mask == kWheel) return 0;
    return std::bit_width(mask) - 1 - 3;
}

// Bands from the bottom. High card and flush index all 5-subsets (the straights among them stay
// unused); pair: pair place x 220 kicker triples of the other twelve ranks; two pairs: 78 pairs of
// ranks x 11 kickers; three: three's place x 66 kicker pairs of the other twelve; four and full
// house: 13 x 12.
constexpr int kHighCardBand = Choose(13, 5);
constexpr int kPairBand = 13 * Choose(12, 3);
constexpr int kTwoPairsBand = Choose(13, 2) * 11;
constexpr int kThreeBand = 13 * Choose(12, 2);
constexpr int kStraightBand = 10;
constexpr int kFlushBand = Choose(13, 5);
constexpr int kFullHouseBand = 13 * 12;
constexpr int kFourBand = 13 * 12;
constexpr int kStraightFlushBand = 10;

constexpr int kHighCardBase = 1;
constexpr int kPairBase = kHighCardBase + kHighCardBand;
constexpr int kTwoPairsBase = kPairBase + kPairBand;
constexpr int kThreeBase = kTwoPairsBase + kTwoPairsBand;
constexpr int kStraightBase = kThreeBase + kThreeBand;
constexpr int kFlushBase = kStraightBase + kStraightBand;
constexpr int kFullHouseBase = kFlushBase + kFlushBand;
constexpr int kFourBase = kFullHouseBase + kFullHouseBand;
constexpr int kStraightFlushBase = kFourBase + kFourBand;
constexpr int kTop = kStraightFlushBase + kStraightFlushBand - 1;
static_assert(kTop <= INT16_MAX);

// The place of the single other rank beside a group, among the twelve ranks that are not the
// group's.
int OtherPlace(int other, int group) {
    return other - (other > group ? 1 : 0);
}

}  // namespace

Integer ShowdownRank(const HandFacts& f) {
    const unsigned mask = RankBit(f.rank[0]) | RankBit(f.rank[1]) | RankBit(f.rank[2]) |
                          RankBit(f.rank[3]) | RankBit(f.rank[4]);
    int value;
    if (f.hasStraightFlush || f.hasRoyalFlush) {
        value = kStraightFlushBase + StraightPlace(mask);
    } else if (f.hasFour) {
        const int four = RankPlace(f.fourRank);
        const int kicker = std::countr_zero(mask & ~(1U << four));
        value = kFourBase + four * 12 + OtherPlace(kicker, four);
    } else if (f.hasFullHouse) {
        const int three = RankPlace(f.threeRank);
        value = kFullHouseBase + three * 12 + OtherPlace(RankPlace(f.pairRank), three);
    } else if (f.hasFlush) {
        value = kFlushBase + kColex.index[mask];
    } else if (f.hasStraight) {
        value = kStraightBase + StraightPlace(mask);
    } else if (f.hasThree) {
        const int three = RankPlace(f.threeRank);
        value = kThreeBase + three * Choose(12, 2) + kColex.index[WithoutPlace(mask, three)];
    } else if (f.hasTwoPairs) {
        const unsigned pairs = RankBit(f.pairRank) | RankBit(f.secondPairRank);
        const unsigned kickerBit = mask & ~pairs;
        const int kicker = std::countr_zero(kickerBit) - std::popcount(pairs & (kickerBit - 1U));
        value = kTwoPairsBase + kColex.index[pairs] * 11 + kicker;
    } else if (f.hasPair) {
        const int pair = RankPlace(f.pairRank);
        value = kPairBase + pair * Choose(12, 3) + kColex.index[WithoutPlace(mask, pair)];
    } else {
        value = kHighCardBase + kColex.index[mask];
    }
    return static_cast<Integer>(value);
}

// ---------------------------------------------------------------- a rank read back

namespace {

// The highest place of the k-subset with this colex index: the largest h with C(h, k) <= index.
int TopPlaceOfColex(int index, int k) {
    int h = k - 1;
    while (h + 1 < 13 && Choose(h + 1, k) <= index) ++h;
    return h;
}

// The rank (2..14, the Ace as 14) of a place among Two (0) .. Ace (12).
Integer RankOfPlace(int place) {
    return static_cast<Integer>(place + 2);
}

// What a showdown rank says: its category, and the rank its words name (the top of a run, the
// rank of a group, the top pair of two, or the highest card).
struct RankRead {
    HandCategory category;
    Integer named;
};

RankRead ReadRank(Integer rank) {
    const int v = rank;
    if (v >= kStraightFlushBase) {
        const int place = v - kStraightFlushBase;
        return {place == kStraightBand - 1 ? HandCategory::RoyalFlush : HandCategory::StraightFlush,
                static_cast<Integer>(place + 5)};
    }
    if (v >= kFourBase) return {HandCategory::FourOfAKind, RankOfPlace((v - kFourBase) / 12)};
    if (v >= kFullHouseBase)
        return {HandCategory::FullHouse, RankOfPlace((v - kFullHouseBase) / 12)};
    if (v >= kFlushBase)
        return {HandCategory::Flush, RankOfPlace(TopPlaceOfColex(v - kFlushBase, 5))};
    if (v >= kStraightBase)
        return {HandCategory::Straight, static_cast<Integer>(v - kStraightBase + 5)};
    if (v >= kThreeBase)
        return {HandCategory::ThreeOfAKind, RankOfPlace((v - kThreeBase) / Choose(12, 2))};
    if (v >= kTwoPairsBase)
        return {HandCategory::TwoPairs, RankOfPlace(TopPlaceOfColex((v - kTwoPairsBase) / 11, 2))};
    if (v >= kPairBase)
        return {HandCategory::OnePair, RankOfPlace((v - kPairBase) / Choose(12, 3))};
    return {HandCategory::HighCard, RankOfPlace(TopPlaceOfColex(v - kHighCardBase, 5))};
}

}  // namespace

HandCategory CategoryOfRank(Integer rank) {
    return ReadRank(rank).category;
}

// Scoring looks at the categories from the top and stops at the first that decides; the group
// ranks of three of a kind, two pairs and one pair then hold the Ace as 14.
void TurnScoredAcesHigh(HandFacts& f) {
    const auto high = [](Integer& r) {
        if (r == kAceLow) r = kAceHigh;
    };
    if (f.hasRoyalFlush || f.hasStraightFlush || f.hasFour || f.hasFullHouse || f.hasFlush ||
        f.hasStraight) {
        return;
    }
    if (f.hasThree) {
        high(f.threeRank);
    } else if (f.hasTwoPairs) {
        high(f.pairRank);
        high(f.secondPairRank);
    } else if (f.hasPair) {
        high(f.pairRank);
    }
}

// ---------------------------------------------------------------- the words

namespace {

const std::string& Word(const std::array<std::string, 15>& rankName, Integer rank) {
    return rankName[rank >= 0 && rank <= 14 ? rank : 0];
}

// The top card of a straight as the words name it: A-2-3-4-5 runs up to the Five, although
// `highCard` holds the Ace there like in any hand with an Ace.
Integer StraightTop(const HandFacts& f) {
    const unsigned mask = RankBit(f.rank[0]) | RankBit(f.rank[1]) | RankBit(f.rank[2]) |
                          RankBit(f.rank[3]) | RankBit(f.rank[4]);
    return mask == kWheel ? Integer{5} : f.highCard;
}

}  // namespace

std::string DescribePlayerHandText(const HandFacts& f,
                                   const std::array<std::string, 15>& rankName) {
    const auto word = [&](Integer rank) { return Word(rankName, rank); };
    switch (CategoryOf(f)) {
        case HandCategory::RoyalFlush:
            return "A Royal Flush";
        case HandCategory::StraightFlush:
            return "A Staight Flush high card value " + word(StraightTop(f));
        case HandCategory::FourOfAKind:
            return "Four of a Kind value of " + word(f.fourRank) + "s";
        case HandCategory::FullHouse:
            return "A Full House with high value " + word(f.threeRank);
        case HandCategory::Flush:
            return "A Flush high card value " + word(f.highCard);
        case HandCategory::Straight:
            return "A Staight high card value " + word(StraightTop(f));
        case HandCategory::ThreeOfAKind:
            return "Three of a Kind value of " + word(f.threeRank) + "s";
        case HandCategory::TwoPairs:
            if (IsAce(f.pairRank) || IsAce(f.secondPairRank)) {
                return " Two Pairs Highest being Aces.";
            }
            return "Two Pairs Highest being " + word(f.pairRank) + "s";
        case HandCategory::OnePair:
            if (IsAce(f.pairRank)) return "A Pair of Aces";
            return "A Pair of " + word(f.pairRank) + "s";
        case HandCategory::HighCard:
            break;
    }
    return "High Card value " + word(f.highCard);
}

namespace {

// The showdown's words for a category, with the word of the rank it names.
std::string ShowdownWords(HandCategory category, const std::string& word) {
    switch (category) {
        case HandCategory::RoyalFlush:
            return " A Royal Flush !!!!";
        case HandCategory::StraightFlush:
            return "A Staight Flush High Card Value " + word;
        case HandCategory::FourOfAKind:
            return " Four of a Kind value " + word + "s";
        case HandCategory::FullHouse:
            return " A Full House value " + word + "s";
        case HandCategory::Flush:
            return " A Flush with High Card " + word;
        case HandCategory::Straight:
            return "A Staight High Card Value " + word;
        case HandCategory::ThreeOfAKind:
            return "Three of a Kind value " + word + "s";
        case HandCategory::TwoPairs:
            return " Two Pairs with Highest of " + word + "s";
        case HandCategory::OnePair:
            return " A Pair of " + word + "s";
        case HandCategory::HighCard:
            break;
    }
    return " High Card Value " + word;
}

// The rank the showdown's words name for a hand of this category: the top of a run, the rank
// of a group, the higher of two pairs, or the highest card.
Integer NamedRank(const HandFacts& f, HandCategory category) {
    const auto high = [](Integer rank) { return rank == kAceLow ? kAceHigh : rank; };
    switch (category) {
        case HandCategory::StraightFlush:
        case HandCategory::Straight:
            return StraightTop(f);
        case HandCategory::FourOfAKind:
            return f.fourRank;
        case HandCategory::FullHouse:
        case HandCategory::ThreeOfAKind:
            return f.threeRank;
        case HandCategory::TwoPairs:
            return std::max(high(f.pairRank), high(f.secondPairRank));
        case HandCategory::OnePair:
            return f.pairRank;
        default:
            return f.highCard;
    }
}

}  // namespace

std::string DescribeHandText(const HandFacts& f, const std::array<std::string, 15>& rankName) {
    const HandCategory category = CategoryOf(f);
    return ShowdownWords(category, Word(rankName, NamedRank(f, category)));
}

std::string DescribeRankText(Integer rank, const std::array<std::string, 15>& rankName) {
    const RankRead read = ReadRank(rank);
    return ShowdownWords(read.category, Word(rankName, read.named));
}

}  // namespace zandrel
