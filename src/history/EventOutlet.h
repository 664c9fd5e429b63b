// Where the table's events go: to the hand history (through a HandRecorder) and to one listener,
// each when there is one. Building an event costs nothing while nobody listens.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "history/HandRecorder.h"
#include "history/TableEvent.h"

namespace zandrel {

class EventOutlet {
  public:
    void SetHistory(HistorySink* history);
    void SetListener(TableEventSink* listener) { listener_ = listener; }
    bool Listened() const { return listener_ != nullptr || recorder_.has_value(); }

    void Tell(const TableEvent& event);
    // An event with a seat and an amount alone.
    void Action(TableEventKind kind, int seat, int amount) {
        if (Listened()) TellAction(kind, seat, amount);
    }
    // A seat's bet: what it put in (nothing for a check or a fold).
    void Bet(int seat, Move move, int amount) {
        if (Listened()) TellBet(seat, move, amount);
    }
    // A session starts, or goes on from its hand `lastHand`.
    void Session(TableEventKind kind, const std::array<Integer, 4>& cash,
                 const std::string& playerName, int lastHand = 0) {
        if (Listened()) TellSession(kind, cash, playerName, lastHand);
    }
    // The hand begins: its number, the dealer so far, each seat's cash before the antes, then
    // each seat's ante.
    void HandStarted(int handNumber, int dealer, const std::array<Integer, 4>& cash,
                     const std::string& playerName, const std::array<Integer, 4>& antes);
    // Every seat's five cards as dealt, seat by seat.
    void Dealt(const std::array<std::array<int, 5>, 4>& cards) {
        if (Listened()) TellDealt(cards);
    }
    void Exchanged(int seat, const std::array<bool, 5>& positions, const std::array<int, 5>& cards,
                   int count) {
        if (Listened()) TellExchanged(seat, positions, cards, count);
    }
    // The hands still in are ranked at the showdown.
    void HandsShown(const std::array<Integer, 4>& ranks, const std::array<bool, 4>& folded) {
        if (Listened()) TellHandsShown(ranks, folded);
    }
    // The hand is over: won (at a showdown or by default) or given up, with what each seat
    // took from the pot (the stakes given back, when given up).
    void HandOver(TableEventKind kind, HandOutcome outcome, const std::array<Integer, 4>& payout,
                  const std::array<Integer, 4>& cash, const std::array<Total, 4>& totals,
                  const std::array<bool, 4>& folded) {
        if (Listened()) TellHandOver(kind, outcome, payout, cash, totals, folded);
    }

  private:
    void TellAction(TableEventKind kind, int seat, int amount);
    void TellBet(int seat, Move move, int amount);
    void TellSession(TableEventKind kind, const std::array<Integer, 4>& cash,
                     const std::string& playerName, int lastHand);
    void TellDealt(const std::array<std::array<int, 5>, 4>& cards);
    void TellExchanged(int seat, const std::array<bool, 5>& positions,
                       const std::array<int, 5>& cards, int count);
    void TellHandsShown(const std::array<Integer, 4>& ranks, const std::array<bool, 4>& folded);
    void TellHandOver(TableEventKind kind, HandOutcome outcome,
                      const std::array<Integer, 4>& payout, const std::array<Integer, 4>& cash,
                      const std::array<Total, 4>& totals, const std::array<bool, 4>& folded);

    std::optional<HandRecorder> recorder_;
    TableEventSink* listener_ = nullptr;
};

}  // namespace zandrel
