/*
 * Implements the scenes' view of the rules and the money on the display. Each accessor reads the
 * engine's state afresh. Each Show call overwrites captions in the display model from that state.
 */
#include "presenter/SceneContext.h"

#include "engine/RulesEngine.h"

namespace zandrel {

const TableState& SceneContext::table() const {
    return rules.state();
}

const CardIds& SceneContext::CardsOf(int seat) const {
    return table().cards[seat];
}

const std::string& SceneContext::PlayerName() const {
    return rules.PlayerName();
}

void SceneContext::ShowMoney() const {
    for (int seat = 0; seat < kSeats; ++seat) {
        Control& total = display.totals[seat];
        // A total below zero turns red and any other stays black: a total of -20 shows "$ -20" in
        // red.
        total.foreColor = table().totals[seat] < 0 ? kRed : kBlack;
        total.caption = "$ " + std::to_string(table().totals[seat]);
        ShowCash(seat);
    }
    // All three name plates follow the engine's name, so a rename shows at the next ShowMoney.
    display.playerName.caption = PlayerName();
    display.playerTotalsName.caption = PlayerName();
    display.playerStakeName.caption = "Total Bet " + PlayerName();
}

void SceneContext::ShowCash() const {
    for (int seat = 0; seat < kSeats; ++seat) ShowCash(seat);
}

void SceneContext::ShowCash(int seat) const {
    display.cash[seat].caption = "Cash $ " + std::to_string(table().cash[seat]);
}

void SceneContext::ShowStake(int seat) const {
    display.stake[seat].caption = std::to_string(table().stake[seat]);
}

// The engine ranks no hand before the showdown: the words for the player's own cards are read
// from them as they lie.
void SceneContext::DescribePlayerHand() const {
    display.playerHandWords.caption =
        DescribePlayerHandText(EvaluateCards(CardsOf(kPlayer)), StandardRankNames());
}

}  // namespace zandrel
