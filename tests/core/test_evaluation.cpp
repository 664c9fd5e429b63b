// Hand evaluation: category flags, group ranks, the rank row, the showdown rank over every
// five-card hand, and the two wordings of a hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/SeatRules.h"
#include "evaluation/CardText.h"
#include "evaluation/Evaluation.h"

namespace zandrel {
namespace {

CardIds Hand(const std::string& text) {
    const ParsedHand parsed = ParseHandText(text);
    EXPECT_EQ(parsed.error, "") << text;
    return parsed.cards;
}

HandFacts Facts(const std::string& text) {
    return EvaluateCards(Hand(text));
}

// The flags that hold, as words, from the highest category down.
std::string FlagWords(const HandFacts& f) {
    const std::pair<bool, const char*> flags[] = {
        {f.hasRoyalFlush, "royal"}, {f.hasStraightFlush, "straightflush"},
        {f.hasFour, "four"},        {f.hasFullHouse, "fullhouse"},
        {f.hasFlush, "flush"},      {f.hasStraight, "straight"},
        {f.hasThree, "three"},      {f.hasTwoPairs, "twopairs"},
        {f.hasPair, "pair"}};
    std::string words;
    for (const auto& [set, word] : flags) {
        if (!set) continue;
        if (!words.empty()) words += ' ';
        words += word;
    }
    return words;
}

// ---------------------------------------------------------------- flags and group ranks

struct FlagCase {
    const char* hand;
    const char* flags;
    int fourRank, threeRank, pairRank, secondPairRank, highCard;
    friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.hand; }
};

class EvaluateFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(EvaluateFlags, FlagsGroupRanksAndHighCard) {
    const FlagCase& c = GetParam();
    const HandFacts f = Facts(c.hand);
    EXPECT_EQ(FlagWords(f), c.flags);
    EXPECT_EQ(f.fourRank, c.fourRank);
    EXPECT_EQ(f.threeRank, c.threeRank);
    EXPECT_EQ(f.pairRank, c.pairRank);
    EXPECT_EQ(f.secondPairRank, c.secondPairRank);
    EXPECT_EQ(f.highCard, c.highCard);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, EvaluateFlags,
    ::testing::Values(
        // Straights: the Ace is low in A-2-3-4-5, high only beside a King, and no run wraps.
        FlagCase{"AS 2D 3C 4H 5S", "straight", 0, 0, 0, 0, 14},
        FlagCase{"5S 3D AC 4H 2S", "straight", 0, 0, 0, 0, 14},
        FlagCase{"TD JC QS KH AD", "straight", 0, 0, 0, 0, 14},
        FlagCase{"9C TD JH QS KD", "straight", 0, 0, 0, 0, 13},
        FlagCase{"QS KD AC 2H 3S", "", 0, 0, 0, 0, 14},
        FlagCase{"KS AD 2C 3H 4S", "", 0, 0, 0, 0, 14},
        FlagCase{"AS 2D 3C 4H KS", "", 0, 0, 0, 0, 14},
        FlagCase{"2S 3D 4C 5H 7S", "", 0, 0, 0, 0, 7},
        // Flushes, straight flushes and the royal flush overlap.
        FlagCase{"TH JH QH KH AH", "royal straightflush flush straight", 0, 0, 0, 0, 14},
        FlagCase{"AC 2C 3C 4C 5C", "straightflush flush straight", 0, 0, 0, 0, 14},
        FlagCase{"9D KD JD TD QD", "straightflush flush straight", 0, 0, 0, 0, 13},
        FlagCase{"2H 5H 7H 9H JH", "flush", 0, 0, 0, 0, 11},
        FlagCase{"QS KS AS 2S 3S", "flush", 0, 0, 0, 0, 14},
        // Groups: the Ace is rank 1, so it is the lower of two pairs.
        FlagCase{"9S 9D 9C 9H AS", "four", 9, 0, 0, 0, 14},
        FlagCase{"AS AD AC AH 2S", "four", 1, 0, 0, 0, 14},
        FlagCase{"KS KD KC 2H 2S", "fullhouse three pair", 0, 13, 2, 0, 13},
        FlagCase{"2C AD 2H AS 2D", "fullhouse three pair", 0, 2, 1, 0, 14},
        FlagCase{"AH AS AD 7C 2S", "three", 0, 1, 0, 0, 14},
        FlagCase{"AS AD KC KH 5S", "twopairs pair", 0, 0, 13, 1, 14},
        FlagCase{"3C QD 9H QS 9C", "twopairs pair", 0, 0, 12, 9, 12},
        FlagCase{"6S 6D KC 9H 2S", "pair", 0, 0, 6, 0, 13},
        FlagCase{"AC 9D AH 5S 2C", "pair", 0, 0, 1, 0, 14}));

// ---------------------------------------------------------------- the rank row

TEST(EvaluateRankRow, FirstAceCountsHighInPlaceFurtherAcesStayLow) {
    EXPECT_EQ(Facts("7S AD 9C AH 3S").rank, (std::array<Integer, 5>{7, 14, 9, 1, 3}));
    EXPECT_EQ(Facts("AS 2D 3C 4H 5S").rank, (std::array<Integer, 5>{14, 2, 3, 4, 5}));
    EXPECT_EQ(Facts("5S 4D 3C 2H AS").rank, (std::array<Integer, 5>{5, 4, 3, 2, 14}));
    EXPECT_EQ(Facts("AS AD AC AH 2S").rank, (std::array<Integer, 5>{14, 1, 1, 1, 2}));
}

TEST(EvaluateRankRow, WithoutAceTheRowIsSortedAscending) {
    EXPECT_EQ(Facts("KS 2D 9C 5H 3S").rank, (std::array<Integer, 5>{2, 3, 5, 9, 13}));
    EXPECT_EQ(Facts("9S 9D 2C 9H 2S").rank, (std::array<Integer, 5>{2, 2, 9, 9, 9}));
}

TEST(EvaluateRankRow, ReadRanksAndSortRanks) {
    std::array<Integer, 5> row = ReadRanks({51, 0, 13, 25, 38});
    EXPECT_EQ(row, (std::array<Integer, 5>{13, 1, 1, 13, 13}));
    row = {5, 4, 3, 2, 1};
    SortRanks(row);
    EXPECT_EQ(row, (std::array<Integer, 5>{1, 2, 3, 4, 5}));
}

// ---------------------------------------------------------------- what scoring turns high

struct TurnCase {
    const char* hand;
    int fourRank, threeRank, pairRank, secondPairRank;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.hand; }
};

