// What every scene of the table is handed, and all it may touch: the display model it shows on,
// the card pictures, the runner of its pauses, sounds and messages, and a read-only view of the
// rules (their state, what the player is offered, the player's name). No scene makes a move of
// the engine: the game makes each move and hands the scene what the move told.
#pragma once

#include <string>

#include "evaluation/Evaluation.h"
#include "presenter/CardPictures.h"
#include "presenter/SceneRunner.h"
#include "presenter/TableDisplay.h"

namespace zandrel {

class RulesEngine;
struct TableState;

struct SceneContext {
    TableDisplay& display;
    CardPictures& cards;
    SceneRunner& runner;
    const RulesEngine& rules;

    const TableState& table() const;
    const CardIds& CardsOf(int seat) const;
    const std::string& PlayerName() const;

    // The money every scene shows: the totals (red below zero), the cash and the name plates.
    void ShowMoney() const;
    void ShowCash() const;
    void ShowCash(int seat) const;
    // The seat's stake in the hand, beside it.
    void ShowStake(int seat) const;
    // The words for the player's own cards, under them.
    void DescribePlayerHand() const;
};

}  // namespace zandrel
