// The hand as it is played: each move of the rules engine made, the player's or the table's,
// and what it told handed to the scene of the hand that shows it (DealScene, BetScene,
// ExchangeScene, ShowdownScene). It owns the engine, the card pictures, what every scene is
// handed (SceneContext), the sharp seats' prepared moves and the seating of the computer seats;
// it makes the moves the session commands need. The end of a hand goes on to the session file
// and the session scene.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/Move.h"
#include "common/Opponents.h"
#include "common/Task.h"
#include "engine/PlayerView.h"
#include "history/HandRecord.h"
#include "presenter/BetScene.h"
#include "presenter/CardPictures.h"
#include "presenter/DealScene.h"
#include "presenter/ExchangeScene.h"
#include "presenter/FlowRunner.h"
#include "presenter/GameState.h"
#include "presenter/MoveEvents.h"
#include "presenter/Platform.h"
#include "presenter/SceneContext.h"
#include "presenter/SceneRunner.h"
#include "presenter/SessionKeeper.h"
#include "presenter/SessionScene.h"
#include "presenter/SharpMoves.h"
#include "presenter/ShowdownScene.h"
#include "presenter/TableDisplay.h"

namespace zandrel {

class RulesEngine;
struct TableState;

class HandPlay : public SessionMoves {
  public:
    // Where the end of every hand goes: the session saved, and the next deal offered.
    struct HandEnd {
        SessionKeeper& keeper;
        SessionScene& session;
    };
    // The scenes show on `display` and take their time through `runner`; the player's marks
    // are kept in `marks`. The seed feeds every pack of the run and the sharp seats' thinking.
    HandPlay(std::uint64_t seed, Platform& platform, FlowRunner& flows, SceneRunner& runner,
             TableDisplay& display, GameState& marks, HandEnd end);
    ~HandPlay() override;
    HandPlay(const HandPlay&) = delete;
    HandPlay& operator=(const HandPlay&) = delete;

    // The rules as they stand (the engine itself for the session file's keeper, which reads and
    // applies whole sessions, and for the next pack arranged), and what every scene is handed.
    const RulesEngine& Rules() const { return *engine_; }
    RulesEngine& Rules() { return *engine_; }
    const SceneContext& Context() const { return context_; }
    ExchangeScene& Exchange() { return exchangeScene_; }
    const ExchangeScene& Exchange() const { return exchangeScene_; }

    // ---- the moves, each made and shown, then the table's moves up to the player's next
    // decision or the end of the hand. A move the engine does not offer does nothing.
    // The New Deal button.
    Task<> Deal();
    // A betting button, or the exchange button.
    Task<> PlayerMove(Move move);
    // A session's first deal, once it has started or been resumed.
    Task<> ShowDeal();
    // The one table move that is due, made and shown (the deal plays the hand on itself).
    Task<> PlayTableMove();

    // What the table has shown the player of the hand under way, for the odds beside it: the
    // player's view, none while one of the player's cards is still face down (being dealt, or
    // drawn; a card the player has marked to exchange has been seen all the same).
    std::optional<PlayerView> ShownView() const;
    // The buttons of the player's decision are up: the betting buttons, or the exchange button.
    bool DecisionShown() const;

    // The computer seats chosen for the next session, and the one playing now. Before a session
    // has started in this run and between hands, the choice takes its seats at once.
    Opponents Chosen() const { return chosen_; }
    void SetStartingOpponents(Opponents opponents, bool sessionStartedThisRun);

    // A notice of the hand history (a store that could not be opened or written), once.
    Task<> TellHistoryNotice();
    // Where every hand is told when it ends, with the sessions' starts and ends; none by default.
    void SetHistory(HistorySink* history);
    // Where every event of the table is told as the engine makes its move; none by default.
    void SetEvents(TableEventSink* events) { events_.SetListener(events); }

    // ---- the moves of the session commands
    void AbandonHand() override;
    void StartSession() override;
    void ResumeSession(const SessionRecord& record) override;
    bool DeleteStatistics() override;
    bool ChooseForNextSession(Opponents opponents) override;
    void Leave() override;

  private:
    // A move of the engine begins: the last move's events go, and the engine is handed back for
    // the move.
    RulesEngine& BeginMove();
    const TableState& table() const;
    // The words and marks of the hand before go.
    void ClearHand();
    // The cards dealt, then the hand played on (the deal is the table's move due).
    Task<> StartDeal();
    Task<> PlayerBets(Move action);
    Task<> PlayerActs(Move action);
    Task<> PlayerExchanges();
    // The table's own moves, each shown before the next is made, up to the player's next
    // decision (shown) or the end of the hand.
    Task<> PlayOn();
    // The showdown (the table's move due), its announcements, the pot paid and the hand's end.
    Task<> Showdown();
    // The table chosen takes its seats, as a session starts, and shows them.
    void SeatOpponents();
    // These computer seats play from now on at the engine, and the table shows them.
    void Seat(Opponents opponents);
    void ShowOpponents();

    Platform& platform_;
    FlowRunner& flows_;
    HandEnd end_;
    MoveEvents events_;
    std::unique_ptr<RulesEngine> engine_;
    CardPictures cards_;
    SceneContext context_;
    DealScene dealScene_;
    BetScene betScene_;
    ExchangeScene exchangeScene_;
    ShowdownScene showdownScene_;
    SharpMoves sharpMoves_;
    HistorySink* history_ = nullptr;
    Opponents chosen_ = Opponents::AsWritten;
};

}  // namespace zandrel