class TurnAces : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnAces, OnlyTheDecidingGroupsAceBecomes14) {
    const TurnCase& c = GetParam();
    HandFacts f = Facts(c.hand);
    const Integer highCard = f.highCard;
    TurnScoredAcesHigh(f);
    EXPECT_EQ(f.fourRank, c.fourRank);
    EXPECT_EQ(f.threeRank, c.threeRank);
    EXPECT_EQ(f.pairRank, c.pairRank);
    EXPECT_EQ(f.secondPairRank, c.secondPairRank);
    EXPECT_EQ(f.highCard, highCard);
}

INSTANTIATE_TEST_SUITE_P(Hands, TurnAces,
                         ::testing::Values(TurnCase{"AH AS AD 7C 2S", 0, 14, 0, 0},
                                           TurnCase{"AS AD KC KH 5S", 0, 0, 13, 14},
                                           TurnCase{"AC 9D AH 5S 2C", 0, 0, 14, 0},
                                           // A full house or four of a kind decides before
                                           // its three or pair, which keep the Ace as 1.
                                           TurnCase{"AS AD AC KH KS", 0, 1, 13, 0},
                                           TurnCase{"KS KD KC AH AS", 0, 13, 1, 0},
                                           TurnCase{"AS AD AC AH 2S", 1, 0, 0, 0}));

// ---------------------------------------------------------------- the words

struct WordsCase {
    const char* hand;
    const char* player;
    const char* showdown;
    friend void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.hand; }
};

