// Hands as text and the player's decisions over some hands, for the tests of the odds.
#pragma once

#include <algorithm>
#include <vector>

#include "TableFixture.h"
#include "engine/HouseRules.h"
#include "engine/RulesEngine.h"

namespace zandrel::test {

inline CardIds Hand(std::string_view text) {
    const std::vector<int> ids = Cards(text);
    CardIds hand{};
    std::copy_n(ids.begin(), 5, hand.begin());
    return hand;
}

inline std::uint64_t Bits(const CardIds& cards) {
    std::uint64_t bits = 0;
    for (int id : cards) bits |= std::uint64_t{1} << id;
    return bits;
}

// Every decision of the player over some hands, the player going by the house rules.
inline std::vector<RulesEngine> Decisions(std::uint64_t seed, int hands) {
    std::vector<RulesEngine> decisions;
    RulesEngine engine(seed);
    engine.NewSession();
    for (int played = 0; played < hands;) {
        const TableState& s = engine.state();
        if (s.awaiting == Awaiting::Table) {
            engine.Advance();
        } else if (s.awaiting == Awaiting::Bet) {
            decisions.push_back(engine);
            engine.Act(HouseBet(engine, kPlayer));
        } else if (s.awaiting == Awaiting::Exchange) {
            decisions.push_back(engine);
            engine.Exchange(HouseExchange(engine, kPlayer));
        } else {
            ++played;
            if (s.awaiting == Awaiting::NewSession) {
                engine.NewSession();
            } else {
                engine.Deal();
            }
        }
    }
    return decisions;
}

}  // namespace zandrel::test
