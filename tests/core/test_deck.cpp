// The card and the deck: dealing order, wrapping, replacing and drawing, and the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <vector>

#include "cards/Deck.h"
#include "engine/RulesEngine.h"

namespace zandrel {
namespace {

// Each test deals onto its own surface, which records every card painted in order.
class DeckTest : public ::testing::Test {
  protected:
    DrawingSurface surface;
    Deck deck{&surface};

    std::vector<int> Values(int hand) const {
        // The values of slots 0 up to numCards - 1 of one hand.
        std::vector<int> out;
        for (int slot = 0; slot < deck.hand(hand).numCards; ++slot)
            out.push_back(deck.hand(hand).cards[slot]->value());
        return out;
    }
    // The order in which the pack deals, read by dealing all of it into a hand from the top.
    std::vector<int> PackOrder(int hand) {
        // All 52 cards go into one hand in a single deal, so slot pos holds pack position pos only
        // when the pack is at its top and the hand empty.
        deck.Deal(52, static_cast<Integer>(hand), 0, 0, 56, Face::Down);
        std::vector<int> out;
        for (int pos = 0; pos < 52; ++pos)
            out.push_back(deck.GetCardValue(static_cast<Integer>(hand), static_cast<Integer>(pos)));
        return out;
    }
};

TEST_F(DeckTest, ANewDeckDealsInOrderFromTheAceOfDiamonds) {
    // Fifty-two face-up cards into hand 1, 56 apart from x 0.
    deck.Deal(52, 1, 0, 0, 56, Face::Up);
    std::vector<int> expected(52);
    std::iota(expected.begin(), expected.end(), 0);
    std::vector<int> dealt;
    for (int slot = 0; slot < 52; ++slot) dealt.push_back(deck.hand(1).cards[slot]->value());
    EXPECT_EQ(dealt, expected);
    // Both counts wrap after the 52nd card.
    EXPECT_EQ(deck.nextCard(), 0);
    EXPECT_EQ(deck.hand(1).numCards, 0);
}

TEST_F(DeckTest, DealingNoCardsChangesNothing) {
    // With no cards, Deal returns the x it was given and paints nothing.
    EXPECT_EQ(deck.Deal(0, 2, 123, 40, 26, Face::Up), 123);
    EXPECT_EQ(deck.nextCard(), 0);
    EXPECT_EQ(deck.hand(2).numCards, 0);
    EXPECT_TRUE(surface.Paintings().empty());
}

TEST_F(DeckTest, DealingPastTheLastCardStartsTheCountsAgain) {
    // Fifty-five cards: slots 0 to 51 take cards 0 to 51, then both counts wrap and slots 0 to 2
    // take cards 0 to 2 again, leaving numCards and nextCard at 55 - 52 = 3.
    deck.Deal(55, 0, 20, 20, 6, Face::Down);
    EXPECT_EQ(deck.hand(0).numCards, 3);
    EXPECT_EQ(deck.nextCard(), 3);
    // Slots 0..2 were dealt again with the pack's first three cards.
    EXPECT_EQ(deck.hand(0).cards[0]->value(), 0);
    EXPECT_EQ(deck.hand(0).cards[2]->value(), 2);
    EXPECT_EQ(deck.hand(0).cards[3]->value(), 3);
    EXPECT_EQ(deck.hand(0).cards[51]->value(), 51);
    // Every card dealt is painted, the three dealt again included.
    EXPECT_EQ(surface.Paintings().size(), 55u);
}

TEST_F(DeckTest, DealDrawsEachCardAndAdvancesX) {
    // Deal returns the x after the last card: 250 + 5 * 62 = 560.
    EXPECT_EQ(deck.Deal(5, 0, 250, 430, 62, Face::Up), 250 + 5 * 62);
    const std::vector<Painting> expected = {
        {0, 250, 430}, {1, 312, 430}, {2, 374, 430}, {3, 436, 430}, {4, 498, 430}};
    EXPECT_EQ(surface.Paintings(), expected);
    EXPECT_EQ(deck.hand(0).cards[3]->xPosition(), 436);
    EXPECT_EQ(deck.hand(0).cards[3]->yPosition(), 430);
}

TEST_F(DeckTest, FaceUpShowsTheFaceAndFaceDownTheBack) {
    struct Case {
        Face face;
        int picture;
    };
    for (const Case c : {Case{Face::Up, 7}, Case{Face::Down, kPictureBack}}) {
        SCOPED_TRACE(c.face == Face::Up ? "up" : "down");
        Card card(&surface);
        card.value(7);
        surface.Clear();
        card.Display(30, 40, c.face);
        ASSERT_EQ(surface.Paintings().size(), 1u);
        // Face up paints the card's value as its picture; face down paints the back.
        EXPECT_EQ(surface.Paintings()[0], (Painting{static_cast<std::int16_t>(c.picture), 30, 40}));
    }
}

TEST_F(DeckTest, ANewCardHasNotBeenDrawn) {
    const Card card;
    // A card not yet drawn has value 0 and position -1, -1.
    EXPECT_EQ(card.value(), 0);
    EXPECT_EQ(card.xPosition(), -1);
    EXPECT_EQ(card.yPosition(), -1);
}

TEST_F(DeckTest, DealReplaceDrawsTheNewCardWhereTheOldOneLay) {
    deck.Deal(5, 0, 250, 430, 62, Face::Up);
    surface.Clear();
    deck.DealReplace(0, 0, Face::Up);
    // Five cards were dealt, so the replacement is card 5, the next in the pack.
    EXPECT_EQ(deck.GetCardValue(0, 0), 5);
    // Replacing takes a card from the pack but leaves the hand's count as it was.
    EXPECT_EQ(deck.hand(0).numCards, 5);
    EXPECT_EQ(deck.nextCard(), 6);
    deck.DealReplace(0, 3, Face::Down);
    // Slot 3 lay at 250 + 3 * 62 = 436, and its replacement, card 6, is painted there face down.
    const std::vector<Painting> expected = {{5, 250, 430}, {kPictureBack, 436, 430}};
    EXPECT_EQ(surface.Paintings(), expected);
}

TEST_F(DeckTest, EraseCardPaintsTheTableColourAtTheCard) {
    deck.Deal(5, 1, 50, 200, 26, Face::Down);
    surface.Clear();
    deck.EraseCard(1, 2);
    // Slot 2 of hand 1 lies at 50 + 2 * 26 = 102.
    const std::vector<Painting> expected = {{kPictureEraser, 102, 200}};
    EXPECT_EQ(surface.Paintings(), expected);
}

TEST_F(DeckTest, ShowHandMoveAndShowHandCardDrawAtTheRightPlaces) {
    deck.Deal(5, 3, 550, 200, 26, Face::Down);
    surface.Clear();
    // ShowHand returns 550 + 5 * 26 = 680, and its fifth card lies at 550 + 4 * 26 = 654.
    EXPECT_EQ(deck.ShowHand(3, 550, 200, 26, Face::Up), 550 + 5 * 26);
    ASSERT_EQ(surface.Paintings().size(), 5u);
    EXPECT_EQ(surface.Paintings()[4], (Painting{4, 654, 200}));
    surface.Clear();
    deck.MoveHandCard(3, 1, 580, 200, Face::Up);
    // The card shown again is drawn where MoveHandCard left it, not at its place from the deal.
    deck.ShowHandCard(3, 1, Face::Down);
    const std::vector<Painting> expected = {{1, 580, 200}, {kPictureBack, 580, 200}};
    EXPECT_EQ(surface.Paintings(), expected);
}

TEST_F(DeckTest, RestackGathersTheCardsAndStacksThePackInTheGivenOrder) {
    deck.Deal(7, 3, 0, 0, 56, Face::Down);
    std::vector<int> order(52);
    // 11 and 52 share no factor, so i * 11 + 5 mod 52 reaches each card once.
    for (int i = 0; i < 52; ++i) order[i] = (i * 11 + 5) % 52;  // every card once
    deck.Restack(order);
    // Restack gathers every hand: the pack starts again at its top and each hand is empty.
    EXPECT_EQ(deck.nextCard(), 0);
    for (int hand = 0; hand < Deck::kHands; ++hand) EXPECT_EQ(deck.hand(hand).numCards, 0);
    deck.Deal(3, 1, 0, 0, 56, Face::Down);
    EXPECT_EQ(Values(1), std::vector<int>(order.begin(), order.begin() + 3));
    deck.Restack(order);
    // A second Restack stacks the same order again, and a full deal reads back all of it.
    EXPECT_EQ(PackOrder(2), order);
}

TEST_F(DeckTest, RestackWithAPartOfThePackPutsItFirstAndKeepsThePackWhole) {
    // The second 0 and the values 52 and -1 add nothing: only four cards come to the front.
    deck.Restack(std::vector<int>{51, 0, 26, 13, 0, 52, -1});
    std::vector<int> order = PackOrder(0);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4),
              (std::vector<int>{51, 0, 26, 13}));
    // The rest keep their order behind them.
    EXPECT_EQ(order[4], 1);
    EXPECT_EQ(order[51], 50);
    std::sort(order.begin(), order.end());
    std::vector<int> all(52);
    std::iota(all.begin(), all.end(), 0);
    // The pack still holds each of the 52 cards once.
    EXPECT_EQ(order, all);
}