class Describe : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Describe, PlayerAndShowdownWording) {
    const WordsCase& c = GetParam();
    const auto& names = StandardRankNames();
    HandFacts f = Facts(c.hand);
    EXPECT_EQ(DescribePlayerHandText(f, names), c.player);
    TurnScoredAcesHigh(f);
    EXPECT_EQ(DescribeHandText(f, names), c.showdown);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, Describe,
    ::testing::Values(
        WordsCase{"TS JS QS KS AS", "A Royal Flush", " A Royal Flush !!!!"},
        WordsCase{"9D KD JD TD QD", "A Staight Flush high card value King",
                  "A Staight Flush High Card Value King"},
        // A-2-3-4-5 is the lowest straight: its top card is the Five, not the Ace.
        WordsCase{"AC 2C 3C 4C 5C", "A Staight Flush high card value Five",
                  "A Staight Flush High Card Value Five"},
        WordsCase{"4D 2D AD 5D 3D", "A Staight Flush high card value Five",
                  "A Staight Flush High Card Value Five"},
        WordsCase{"AS AD AC AH 2S", "Four of a Kind value of Aces", " Four of a Kind value Aces"},
        WordsCase{"6S 6D 6C 6H 2S", "Four of a Kind value of Sixs", " Four of a Kind value Sixs"},
        WordsCase{"KS KD KC 2H 2S", "A Full House with high value King",
                  " A Full House value Kings"},
        WordsCase{"AS AD AC KH KS", "A Full House with high value Ace", " A Full House value Aces"},
        WordsCase{"AH JH 8H 5H 3H", "A Flush high card value Ace", " A Flush with High Card Ace"},
        WordsCase{"2H 5H 7H 9H JH", "A Flush high card value Jack", " A Flush with High Card Jack"},
        WordsCase{"AS 2D 3C 4H 5S", "A Staight high card value Five",
                  "A Staight High Card Value Five"},
        WordsCase{"5H 3C AD 2S 4H", "A Staight high card value Five",
                  "A Staight High Card Value Five"},
        WordsCase{"KD AS QC TH JS", "A Staight high card value Ace",
                  "A Staight High Card Value Ace"},
        WordsCase{"2S 6D 4C 3H 5S", "A Staight high card value Six",
                  "A Staight High Card Value Six"},
        WordsCase{"5S 6D 7C 8H 9S", "A Staight high card value Nine",
                  "A Staight High Card Value Nine"},
        WordsCase{"AH AS AD 7C 2S", "Three of a Kind value of Aces", "Three of a Kind value Aces"},
        WordsCase{"7H 7S 7D AC 2S", "Three of a Kind value of Sevens",
                  "Three of a Kind value Sevens"},
        WordsCase{"AS AD 7C 7H 3S", " Two Pairs Highest being Aces.",
                  " Two Pairs with Highest of Aces"},
        WordsCase{"AS AD KC KH 5S", " Two Pairs Highest being Aces.",
                  " Two Pairs with Highest of Aces"},
        WordsCase{"QS QD 9C 9H 3S", "Two Pairs Highest being Queens",
                  " Two Pairs with Highest of Queens"},
        WordsCase{"6S 6D KC 9H 2S", "A Pair of Sixs", " A Pair of Sixs"},
        WordsCase{"AS AD KC 9H 2S", "A Pair of Aces", " A Pair of Aces"},
        WordsCase{"AS KD 9C 6H 3S", "High Card value Ace", " High Card Value Ace"},
        WordsCase{"KS 2D 9C 5H 3S", "High Card value King", " High Card Value King"}));

TEST(DescribeHand, TwoPairsCountTheAceHighEvenBeforeScoring) {
    // The showdown wording picks the higher pair with the Ace as 14 whether or not scoring has
    // already turned it.
    const HandFacts f = Facts("AS AD KC KH 5S");
    EXPECT_EQ(DescribeHandText(f, StandardRankNames()), " Two Pairs with Highest of Aces");
}

TEST(DescribeHand, UsesTheGivenRankWords) {
    std::array<std::string, 15> names{};
    for (int r = 1; r <= 14; ++r) names[r].append("r").append(std::to_string(r));
    HandFacts f = Facts("AC 9D AH 5S 2C");
    EXPECT_EQ(DescribePlayerHandText(f, names), "A Pair of Aces");
    TurnScoredAcesHigh(f);
    EXPECT_EQ(DescribeHandText(f, names), " A Pair of r14s");
    EXPECT_EQ(DescribeHandText(Facts("7H 7S 7D AC 2S"), names), "Three of a Kind value r7s");
}

