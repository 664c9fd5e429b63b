// The tests' way to what the window has none of: the rules' state of a game, cards and all, the
// display model and the marks to arrange a table on, and the hand's play, whose moves a test may
// make one at a time.
#pragma once

#include <string>
#include <utility>

#include "engine/RulesEngine.h"
#include "presenter/Game.h"

namespace zandrel {

struct RulesAccess {
    static const TableState& Of(const Game& game) { return game.play_.Rules().state(); }
    static TableState& Arrange(Game& game) { return game.play_.Rules().StateToArrange(); }
    static void Rename(Game& game, std::string name) { game.keeper_.Rename(std::move(name)); }
    static const std::string& PlayerName(const Game& game) { return game.keeper_.PlayerName(); }
    static TableDisplay& Display(Game& game) { return game.display_; }
    static GameState& State(Game& game) { return game.state_; }
    static HandPlay& Hand(Game& game) { return game.play_; }
    static bool Hurrying(const Game& game) { return game.runner_.Hurrying(); }
};

// The rules' state of the session and the hand.
inline const TableState& RulesOf(const Game& game) {
    return RulesAccess::Of(game);
}
// The same, for tests that set a situation up directly.
inline TableState& ArrangeRules(Game& game) {
    return RulesAccess::Arrange(game);
}
// The player's name, set as a loaded session sets it, and as the engine tells it.
inline void ArrangeName(Game& game, std::string name) {
    RulesAccess::Rename(game, std::move(name));
}
inline const std::string& PlayerNameOf(const Game& game) {
    return RulesAccess::PlayerName(game);
}
// The display model, for tests that arrange what the window draws.
inline TableDisplay& ArrangeDisplay(Game& game) {
    return RulesAccess::Display(game);
}
// The marks and the pace, for tests that arrange them.
inline GameState& ArrangeState(Game& game) {
    return RulesAccess::State(game);
}
// The hand's play, for tests about a single move of the table.
inline HandPlay& HandPlayOf(Game& game) {
    return RulesAccess::Hand(game);
}
// The chain under way plays at the Very Fast pace.
inline bool Hurrying(const Game& game) {
    return RulesAccess::Hurrying(game);
}

}  // namespace zandrel
