// Writes the hand history from the table's events: each hand is gathered as it is played and
// handed over whole when it ends, with the sessions' starts and ends.
#pragma once

#include <optional>

#include "history/HandRecord.h"
#include "history/TableEvent.h"

namespace zandrel {

class HandRecorder final : public TableEventSink {
  public:
    explicit HandRecorder(HistorySink& history) : history_(history) {}
    void On(const TableEvent& event) override;

  private:
    HistorySink& history_;
    std::optional<HandRecord> hand_;  // the hand under way
    bool afterDraw_ = false;
};

}  // namespace zandrel