// ---------------------------------------------------------------- the showdown rank

// An independent reading of the usual poker order: the category, then the ranks (Ace 14) grouped
// by how often they occur, larger groups first and higher ranks first within equal groups; a
// straight by its top card, the Five for A-2-3-4-5. Packed so that a larger key wins.
std::uint32_t ReferenceKey(const CardIds& ids) {
    int count[15] = {};
    bool flush = true;
    for (int id : ids) {
        ++count[id % 13 == 0 ? 14 : id % 13 + 1];
        flush = flush && id / 13 == ids[0] / 13;
    }
    // Ranks from the Ace down, listed by how often they occur; then the lists from four down.
    int byCount[5][5] = {}, listed[5] = {};
    for (int r = 14; r >= 2; --r) {
        if (count[r] != 0) byCount[count[r]][listed[count[r]]++] = r;
    }
    int groupRank[5] = {}, groupSize[5] = {}, size = 0;
    for (int n = 4; n >= 1; --n) {
        for (int i = 0; i < listed[n]; ++i) {
            groupRank[size] = byCount[n][i];
            groupSize[size++] = n;
        }
    }
    int top = 0;
    if (size == 5) {
        if (groupRank[0] - groupRank[4] == 4) top = groupRank[0];
        if (groupRank[0] == 14 && groupRank[1] == 5) top = 5;
    }
    int category;
    if (top != 0 && flush) {
        category = 8;
    } else if (groupSize[0] == 4) {
        category = 7;
    } else if (groupSize[0] == 3 && groupSize[1] == 2) {
        category = 6;
    } else if (flush) {
        category = 5;
    } else if (top != 0) {
        category = 4;
    } else if (groupSize[0] == 3) {
        category = 3;
    } else if (groupSize[0] == 2 && groupSize[1] == 2) {
        category = 2;
    } else if (groupSize[0] == 2) {
        category = 1;
    } else {
        category = 0;
    }
    if (top != 0) {
        groupRank[0] = top;
        size = 1;
    }
    std::uint32_t key = static_cast<std::uint32_t>(category);
    for (int i = 0; i < 5; ++i) {
        key = key << 4 | static_cast<std::uint32_t>(i < size ? groupRank[i] : 0);
    }
    return key;
}

TEST(ShowdownRank, EveryHandInTheDeck) {
    std::array<long, 10> perCategory{};
    // For each rank value: the reference key of the hands that got it (0 while unused).
    std::vector<std::uint32_t> keyOf(32768, 0);
    long hands = 0;
    int badValues = 0, unequal = 0, changedByTurning = 0;
    CardIds ids{};
    for (ids[0] = 0; ids[0] < 52; ++ids[0]) {
        for (ids[1] = ids[0] + 1; ids[1] < 52; ++ids[1]) {
            for (ids[2] = ids[1] + 1; ids[2] < 52; ++ids[2]) {
                for (ids[3] = ids[2] + 1; ids[3] < 52; ++ids[3]) {
                    for (ids[4] = ids[3] + 1; ids[4] < 52; ++ids[4]) {
                        HandFacts f = EvaluateCards(ids);
                        ++perCategory[static_cast<int>(CategoryOf(f))];
                        const Integer value = ShowdownRank(f);
                        TurnScoredAcesHigh(f);
                        if (ShowdownRank(f) != value) ++changedByTurning;
                        ++hands;
                        if (value < 1) {
                            ++badValues;
                            continue;
                        }
                        const std::uint32_t key = ReferenceKey(ids);
                        std::uint32_t& slot = keyOf[static_cast<std::size_t>(value)];
                        if (slot == 0) {
                            slot = key + 1;  // 0 marks an unused value, so store key + 1
                        } else if (slot != key + 1) {
                            ++unequal;
                        }
                    }
                }
            }
        }
    }
    ASSERT_EQ(hands, 2598960);
    EXPECT_EQ(badValues, 0) << "values must lie in 1..32767";
    EXPECT_EQ(unequal, 0) << "hands of different ranks share a value";
    EXPECT_EQ(changedByTurning, 0) << "the value must not depend on the Aces turned to 14";

    EXPECT_EQ(perCategory, (std::array<long, 10>{4, 36, 624, 3744, 5108, 10200, 54912, 123552,
                                                 1098240, 1302540}));

    // Walking the values upward must meet the reference keys strictly increasing: the order is
    // the poker order, and hands of equal ranks share one value.
    int distinct = 0, outOfOrder = 0;
    std::uint32_t previous = 0;
    for (std::uint32_t slot : keyOf) {
        if (slot == 0) continue;
        ++distinct;
        if (slot <= previous) ++outOfOrder;
        previous = slot;
    }
    EXPECT_EQ(distinct, 7462);
    EXPECT_EQ(outOfOrder, 0);
}

