// The table as the player meets it: the player's clicks and commands turned into the engine's
// moves, and every move of the rules engine handed to the scene that shows it on the display
// model, with its sounds, pauses and messages, through the platform port. Its lines of play run
// on a FlowRunner. Each scene (DealScene, BetScene, ExchangeScene, ShowdownScene, SessionScene)
// is a class of its own, handed a SceneContext: all it may touch.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Move.h"
#include "common/Opponents.h"
#include "common/Task.h"
#include "engine/PlayerOffer.h"
#include "engine/PlayerView.h"
#include "history/HandRecord.h"
#include "history/TableEvent.h"
#include "presenter/BetScene.h"
#include "presenter/CardPictures.h"
#include "presenter/DealScene.h"
#include "presenter/ExchangeScene.h"
#include "presenter/FlowRunner.h"
#include "presenter/GameState.h"
#include "presenter/Pace.h"
#include "presenter/Platform.h"
#include "presenter/SceneRunner.h"
#include "presenter/SessionKeeper.h"
#include "presenter/SessionScene.h"
#include "presenter/SharpMoves.h"
#include "presenter/ShowdownScene.h"
#include "presenter/TableDisplay.h"

namespace zandrel {

class RulesEngine;
struct TableState;

// What the player can do: a move (the betting buttons and the exchange button), or one of the
// other buttons on the table and the menu commands that touch the game.
enum class CommandKind {
    Move,  // a bet button or the exchange button: Command::move
    Deal,  // the New Deal button
    NewSession,
    LoadSession,
    SpeedVeryFast,
    SpeedFast,
    SpeedMedium,
    SpeedSlow,
    SpeedNormal,  // the pace a first game starts at
    ChangeName,
    DeleteStatistics,
    Exit,
    Terminate,  // the system asks the program to end: save as Exit does, without the dialog
    // The Table menu: who plays the computer seats from the next session on.
    OpponentsAsWritten,
    OpponentsSharp,
};

// A click or a menu command: the player's move, or one of the other commands. Each has its
// name here, Command::Fold as Command::NewSession; a move is a command as it stands.
struct Command {
    CommandKind kind = CommandKind::Deal;
    zandrel::Move move = zandrel::Move::Fold;  // for CommandKind::Move

    constexpr Command() = default;
    constexpr Command(CommandKind commandKind) : kind(commandKind) {}
    constexpr Command(zandrel::Move playerMove) : kind(CommandKind::Move), move(playerMove) {}
    bool operator==(const Command& other) const {
        return kind == other.kind && (kind != CommandKind::Move || move == other.move);
    }

    static const Command Deal, OpenBet, Check, Call, Raise, Fold, Exchange, NewSession, LoadSession,
        SpeedVeryFast, SpeedFast, SpeedMedium, SpeedSlow, SpeedNormal, ChangeName, DeleteStatistics,
        Exit, Terminate, OpponentsAsWritten, OpponentsSharp;
};

inline constexpr Command Command::Deal{CommandKind::Deal};
inline constexpr Command Command::OpenBet{zandrel::Move::Open};
inline constexpr Command Command::Check{zandrel::Move::Check};
inline constexpr Command Command::Call{zandrel::Move::Call};
inline constexpr Command Command::Raise{zandrel::Move::Raise};
inline constexpr Command Command::Fold{zandrel::Move::Fold};
inline constexpr Command Command::Exchange{zandrel::Move::Exchange};
inline constexpr Command Command::NewSession{CommandKind::NewSession};
inline constexpr Command Command::LoadSession{CommandKind::LoadSession};
inline constexpr Command Command::SpeedVeryFast{CommandKind::SpeedVeryFast};
inline constexpr Command Command::SpeedFast{CommandKind::SpeedFast};
inline constexpr Command Command::SpeedMedium{CommandKind::SpeedMedium};
inline constexpr Command Command::SpeedSlow{CommandKind::SpeedSlow};
inline constexpr Command Command::SpeedNormal{CommandKind::SpeedNormal};
inline constexpr Command Command::ChangeName{CommandKind::ChangeName};
inline constexpr Command Command::DeleteStatistics{CommandKind::DeleteStatistics};
inline constexpr Command Command::Exit{CommandKind::Exit};
inline constexpr Command Command::Terminate{CommandKind::Terminate};
inline constexpr Command Command::OpponentsAsWritten{CommandKind::OpponentsAsWritten};
inline constexpr Command Command::OpponentsSharp{CommandKind::OpponentsSharp};

// The pause of each speed command's pace, in milliseconds; 0 for any other command.
constexpr int SpeedPause(Command command) {
    switch (command.kind) {
        case CommandKind::SpeedVeryFast:
            return kPace.veryFast;
        case CommandKind::SpeedFast:
            return kPace.fast;
        case CommandKind::SpeedNormal:
            return kPace.normal;
        case CommandKind::SpeedMedium:
            return kPace.medium;
        case CommandKind::SpeedSlow:
            return kPace.slow;
        default:
            return 0;
    }
}

class Game {
  public:
    // The seed feeds one generator that seeds every pack of the run.
    Game(Platform& platform, std::uint64_t seed);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up after the window is shown: captions, rank words, the session file, the speed and
    // the welcome dialog.
    void Start();

