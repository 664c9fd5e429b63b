/*
 * Keeps each event of the engine's move under way in arrival order and passes each on to the
 * listener, if one is set. The lookups scan that list for the first match, or else build an event
 * of the asked kind.
 */
#include "presenter/MoveEvents.h"

namespace zandrel {

void MoveEvents::On(const TableEvent& event) {
    move_.push_back(event);
    if (listener_) listener_->On(event);
}

TableEvent MoveEvents::Of(TableEventKind kind) const {
    for (const TableEvent& event : move_)
        if (event.kind == kind) return event;
    TableEvent none;
    none.kind = kind;
    return none;
}

TableEvent MoveEvents::FirstMoveOr(Move standIn) const {
    // Bet() passes Check, so every move but Exchange looks for the first bet; with no match the
    // event is Moved carrying the move passed in.
    const bool exchange = standIn == Move::Exchange;
    for (const TableEvent& event : move_)
        if (exchange ? event.IsExchange() : event.IsBet()) return event;
    TableEvent none;
    none.kind = TableEventKind::Moved;
    none.move = standIn;
    return none;
}

TableEvent MoveEvents::Exchange() const {
    return FirstMoveOr(Move::Exchange);
}

TableEvent MoveEvents::Bet() const {
    return FirstMoveOr(Move::Check);
}

}  // namespace zandrel