// ---------------------------------------------------------------- the rank from five cards

std::string HandText(const CardIds& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : " ") + CardText(id);
    return text;
}

// Calls `visit` with every five-card hand of the deck, card ids ascending.
template <typename Visit>
void ForEveryHand(Visit&& visit) {
    CardIds ids{};
    for (ids[0] = 0; ids[0] < 52; ++ids[0])
        for (ids[1] = ids[0] + 1; ids[1] < 52; ++ids[1])
            for (ids[2] = ids[1] + 1; ids[2] < 52; ++ids[2])
                for (ids[3] = ids[2] + 1; ids[3] < 52; ++ids[3])
                    for (ids[4] = ids[3] + 1; ids[4] < 52; ++ids[4]) visit(ids);
}

// The very numbers of the evaluation's rank, so that no showdown can come out differently.
TEST(RankCards, EqualsTheEvaluationsRankOnEveryHand) {
    long hands = 0, different = 0;
    std::string firstDifferent;
    ForEveryHand([&](const CardIds& ids) {
        ++hands;
        const Integer expected = ShowdownRank(EvaluateCards(ids));
        const Integer got = RankCards(ids);
        if (got != expected && different++ == 0) {
            firstDifferent = HandText(ids) + ": " + std::to_string(got) + " instead of " +
                             std::to_string(expected);
        }
    });
    ASSERT_EQ(hands, 2598960);
    EXPECT_EQ(different, 0) << "first: " << firstDifferent;
}

// The showdown rank read back gives the category and the words the facts give, on every hand:
// the table announces and describes the hands from the ranks the engine worked out.
TEST(RankReadBack, CategoryAndShowdownWordsEqualTheFactsOnEveryHand) {
    long different = 0;
    std::string firstDifferent;
    ForEveryHand([&](const CardIds& ids) {
        HandFacts facts = EvaluateCards(ids);
        const Integer rank = RankCards(ids);
        const HandCategory category = CategoryOf(facts);
        TurnScoredAcesHigh(facts);
        const std::string expected = DescribeHandText(facts, StandardRankNames());
        const std::string got = DescribeRankText(rank, StandardRankNames());
        if ((CategoryOfRank(rank) != category || got != expected) && different++ == 0) {
            firstDifferent = HandText(ids) + ": \"" + got + "\" instead of \"" + expected +
                             "\", category " +
                             std::to_string(static_cast<int>(CategoryOfRank(rank))) +
                             " instead of " + std::to_string(static_cast<int>(category));
        }
    });
    EXPECT_EQ(different, 0) << "first: " << firstDifferent;
}