// Every sequence of choices the shuffle can be given, on n items; each order of the items must
// come out of exactly one sequence.
void ExpectEveryOrderExactlyOnce(int n) {
    SCOPED_TRACE(n);
    // The first run answers 0 to each call and only records the bounds asked for.
    std::vector<int> bounds;  // the bounds asked for, in order, by the first run
    {
        std::vector<int> items(n);
        ShuffleUniformly(std::span<int>(items), [&](std::uint32_t bound) {
            bounds.push_back(static_cast<int>(bound));
            return 0u;
        });
    }
    long sequences = 1;
    for (int bound : bounds) sequences *= bound;
    long factorial = 1;
    for (int k = 2; k <= n; ++k) factorial *= k;
    // The bounds must multiply to n!, so there are as many choice sequences as orders.
    ASSERT_EQ(sequences, factorial);

    std::map<std::vector<int>, int> seen;
    for (long code = 0; code < sequences; ++code) {
        std::vector<int> items(n);
        std::iota(items.begin(), items.end(), 0);
        // code is read as digits in mixed radix: each call takes rest % bound and passes on rest /
        // bound; with bounds 3 then 2, code 5 gives choices 2 then 1.
        long rest = code;
        std::size_t call = 0;
        ShuffleUniformly(std::span<int>(items), [&](std::uint32_t bound) {
            EXPECT_LT(call, bounds.size());
            // Each run must ask the same bounds in the same order, whatever the choices given
            // before.
            EXPECT_EQ(static_cast<int>(bound), bounds[call]);
            ++call;
            const auto choice = static_cast<std::uint32_t>(rest % bound);
            rest /= bound;
            return choice;
        });
        EXPECT_EQ(call, bounds.size());
        ++seen[items];
    }
    EXPECT_EQ(static_cast<long>(seen.size()), factorial);
    // n! distinct orders from n! sequences, each seen once: with uniform choices every order is
    // equally likely.
    for (const auto& [order, count] : seen) EXPECT_EQ(count, 1);
}

