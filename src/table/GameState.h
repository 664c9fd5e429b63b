// The one record of state that every part of the game reads and writes.
#pragma once

#include <array>
#include <string>

#include "common/Types.h"
#include "engine/SeatRules.h"
#include "evaluation/HandFacts.h"

namespace zandrel {

struct GameState {
    // Money and session; the six saved in the session file are marked (file).
    std::array<Integer, 4> cash{};    // (file)
    std::array<Integer, 4> totals{};  // (file) statistics: net won or lost over all sessions
    std::array<Integer, 4> stake{};
    // What the hand has taken from each seat's statistics: the stake, less where a total stopped
    // at the 16-bit limit, so that giving it back restores the total exactly.
    std::array<Integer, 4> totalsStake{};
    Integer pot = 0;
    Integer currentBet = 0;
    std::array<Integer, 4> payment{};
    std::string playerName;      // (file), UTF-8
    Integer dealer = 0;          // (file)
    Integer handNumber = 0;      // (file)
    bool sessionActive = false;  // (file)
    bool handInProgress = false;

    // Turn and phase of the current hand.
    bool firstRound = false;
    std::array<bool, 2> roundOpened{};  // before the draw, after it
    bool roundStarting = false;
    bool bettingClosed = false;
    bool exchanging = false;
    std::array<bool, 4> folded{};
    std::array<bool, 4> dealtTo{};
    std::array<bool, 4> leadsNextRound{};
    std::array<int, 4> drawOrder{};  // the seats that draw, in order (SeatsInDrawOrder)
    int drawCount = 0;
    int nextToDraw = 0;  // in drawOrder, once the player has exchanged
    bool wonByDefault = false;
    std::array<bool, 5> replaceMark{};  // the player's cards marked for the exchange, by position
    int markedCount = 0;

    // Hand evaluation results, per seat (flags, group ranks, high card and the rank row).
    std::array<HandFacts, 4> hand{};
    std::array<Integer, 4> handScore{};

    // Fixed tables and settings.
    std::array<std::string, 15> rankName{};
    Integer gameSpeed = 0;
    Integer pauseMs = 0;

    // Members of the table window.
    bool sessionStartedThisRun = false;

    // Bets and raises made in the current betting round (the raise cap).
    Integer betsThisRound = 0;
    // The antes and bets of the hand are in the pot and not yet paid out.
    bool stakesInPlay = false;

    // Whether the betting round under way has been opened.
    bool RoundOpened() const { return roundOpened[firstRound ? 0 : 1]; }
    // What a seat knows of the betting when its turn comes.
    BettingSituation SituationOf(int seat) const;

    // What the seat has in a hand not yet paid out, which is still its own money.
    Integer StakeInPlay(int seat) const { return stakesInPlay ? stake[seat] : Integer{0}; }
    Integer TotalsStakeInPlay(int seat) const {
        return stakesInPlay ? totalsStake[seat] : Integer{0};
    }
    // Takes a seat's stake out of its statistics, recording what really left them.
    void ChargeTotals(int seat, long amount) {
        const Integer before = totals[seat];
        AddMoney(totals[seat], -amount);
        AddMoney(totalsStake[seat], long{before} - totals[seat]);
    }
};

}  // namespace zandrel