// The computer seats decide the same on the facts of one lookup as on the whole evaluation: the
// exchange of every hand, and the betting of every 37th hand at each pot where a rule changes
// its mind (and one either side), in both rounds.
TEST(FactsForRules, TheRulesDecideTheSameOnEveryHand) {
    const int kPots[] = {4,  29, 30,  31,  39,  40,  41,  49,  50,  51,  64,  65,  66,  95,
                         96, 97, 125, 126, 127, 150, 151, 152, 175, 176, 177, 200, 201, 202};
    long index = 0, different = 0;
    std::string firstDifferent;
    const auto differ = [&](const CardIds& ids, const std::string& what) {
        if (different++ == 0) firstDifferent = HandText(ids) + ": " + what;
    };
    ForEveryHand([&](const CardIds& ids) {
        const HandFacts full = EvaluateCards(ids);
        const HandFacts quick = FactsForRules(ids);
        const std::array<Integer, 5> row = ReadRanks(ids);
        const ExchangeChoice a = ChooseExchange(full, row);
        const ExchangeChoice b = ChooseExchange(quick, row);
        if (a.replace != b.replace) differ(ids, "exchange");
        if (full.AnyCategory() != quick.AnyCategory()) differ(ids, "any category");
        if (index++ % 37 != 0) return;
        for (bool firstRound : {true, false}) {
            if (OpensRound(full, firstRound) != OpensRound(quick, firstRound)) differ(ids, "opens");
            for (int pot : kPots) {
                if (ResponseFor(full, firstRound, pot) != ResponseFor(quick, firstRound, pot))
                    differ(ids, "response at pot " + std::to_string(pot));
            }
        }
    });
    EXPECT_EQ(different, 0) << "first: " << firstDifferent;
}

// The order of the cards never matters: all 120 orders of every flush and of every 61st hand.
TEST(RankCards, AnyOrderOfTheCardsGivesTheSameRank) {
    long flushes = 0, different = 0;
    std::string firstDifferent;
    long index = 0;
    ForEveryHand([&](const CardIds& ids) {
        const bool flush =
            std::all_of(ids.begin(), ids.end(), [&](int id) { return id / 13 == ids[0] / 13; });
        if (!flush && index++ % 61 != 0) return;
        flushes += flush ? 1 : 0;
        const Integer expected = RankCards(ids);
        std::array<int, 5> order = {0, 1, 2, 3, 4};
        do {
            CardIds shuffled{};
            for (std::size_t c = 0; c < 5; ++c)
                shuffled[c] = ids[static_cast<std::size_t>(order[c])];
            if (RankCards(shuffled) != expected && different++ == 0) {
                firstDifferent = HandText(shuffled) + " against " + HandText(ids);
            }
        } while (std::next_permutation(order.begin(), order.end()));
    });
    EXPECT_EQ(flushes, 5148);
    EXPECT_EQ(different, 0) << "first: " << firstDifferent;
}

struct OrderCase {
    const char* lower;
    const char* higher;  // equal to `lower` when `tie` is set
    bool tie;
    friend void PrintTo(const OrderCase& c, std::ostream* os) {
        *os << c.lower << (c.tie ? " = " : " < ") << c.higher;
    }
};

class ShowdownOrder : public ::testing::TestWithParam<OrderCase> {};