    // A click or a menu command. Safe to call at any time, also while a chain of moves waits:
    // commands that replace the hand abandon that chain and then run; the others run at once.
    // Buttons that are not showing, and the table's buttons while a chain is under way, do
    // nothing.
    void Do(Command command);

    // A mouse button pressed on the table surface, in its pixels: marks a card during the
    // exchange; while the game plays on its own it hurries.
    void MouseDown(int x, int y);
    // Marks or unmarks the player's card at this position (0..4, left to right) during the
    // exchange, with the same rules as a click on it.
    void MarkCardAt(int position);
    // Plays the rest of the chain under way, until the player's next decision, at the Very
    // Fast pace. Nothing happens when the game waits for the player.
    void Hurry();
    bool Hurrying() const { return runner_.Hurrying(); }
    // The pace the game starts at (the player's choice from an earlier run): one of the speeds'
    // pauses, 250, 400, 600, 750 or 1000 ms; anything else keeps the usual 600.
    void SetStartingSpeed(int ms);
    // The computer seats the game starts with (the player's choice from an earlier run).
    void SetStartingOpponents(Opponents opponents);
    // The table chosen for the next session, and the one playing now.
    Opponents ChosenOpponents() const { return chosenOpponents_; }
    Opponents SeatedOpponents() const;

    // True once Exit or Terminate has ended the game; nothing more happens.
    bool Quitting() const { return runner_.Quitting(); }
    // True while a chain of moves is under way (waiting, as a rule).
    bool Busy() const { return flows_.Busy(); }

    // Runs these moves as the chain under way, or at once beside it when one is already under
    // way (tests drive a situation directly this way).
    void Run(Task<> moves);

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    TableDisplay& display() { return display_; }
    const TableDisplay& display() const { return display_; }

    // What the table has shown the player of the hand under way, for the odds beside it: the
    // player's view, none while one of the player's cards is still face down (being dealt, or
    // drawn; a card the player has marked to exchange has been seen all the same).
    std::optional<PlayerView> ShownView() const;
    // The buttons of the player's decision are up: the betting buttons, or the exchange button.
    bool DecisionShown() const;
    // The player's exchange is offered (its button is up): a click on a card marks it.
    bool ExchangeOffered() const { return exchangeScene_.Offered(); }
    // The player's name, as the engine tells it in its events and the session file keeps it.
    const std::string& PlayerName() const { return keeper_.PlayerName(); }

    // The next deal's shuffle puts these card ids at the front of the pack, in order (seat 0
    // receives the first five, seat 1 the next five and so on, replacements follow from 20).
    void ArrangeNextDeck(std::vector<int> ids);

    // Where every hand is told when it ends, with the sessions' starts and ends; none by default.
    void SetHistory(HistorySink* history);
    // Where every event of the table is told as the engine makes its move; none by default.
    void SetEvents(TableEventSink* events) { events_.listener = events; }

