// The player's own draw, counted exactly: for every exchange the player may make (keep all five,
// or give up any one, two or three cards), the chance of every final category over every set of
// replacements the unseen cards can give.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/Evaluation.h"

namespace zandrel {

inline constexpr int kExchangeChoices = 26;  // 1 + 5 + 10 + 10
inline constexpr int kCategories = 10;

// The choices in a fixed order: keep all, then one card, two, three, each by positions.
const std::array<std::array<bool, 5>, kExchangeChoices>& ExchangeChoices();
// The index of these positions among the choices, -1 when more than three.
int ExchangeIndex(const std::array<bool, 5>& replace);

struct CategoryOdds {
    std::array<std::uint64_t, kCategories> count{};  // by HandCategory
    std::uint64_t outcomes = 0;                      // C(unseen, cards replaced)

    double Chance(HandCategory category) const {
        return outcomes == 0 ? 0.0
                             : static_cast<double>(count[static_cast<int>(category)]) /
                                   static_cast<double>(outcomes);
    }
};

// Every draw of the replaced positions from the cards not in `seen` (a bit per card id; the
// hand itself must be among them).
CategoryOdds ExactDrawOdds(const CardIds& hand, const std::array<bool, 5>& replace,
                           std::uint64_t seen);
// The same for all 26 choices, in the order of ExchangeChoices.
std::array<CategoryOdds, kExchangeChoices> ExactExchangeOdds(const CardIds& hand,
                                                             std::uint64_t seen);

}  // namespace zandrel