// Both ways of ranking: from the evaluated facts and straight from the cards.
TEST_P(ShowdownOrder, ComparesAsPokerDoes) {
    const OrderCase& c = GetParam();
    const std::pair<Integer, Integer> ranked[] = {
        {ShowdownRank(Facts(c.lower)), ShowdownRank(Facts(c.higher))},
        {RankCards(Hand(c.lower)), RankCards(Hand(c.higher))}};
    for (const auto& [low, high] : ranked) {
        if (c.tie) {
            EXPECT_EQ(low, high) << c.lower << " vs " << c.higher;
        } else {
            EXPECT_LT(low, high) << c.lower << " vs " << c.higher;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ShowdownOrder,
                         ::testing::Values(
                             // A-2-3-4-5 is the lowest run, straight or straight flush.
                             OrderCase{"AS 2D 3C 4H 5S", "2S 3D 4C 5H 6S", false},
                             OrderCase{"AH 2H 3H 4H 5H", "2C 3C 4C 5C 6C", false},
                             OrderCase{"AS AD AC KH QS", "AS 2D 3C 4H 5S", false},
                             OrderCase{"9S TD JC QH KS", "TS JD QC KH AS", false},
                             OrderCase{"9C TC JC QC KC", "TD JD QD KD AD", false},
                             OrderCase{"AS KS QS JS 9S", "2D 3D 4D 5D 6D", false},
                             OrderCase{"TS JD QC KH AS", "2H 5H 7H 9H JH", false},
                             // Kickers count card by card, the Ace high.
                             OrderCase{"KS KD 9C 5H 2C", "KH KC 9D 5S 3C", false},
                             OrderCase{"AD KC 9H 5S 2C", "AS KD 9C 5H 3S", false},
                             OrderCase{"KS QD JC 9H 8S", "AS 7D 5C 3H 2S", false},
                             OrderCase{"QS QD AC KH JS", "KS KD 4C 3H 2S", false},
                             OrderCase{"2S 2D AC KH QS", "3S 3D 2C 4H 5S", false},
                             OrderCase{"KS KD AC QH JS", "AS AD 2C 3H 4S", false},
                             // Two pairs: the higher pair, then the lower, then the fifth card.
                             OrderCase{"AS AD 2C 2H 3S", "AH AC KC KH QS", false},
                             OrderCase{"KS KD 3C 3H 2S", "KH KC 5C 5H 2D", false},
                             OrderCase{"KS KD 5C 5H 2S", "KH KC 5D 5S 3D", false},
                             OrderCase{"QS QD JC JH AS", "KS KD 2C 2H 3S", false},
                             // Groups before their kickers.
                             OrderCase{"7S 7D 7C AH KS", "8S 8D 8C 2H 3S", false},
                             OrderCase{"KS KD KC KH AS", "AS AD AC AH 2S", false},
                             OrderCase{"5S 5D 5C 5H 9S", "6S 6D 6C 6H 8S", false},
                             OrderCase{"AS AD AC AH 2S", "AS AD AC AH 3S", false},
                             OrderCase{"8S 8D 8C KH KS", "9S 9D 9C 2H 2S", false},
                             OrderCase{"4S 4D 4C 6H 6S", "6S 6D 6C 3H 3S", false},
                             OrderCase{"KS KD KC AH AS", "AS AD AC 2H 2S", false},
                             // Flushes card by card, not by their sum.
                             OrderCase{"KC QC JC 9C 8C", "AH 7H 5H 3H 2H", false},
                             OrderCase{"KD QD JD 9D 7D", "KS QS JS 9S 8S", false},
                             // Categories keep apart.
                             OrderCase{"AS KD QC JH 9S", "2S 2D 3C 4H 5S", false},
                             OrderCase{"AS AD KC KH QS", "2S 2D 2C 3H 4S", false},
                             OrderCase{"AH KH QH JH 9H", "2S 2D 2C 3H 3S", false},
                             OrderCase{"AS AD AC KH KS", "2S 2D 2C 2H 3S", false},
                             OrderCase{"AS AD AC AH KS", "AH 2H 3H 4H 5H", false},
                             OrderCase{"AH 2H 3H 4H 5H", "9S TS JS QS KS", false},
                             OrderCase{"9S TS JS QS KS", "TH JH QH KH AH", false},
                             // No run wraps from the King over the Ace.
                             OrderCase{"QS KD AC 2H 3S", "2S 2D 4C 5H 7S", false},
                             OrderCase{"KS AD 2C 3H 4S", "2S 2D 3C 4H 6S", false},
                             OrderCase{"KH AH 2H 3H 4H", "2S 2D 2C 3H 3S", false},
                             // Suits never count.
                             OrderCase{"AS KD 9C 5H 3S", "AH KC 9S 5D 3C", true},
                             OrderCase{"TH JH QH KH AH", "TS JS QS KS AS", true},
                             OrderCase{"2S 2D 5C 5H 9S", "2C 2H 5S 5D 9H", true},
                             OrderCase{"AS 2D 3C 4H 5S", "5D 4C 3S 2H AC", true},
                             OrderCase{"KC QC JC 9C 8C", "8H 9H JH QH KH", true},
                             OrderCase{"AH 2H 3H 4H 5H", "5S 4S 3S 2S AS", true},
                             OrderCase{"KS KD KC AH AS", "AC KH AD KS KD", true},
                             OrderCase{"7S 7D 7C 7H JS", "JD 7H 7C 7D 7S", true}));

}  // namespace
}  // namespace zandrel