    // ---- what tests start directly (with Run) once they have arranged a table ----
    // The one table move that is due, made and shown.
    Task<> PlayTableMove();
    // The money shown afresh, the words and marks of the hand cleared, a card's flight to a seat
    // and a seat's hand laid face down, each alone.
    void ShowMoney() { context_.ShowMoney(); }
    void ResetHand();
    Task<> FlyCardToSeat(int seat) { return exchangeScene_.FlyCardToSeat(seat); }
    void ShowOpponentHand(int seat) { exchangeScene_.ShowSeatHand(seat); }

  private:
    // The tests' one way to the rules' state, cards and all (tests/core/RulesAccess.h); the
    // window has none.
    friend struct RulesAccess;
    // The rules' state of the session and the hand.
    const TableState& table() const;

    // ---- the commands and the chains of moves (Game.cpp) ----
    static void ChainOver(void* game);
    Task<> StartUp();
    Task<> RunNow(Command command);
    Task<> ReplaceHand(Command command);
    Task<> TellHistoryNotice();
    // The moves of the player, each made, shown, and followed by the table's moves.
    Task<> ShowDeal();
    Task<> PlayerBets(const PlayerOffer& offer, Move action);
    Task<> PlayerActs(Move action);
    Task<> PlayerExchanges();
    // The cards dealt, then the hand played on (the deal is the table's move due).
    Task<> StartDeal();
    // The table's own moves, each shown before the next is made, up to the player's next
    // decision (shown) or the end of the hand.
    Task<> PlayOn();
    // The showdown (the table's move due), its announcements and the pot paid.
    Task<> Showdown();
    // A session started, or the last one loaded, and its first deal shown.
    Task<> NewSessionDealt();
    Task<> LastSessionDealt();

    // ---- the computer seats chosen (Opponents.cpp) ----
    Task<> ChooseOpponents(Opponents opponents);
    // The table chosen takes its seats, as a session starts.
    void SeatOpponents();
    void ShowOpponents();

    // The engine's events pass through here on their way to a listener; those of the engine's
    // move under way are kept for showing it (BeginMove clears them before a move).
    struct EventRelay : TableEventSink {
        void On(const TableEvent& event) override;
        // The move's first event of this kind; with none, an event of the kind and nothing else.
        TableEvent Of(TableEventKind kind) const;
        // The move's betting event (a check, and no seat, when it told none).
        TableEvent Bet() const;
        // The move's exchange (no card exchanged, and no seat, when it told none).
        TableEvent Exchange() const;
        TableEvent FirstMove(Move kindOf) const;
        TableEventSink* listener = nullptr;
        std::vector<TableEvent> move;
    };
    // A move of the engine begins: the last move's events go, and the engine is handed back for
    // the move.
    RulesEngine& BeginMove();

    // The moves the session commands need, made for the session scene.
    struct MovesForSessions : SessionMoves {
        explicit MovesForSessions(Game& game) : game(game) {}
        void AbandonHand() override;
        void StartSession() override;
        void ResumeSession(const SessionRecord& record) override;
        bool DeleteStatistics() override;
        void Leave() override;
        Game& game;
    };

    Platform& platform_;
    GameState state_;
    TableDisplay display_;
    EventRelay events_;
    std::unique_ptr<RulesEngine> engine_;
    CardPictures cards_;
    FlowRunner flows_;
    SceneRunner runner_;
    SessionKeeper keeper_;
    SharpMoves sharpMoves_;
    SceneContext context_;
    DealScene dealScene_;
    BetScene betScene_;
    ExchangeScene exchangeScene_;
    ShowdownScene showdownScene_;
    MovesForSessions sessionMoves_{*this};
    SessionScene sessionScene_;
    int startingSpeed_ = kPace.normal;  // ms
    HistorySink* history_ = nullptr;
    Opponents chosenOpponents_ = Opponents::AsWritten;
};

}  // namespace zandrel
