/*
 * Lists the draw choices and works out their exact odds. ExchangeChoices lists every way to
 * replace up to three of the five cards. ExchangeIndex finds a choice's place in that list.
 * ExactDrawOdds counts, over every set of unseen cards that could fill the replaced positions, how
 * many final hands fall into each category. ExactExchangeOdds applies this to each choice in list
 * order, so its results share their indices with ExchangeChoices.
 */
#include "odds/ExchangeOdds.h"

namespace zandrel {

const std::array<std::array<bool, 5>, kExchangeChoices>& ExchangeChoices() {
    // Built once, on the first call, by a function-local static.
    static const auto choices = [] {
        std::array<std::array<bool, 5>, kExchangeChoices> all{};
        int next = 1;  // all[0] keeps every card
        // One, two, then three cards replaced, each in increasing mask order: 5, 10 and 10 choices
        // after all[0], so all[1] replaces position 0 alone.
        for (int count = 1; count <= 3; ++count) {
            for (int mask = 0; mask < 32; ++mask) {
                if (__builtin_popcount(static_cast<unsigned>(mask)) != count) continue;
                for (int p = 0; p < 5; ++p) all[next][p] = (mask >> p & 1) != 0;
                ++next;
            }
        }
        return all;
    }();
    return choices;
}

int ExchangeIndex(const std::array<bool, 5>& replace) {
    const auto& choices = ExchangeChoices();
    for (int i = 0; i < kExchangeChoices; ++i) {
        if (choices[i] == replace) return i;
    }
    // Masks not in the list, such as four or five cards replaced, give -1.
    return -1;
}

CategoryOdds ExactDrawOdds(const CardIds& hand, const std::array<bool, 5>& replace,
                           std::uint64_t seen) {
    CategoryOdds odds;
    std::array<int, 52> unseen{};
    int n = 0;
    for (int id = 0; id < 52; ++id) {
        // Collects the n card ids whose bit is clear in `seen`.
        if ((seen >> id & 1) == 0) unseen[n++] = id;
    }
    std::array<int, 3> slots{};
    int k = 0;
    for (int p = 0; p < 5; ++p) {
        // Records the replaced positions; slots holds up to three.
        if (replace[p]) slots[k++] = p;
    }
    CardIds cards = hand;
    const auto count = [&odds, &cards] {
        ++odds.count[static_cast<int>(CategoryOf(FactsForRules(cards)))];
        ++odds.outcomes;
    };
    // Standing pat has a single outcome, the hand as it is.
    if (k == 0) {
        count();
        return odds;
    }
    // Every set of k different unseen cards once, in increasing order.
    for (int a = 0; a < n; ++a) {
        cards[slots[0]] = unseen[a];
        if (k == 1) {
            count();
            continue;
        }
        for (int b = a + 1; b < n; ++b) {
            cards[slots[1]] = unseen[b];
            if (k == 2) {
                count();
                continue;
            }
            for (int c = b + 1; c < n; ++c) {
                cards[slots[2]] = unseen[c];
                count();
            }
        }
    }
    return odds;
}

std::array<CategoryOdds, kExchangeChoices> ExactExchangeOdds(const CardIds& hand,
                                                             std::uint64_t seen) {
    std::array<CategoryOdds, kExchangeChoices> all{};
    const auto& choices = ExchangeChoices();
    for (int i = 0; i < kExchangeChoices; ++i) all[i] = ExactDrawOdds(hand, choices[i], seen);
    return all;
}

}  // namespace zandrel
