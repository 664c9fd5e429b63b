// The player's own draw, counted exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "OddsFixture.h"
#include "engine/PlayerView.h"
#include "engine/RulesEngine.h"
#include "evaluation/CardText.h"
#include "odds/Calibration.h"
#include "odds/ExchangeOdds.h"
#include "odds/OddsCalculator.h"

namespace zandrel::test {
namespace {

TEST(ExchangeOdds, CountsEveryDrawExactly) {
    struct Case {
        const char* hand;
        std::array<bool, 5> replace;
        HandCategory category;
        double chance;     // the classic figure
        double tolerance;  // half its last digit
    };
    constexpr bool T = true, F = false;
    const Case cases[] = {
        // A pair drawing three.
        {"AS AD 7C 4H 9S", {F, F, T, T, T}, HandCategory::TwoPairs, 0.160, 0.0005},
        {"AS AD 7C 4H 9S", {F, F, T, T, T}, HandCategory::ThreeOfAKind, 0.114, 0.0005},
        {"AS AD 7C 4H 9S", {F, F, T, T, T}, HandCategory::FullHouse, 0.010, 0.0005},
        {"AS AD 7C 4H 9S", {F, F, T, T, T}, HandCategory::FourOfAKind, 0.0028, 0.00005},
        {"AS AD 7C 4H 9S", {F, F, T, T, T}, HandCategory::OnePair, 0.713, 0.0005},
        // Four to a flush drawing one; nothing else can make it a straight.
        {"2S 5S 9S KS 7D", {F, F, F, F, T}, HandCategory::Flush, 9.0 / 47, 1e-12},
        {"2S 5S 9S KS 7D", {F, F, F, F, T}, HandCategory::OnePair, 12.0 / 47, 1e-12},
        // Open at both ends, and inside.
        {"5S 6D 7C 8H KS", {F, F, F, F, T}, HandCategory::Straight, 8.0 / 47, 1e-12},
        {"5S 6D 8C 9H KS", {F, F, F, F, T}, HandCategory::Straight, 4.0 / 47, 1e-12},
        // Two pairs drawing one; three of a kind drawing two.
        {"KS KD 4C 4H 9S", {F, F, F, F, T}, HandCategory::FullHouse, 4.0 / 47, 1e-12},
        {"QS QD QC 4H 9S", {F, F, F, T, T}, HandCategory::FourOfAKind, 46.0 / 1081, 1e-12},
        {"QS QD QC 4H 9S", {F, F, F, T, T}, HandCategory::FullHouse, 66.0 / 1081, 1e-12},
        // Four to a royal flush; an Ace to five is a straight too.
        {"AS KS QS JS 2D", {F, F, F, F, T}, HandCategory::RoyalFlush, 1.0 / 47, 1e-12},
        {"AS 2D 3C 4H 9S", {F, F, F, F, T}, HandCategory::Straight, 4.0 / 47, 1e-12},
        // Standing pat: the hand as it is, for certain.
        {"2H 3D 5S 9C KD", {F, F, F, F, F}, HandCategory::HighCard, 1.0, 0},
    };
    for (const Case& c : cases) {
        const CardIds hand = Hand(c.hand);
        const CategoryOdds odds = ExactDrawOdds(hand, c.replace, Bits(hand));
        EXPECT_NEAR(odds.Chance(c.category), c.chance, c.tolerance)
            << c.hand << " " << CategoryName(c.category);
    }
}

TEST(ExchangeOdds, OffersTheTwentySixChoicesEachOverAllItsDraws) {
    const auto& choices = ExchangeChoices();
    const CardIds hand = Hand("AS AD 7C 4H 9S");
    const auto all = ExactExchangeOdds(hand, Bits(hand));
    const std::uint64_t outcomes[] = {1, 47, 1081, 16215};
    for (int i = 0; i < kExchangeChoices; ++i) {
        const auto k = std::count(choices[i].begin(), choices[i].end(), true);
        EXPECT_EQ(all[i].outcomes, outcomes[k]) << i;
        std::uint64_t sum = 0;
        for (std::uint64_t n : all[i].count) sum += n;
        EXPECT_EQ(sum, all[i].outcomes);
        EXPECT_EQ(ExchangeIndex(choices[i]), i);
        for (int j = 0; j < i; ++j) EXPECT_NE(choices[i], choices[j]);
    }
    EXPECT_EQ(ExchangeIndex({true, true, true, true, false}), -1);
}

}  // namespace
}  // namespace zandrel::test
