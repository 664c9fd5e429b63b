// A situation at the table written out in words, as a script or a test gives it, turned into
// the player's view: the player's cards, the dealer and every move seen so far.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/PlayerView.h"

namespace zandrel {

struct SituationText {
    std::string hand;             // the player's five cards now
    std::string dealer = "kurt";  // player, hector, nils, kurt or 0-3
    // Every move seen this hand, in turn order, whoever made it: open, check, call, raise, fold,
    // and at the draw the number of cards the seat exchanged (0-3).
    std::string moves = "open call call call";
    std::string drew;   // once the player has exchanged: the cards of `hand` drawn
    std::string threw;  // and the cards given up for them, in the same order
};

struct SituationView {
    PlayerView view;
    std::string error;  // empty when `view` holds the situation
};

// The view at the player's decision after the moves. An error when the text is not a
// situation (a card written wrong or twice, a word unknown) or when the moves could not have
// been made: out of turn, refused by the rules, made by no hand under the computer seats'
// rules, or ending elsewhere than at a decision of the player. Tries at most `maxTries` deals
// of the hidden cards before it says that no hands agree with the moves.
SituationView ViewOfSituation(const SituationText& text, long maxTries = 3'000'000,
                              std::uint64_t seed = 1);

}  // namespace zandrel
