// The engine's events on their way to a listener. Those of the engine's move under way are kept,
// for the scene that shows the move.
#pragma once

#include <vector>

#include "common/Move.h"
#include "history/TableEvent.h"

namespace zandrel {

class MoveEvents : public TableEventSink {
  public:
    void On(const TableEvent& event) override;
    // Every event goes on to this listener too; none by default.
    void SetListener(TableEventSink* listener) { listener_ = listener; }
    // A move of the engine begins: the last move's events go.
    void BeginMove() { move_.clear(); }

    // The move's first event of this kind; with none, an event of the kind and nothing else.
    TableEvent Of(TableEventKind kind) const;
    // The move's betting event (a check, and no seat, when it told none).
    TableEvent Bet() const;
    // The move's exchange (no card exchanged, and no seat, when it told none).
    TableEvent Exchange() const;

  private:
    // The move's first exchange when `standIn` is the exchange, else its first bet; with none,
    // `standIn` told by no seat.
    TableEvent FirstMoveOr(Move standIn) const;

    TableEventSink* listener_ = nullptr;
    std::vector<TableEvent> move_;
};

}  // namespace zandrel