TEST(Shuffle, EveryOrderIsEquallyLikely) {
    // That is 6 sequences on three items and 24 on four.
    ExpectEveryOrderExactlyOnce(3);
    ExpectEveryOrderExactlyOnce(4);
}

TEST(Shuffle, ASeedReplaysTheDealAndAnotherSeedDoesNot) {
    // The packs of a session's first three hands, as the table deals them.
    auto packsFor = [](std::uint64_t seed) {
        RulesEngine engine(seed);
        std::vector<std::array<int, 52>> packs;
        engine.NewSession();
        // Each hand after the first is abandoned and dealt again, so the engine shuffles a fresh
        // pack.
        for (int hand = 0; hand < 3; ++hand) {
            if (hand > 0) {
                engine.Abandon();
                EXPECT_TRUE(engine.Deal());
            }
            EXPECT_EQ(engine.state().due, TableMove::Deal);
            // Advance plays the due move, the deal, after which the pack is read.
            EXPECT_TRUE(engine.Advance());
            packs.push_back(engine.pack());
        }
        return packs;
    };
    const auto packs = packsFor(1234);
    EXPECT_EQ(packsFor(1234), packs);
    EXPECT_NE(packsFor(1235), packs);
    // Consecutive hands of a session get different packs.
    EXPECT_NE(packs[0], packs[1]);
    std::array<int, 52> sorted = packs[0];
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 52> all{};
    std::iota(all.begin(), all.end(), 0);
    // The shuffled pack holds each of the 52 cards exactly once.
    EXPECT_EQ(sorted, all);
}

}  // namespace
}  // namespace zandrel
