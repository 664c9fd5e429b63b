// One hand as the history keeps it: the cards each seat was dealt and held, every action in the
// order it happened, how the hand ended and where the money went.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Move.h"
#include "common/Opponents.h"
#include "common/Types.h"

namespace zandrel {

// A seat's ante, which is no move of its own.
inline constexpr std::optional<Move> kAnte = std::nullopt;

// An ante or a move. amount: dollars for the ante and the bets (for a raise what the seat put
// in, the call and the raise together), cards exchanged for the exchange (0: the seat stood pat).
struct HandAction {
    int seat = 0;              // 0 the player, 1 Hector, 2 Nils, 3 Kurt
    std::optional<Move> move;  // kAnte for the ante
    int amount = 0;
    int round = 0;        // 1 before the draw, 2 after it; 0 for the antes and the exchange
    std::int64_t at = 0;  // when it happened, in ms since 1970 (UTC); 0 when not known
    bool operator==(const HandAction&) const = default;

    bool IsAnte() const { return !move.has_value(); }
    bool IsBet() const { return move.has_value() && zandrel::IsBet(*move); }
};

enum class HandOutcome {
    Showdown,   // the seats still in showed their hands
    ByDefault,  // every other seat folded
    Abandoned,  // a session command or Exit ended the hand; the stakes went back
};

struct SeatRecord {
    // Card ids 0..51 (rank id % 13 + 1, Ace 1; suit id / 13); -1 where no card was dealt (a hand
    // abandoned during the shuffle).
    std::array<int, 5> dealt{-1, -1, -1, -1, -1};
    std::array<int, 5> held{-1, -1, -1, -1, -1};  // after the exchange; as dealt without one
    int exchanged = -1;  // cards exchanged; -1 when the seat did not reach the draw
    bool folded = false;
    int rank = 0;             // showdown rank (higher wins); 0 for a seat that folded
    std::string description;  // the showdown words, "Two Pairs"; empty for a seat that folded
    int stake = 0;            // what the seat put into the pot, antes included
    int payout = 0;           // what it took from the pot (its stake back when abandoned)
    int cashAfter = 0;
    int totalAfter = 0;  // the seat's statistics total after the hand
    bool operator==(const SeatRecord&) const = default;
};

struct HandRecord {
    int handNumber = 0;  // within the session, from 1
    int dealer = 0;
    std::string playerName;  // UTF-8
    HandOutcome outcome = HandOutcome::Showdown;
    int pot = 0;
    std::array<SeatRecord, 4> seats{};
    std::vector<HandAction> actions;
    bool operator==(const HandRecord&) const = default;
};

// Fills in how the hand ended, as the table tells it once the pot is paid out (or the stakes are
// back): the outcome, each seat's stake from its actions, its payout, cash and total after, and
// for a hand played out the showdown rank and words of every seat still in.
void CloseHandRecord(HandRecord& hand, HandOutcome outcome, const std::array<bool, 4>& folded,
                     const std::array<Integer, 4>& payout, const std::array<Integer, 4>& cash,
                     const std::array<Total, 4>& totals);

// Where the game hands the history what happened. The game calls it as things happen; an
// implementation stamps the time itself. Nothing it does can stop the game.
class HistorySink {
  public:
    virtual ~HistorySink() = default;
    // A new session begins: Play New Session, or the first deal when no session is running.
    virtual void SessionStarted(const std::string& playerName) = 0;
    // The game goes on with a session saved earlier (Load Last Session) whose last hand was
    // `lastHand`: the next hands belong to that session in the history, numbered from
    // lastHand + 1. Hands of it recorded beyond lastHand were played after the session was last
    // saved (the program was killed before it could save them), so they are no longer part of
    // it.
    virtual void SessionResumed(const std::string& playerName, int lastHand) = 0;
    // A hand ended: played out, won by default, or abandoned with its stakes returned.
    virtual void HandEnded(const HandRecord& hand) = 0;
    // The session is over (a seat's cash ran out and the player was told).
    virtual void SessionEnded() = 0;
    // The player deleted the statistics: the totals start again from here.
    virtual void StatisticsDeleted() = 0;
    // The computer seats of the sessions started or resumed from now on (the house's rules until
    // told otherwise).
    virtual void OpponentsSeated(Opponents /*opponents*/) {}
    // The time to give an action as it happens, in ms since 1970 (UTC); 0 for a history that
    // keeps no times of its own.
    virtual std::int64_t Now() const { return 0; }
};

}  // namespace zandrel
