// The draw as a player says it: the words for a choice come from the cards it keeps, and a
// one-card draw's outs and the pot's odds in the usual form.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "evaluation/CardText.h"
#include "odds/DrawOuts.h"
#include "odds/ExchangeOdds.h"

namespace zandrel::test {
namespace {

// A parse error fails the test without stopping it, and the cards parsed so far are still
// returned.
CardIds Hand(const char* text) {
    const ParsedHand parsed = ParseHandText(text);
    EXPECT_TRUE(parsed.error.empty()) << text << ": " << parsed.error;
    return parsed.cards;
}

// Sets one bit per card id, which requires ids below 64; the ids used here are 0..51.
std::uint64_t SeenOf(const CardIds& hand) {
    std::uint64_t seen = 0;
    for (const int id : hand) seen |= std::uint64_t{1} << id;
    return seen;
}

// Each case pairs a hand with the positions it throws and the words the kept cards earn.
TEST(DrawOuts, TheWordsComeFromTheCardsKept) {
    constexpr bool T = true, F = false;
    struct Case {
        const char* hand;
        std::array<bool, 5> replace;
        const char* words;
    };
    const Case cases[] = {
        {"AS KD 9C 9H 4D", {F, F, F, F, F}, "Stand pat"},
        {"2S 7S JS QS 4D", {F, F, F, F, T}, "Keep the four spades"},
        // The same positions thrown in another hand read otherwise.
        {"2S 7D JS QS 4D", {F, F, F, F, T}, "Draw one to the queen, jack, seven and two"},
        {"AS KD 9C 9H 4D", {T, T, F, F, T}, "Keep the pair of nines"},
        {"AS KD 9C 9H 4D", {F, T, F, F, T}, "Keep the pair of nines with the ace"},
        {"AS KD 9C 7H 4D", {F, F, T, T, T}, "Draw three to the ace and king"},
        {"9C 9H 4D 4S KD", {F, F, F, F, T}, "Keep the two pairs, nines and fours"},
        {"7C 7H 7D AS 2D", {F, F, F, T, T}, "Keep the three sevens"},
        {"7C 7H 7D AS 2D", {F, F, F, F, T}, "Keep the three sevens with the ace"},
        {"9C TD JH QS 3D", {F, F, F, F, T}, "Keep the four to a straight, nine to queen"},
        {"AC 2D 3H 5S KD", {F, F, F, F, T}, "Keep the four to a straight, ace to five"},
        {"AC KD QH TS 3D", {F, F, F, F, T}, "Keep the four to a straight, ten to ace"},
        {"AH KH 7H 2C 3D", {F, F, F, T, T}, "Keep the three hearts"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepWords(Hand(c.hand), c.replace), c.words) << c.hand;
}

TEST(DrawOuts, OneCardDrawsCountTheCardsThatMakeAStraightOrBetter) {
    constexpr bool T = true, F = false;
    struct Case {
        const char* hand;
        std::array<bool, 5> replace;
        int outs;
        HandCategory aim;
    };
    // The outs follow from unseen cards: 13 spades minus the 4 kept gives 9; an open-ended
    // straight draw gives 8; an inside one gives 4; both together give 15; two pairs give 4 cards
    // that make a full house.
    const Case cases[] = {
        {"2S 7S JS QS 4D", {F, F, F, F, T}, 9, HandCategory::Flush},
        {"9C TD JH QS 3D", {F, F, F, F, T}, 8, HandCategory::Straight},
        {"9C TD QH KS 3D", {F, F, F, F, T}, 4, HandCategory::Straight},   // inside
        {"9S TS JS QS 3D", {F, F, F, F, T}, 15, HandCategory::Flush},     // both
        {"9C 9H 4D 4S KD", {F, F, F, F, T}, 4, HandCategory::FullHouse},  // two pairs
        {"AS KD 9C 9H 4D", {F, F, F, F, T}, 0, HandCategory::HighCard},   // no draw
        {"2S 7S JS QS 4D", {F, F, F, T, T}, 0, HandCategory::HighCard},   // two cards drawn
    };
    for (const Case& c : cases) {
        const CardIds hand = Hand(c.hand);
        const DrawOuts draw = OutsOf(hand, c.replace, SeenOf(hand));
        EXPECT_EQ(draw.outs, c.outs) << c.hand;
        if (c.outs > 0) {
            // 47 is the 52 cards minus the five in the seen mask.
            EXPECT_EQ(draw.unseen, 47) << c.hand;
            EXPECT_EQ(draw.aim, c.aim) << c.hand;
        }
    }
}

// The outs agree with the exact odds of the same draw: every out makes a straight or better,
// and nothing else does.
TEST(DrawOuts, TheOutsAreTheExactChanceOfAStraightOrBetter) {
    for (const char* text :
         {"2S 7S JS QS 4D", "9S TS JS QS 3D", "9C 9H 4D 4S KD", "5C 6D 8H 9S KD"}) {
        const CardIds hand = Hand(text);
        const std::uint64_t seen = SeenOf(hand);
        // Starts at -1, and the assertion then shows that BestOneCardDraw wrote a real position.
        int thrown = -1;
        const DrawOuts draw = BestOneCardDraw(hand, seen, &thrown);
        ASSERT_GE(thrown, 0) << text;
        std::array<bool, 5> replace{};
        replace[static_cast<std::size_t>(thrown)] = true;
        const CategoryOdds exact = ExactDrawOdds(hand, replace, seen);
        double straightOrBetter = 0;
        // This sums the exact chance of every category from value 0 up to Straight, which the test
        // treats as straight or better.
        for (int c = 0; c <= static_cast<int>(HandCategory::Straight); ++c)
            straightOrBetter += exact.Chance(static_cast<HandCategory>(c));
        EXPECT_NEAR(draw.Chance(), straightOrBetter, 1e-12) << text;
    }
    // Preset to 7 so the check below proves that a hand with no draw resets thrown to -1.
    int thrown = 7;
    EXPECT_EQ(BestOneCardDraw(Hand("AS KD 9C 9H 4D"), SeenOf(Hand("AS KD 9C 9H 4D")), &thrown).outs,
              0);
    EXPECT_EQ(thrown, -1);
}

TEST(DrawOuts, WhatTheKeptCardsMakeByThemselves) {
    constexpr bool T = true, F = false;
    EXPECT_EQ(KeptCategory(Hand("2S 7S JS QS 4S"), {F, F, F, F, F}), HandCategory::Flush);
    // Throwing the fifth spade leaves only four cards kept, which no longer make a flush on their
    // own.
    EXPECT_EQ(KeptCategory(Hand("2S 7S JS QS 4S"), {F, F, F, F, T}), HandCategory::HighCard);
    EXPECT_EQ(KeptCategory(Hand("9C 9H 4D 4S KD"), {F, F, F, F, T}), HandCategory::TwoPairs);
    EXPECT_EQ(KeptCategory(Hand("9C 9H 4D 4S KD"), {F, F, T, F, T}), HandCategory::OnePair);
    EXPECT_EQ(KeptCategory(Hand("7C 7H 7D 7S 2D"), {F, F, F, F, T}), HandCategory::FourOfAKind);
    EXPECT_EQ(KeptCategory(Hand("7C 7H 7D AS 2D"), {F, F, F, T, T}), HandCategory::ThreeOfAKind);
}

// The two amounts are shown as a ratio to 1, to one decimal place: 8/2 gives "4 to 1", 9/2 gives
// "4.5 to 1" and 13/4 = 3.25 gives "3.3 to 1". A zero second amount gives an empty string.
TEST(DrawOuts, PotOddsInTheUsualForm) {
    EXPECT_EQ(PotOdds(8, 2), "4 to 1");
    EXPECT_EQ(PotOdds(9, 2), "4.5 to 1");
    EXPECT_EQ(PotOdds(13, 4), "3.3 to 1");
    EXPECT_EQ(PotOdds(12, 0), "");
}

}  // namespace
}  // namespace zandrel::test
