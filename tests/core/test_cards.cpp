// The cards painted on the table, and the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <vector>

#include "cards/Shuffle.h"
#include "engine/RulesEngine.h"
#include "presenter/CardPictures.h"

namespace zandrel {
namespace {

// The cards as the table paints them: each at the place it was laid, moved or replaced at.
class CardPicturesTest : public ::testing::Test {
  protected:
    DrawingSurface surface;
    CardPictures cards{surface};
    const CardIds hand{5, 18, 31, 44, 0};
};

TEST_F(CardPicturesTest, ALaidHandLiesInARowFaceUpOrDown) {
    struct Case {
        Face face;
        std::vector<Painting> painted;
    };
    for (const Case& c :
         {Case{Face::Up,
               {{5, 250, 430}, {18, 312, 430}, {31, 374, 430}, {44, 436, 430}, {0, 498, 430}}},
          Case{Face::Down,
               {{kPictureBack, 250, 430},
                {kPictureBack, 312, 430},
                {kPictureBack, 374, 430},
                {kPictureBack, 436, 430},
                {kPictureBack, 498, 430}}}}) {
        SCOPED_TRACE(c.face == Face::Up ? "up" : "down");
        surface.Clear();
        cards.Lay(0, hand, 250, 430, 62, c.face);
        EXPECT_EQ(surface.Paintings(), c.painted);
    }
}

// A replacement is painted where the card it replaces lay, and a card moved keeps its new place
// for what follows: shown again, replaced or erased there.
TEST_F(CardPicturesTest, EveryCardIsPaintedWhereItLies) {
    cards.Lay(3, hand, 550, 200, 26, Face::Down);
    cards.Lay(1, hand, 50, 200, 26, Face::Down);
    surface.Clear();
    cards.Show(3, 0, 7, Face::Up);
    cards.Erase(3, 2);
    cards.Move(3, 1, 18, 580, 210, Face::Up);
    cards.Show(3, 1, 18, Face::Down);
    cards.Show(3, 1, 9, Face::Up);
    cards.Erase(3, 1);
    cards.Erase(1, 4);
    const std::vector<Painting> expected = {{7, 550, 200},
                                            {kPictureEraser, 602, 200},
                                            {18, 580, 210},
                                            {kPictureBack, 580, 210},
                                            {9, 580, 210},
                                            {kPictureEraser, 580, 210},
                                            {kPictureEraser, 154, 200}};
    EXPECT_EQ(surface.Paintings(), expected);
}

// Every sequence of choices the shuffle can be given, on n items; each order of the items must
// come out of exactly one sequence.
void ExpectEveryOrderExactlyOnce(int n) {
    SCOPED_TRACE(n);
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
    ASSERT_EQ(sequences, factorial);

    std::map<std::vector<int>, int> seen;
    for (long code = 0; code < sequences; ++code) {
        std::vector<int> items(n);
        std::iota(items.begin(), items.end(), 0);
        long rest = code;
        std::size_t call = 0;
        ShuffleUniformly(std::span<int>(items), [&](std::uint32_t bound) {
            EXPECT_LT(call, bounds.size());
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
    for (const auto& [order, count] : seen) EXPECT_EQ(count, 1);
}

TEST(Shuffle, EveryOrderIsEquallyLikely) {
    ExpectEveryOrderExactlyOnce(3);
    ExpectEveryOrderExactlyOnce(4);
}

TEST(Shuffle, ASeedReplaysTheDealAndAnotherSeedDoesNot) {
    // The packs of a session's first three hands, as the table deals them.
    auto packsFor = [](std::uint64_t seed) {
        RulesEngine engine(seed);
        std::vector<std::array<int, 52>> packs;
        engine.NewSession();
        for (int hand = 0; hand < 3; ++hand) {
            if (hand > 0) {
                engine.Abandon();
                EXPECT_TRUE(engine.Deal());
            }
            EXPECT_EQ(engine.state().due, TableMove::Deal);
            EXPECT_TRUE(engine.Advance());
            packs.push_back(engine.pack());
        }
        return packs;
    };
    const auto packs = packsFor(1234);
    EXPECT_EQ(packsFor(1234), packs);
    EXPECT_NE(packsFor(1235), packs);
    EXPECT_NE(packs[0], packs[1]);
    std::array<int, 52> sorted = packs[0];
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 52> all{};
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
}

}  // namespace
}  // namespace zandrel
