// The tests' one way to the rules' state of a game, cards and all: the window has none.
#pragma once

#include <string>
#include <utility>

#include "engine/RulesEngine.h"
#include "presenter/Game.h"

namespace zandrel {

struct RulesAccess {
    static const TableState& Of(const Game& game) { return game.table(); }
    static TableState& Arrange(Game& game) { return game.engine_->StateToArrange(); }
    static void Rename(Game& game, std::string name) { game.keeper_.Rename(std::move(name)); }
};

// The rules' state of the session and the hand.
inline const TableState& RulesOf(const Game& game) {
    return RulesAccess::Of(game);
}
// The same, for tests that set a situation up directly.
inline TableState& ArrangeRules(Game& game) {
    return RulesAccess::Arrange(game);
}
// The player's name, set as a loaded session sets it.
inline void ArrangeName(Game& game, std::string name) {
    RulesAccess::Rename(game, std::move(name));
}

}  // namespace zandrel
