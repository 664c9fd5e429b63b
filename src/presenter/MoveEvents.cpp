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

// The move's first event of this kind of move; with none, that move by no seat and nothing else.
TableEvent MoveEvents::FirstMove(Move kindOf) const {
    const bool exchange = kindOf == Move::Exchange;
    for (const TableEvent& event : move_)
        if (exchange ? event.IsExchange() : event.IsBet()) return event;
    TableEvent none;
    none.kind = TableEventKind::Moved;
    none.move = kindOf;
    return none;
}

TableEvent MoveEvents::Exchange() const {
    return FirstMove(Move::Exchange);
}

TableEvent MoveEvents::Bet() const {
    return FirstMove(Move::Check);
}

}  // namespace zandrel
