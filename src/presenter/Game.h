// The table as the player meets it: the player's clicks and menu commands, each dispatched to
// what acts on it: the hand's play (HandPlay, which makes every move of the rules engine and
// hands it to the scene that shows it), the exchange scene's marks, or the session scene. Its
// lines of play run on a FlowRunner; the scenes show on the display model, with their sounds,
// pauses and messages through the platform port.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/Move.h"
#include "common/Opponents.h"
#include "common/Task.h"
#include "engine/PlayerView.h"
#include "presenter/FlowRunner.h"
#include "presenter/GameState.h"
#include "presenter/HandPlay.h"
#include "presenter/Pace.h"
#include "presenter/Platform.h"
#include "presenter/SceneRunner.h"
#include "presenter/SessionKeeper.h"
#include "presenter/SessionScene.h"
#include "presenter/TableDisplay.h"

namespace zandrel {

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
    // The pace the game starts at (the player's choice from an earlier run): one of the speeds'
    // pauses, 250, 400, 600, 750 or 1000 ms; anything else keeps the usual 600.
    void SetStartingSpeed(int ms);
    // The computer seats the game starts with (the player's choice from an earlier run), and
    // the table chosen for the next session.
    void SetStartingOpponents(Opponents opponents);
    Opponents ChosenOpponents() const { return play_.Chosen(); }

    // True once Exit or Terminate has ended the game; nothing more happens.
    bool Quitting() const { return runner_.Quitting(); }
    // True while a chain of moves is under way (waiting, as a rule).
    bool Busy() const { return flows_.Busy(); }

    // Runs these moves as the chain under way, or at once beside it when one is already under
    // way.
    void Run(Task<> moves);

    // What the window shows: the marks and the pace, and the display model.
    const GameState& state() const { return state_; }
    const TableDisplay& display() const { return display_; }
    // What the table has shown the player of the hand under way, for the odds beside it.
    std::optional<PlayerView> ShownView() const { return play_.ShownView(); }
    // The buttons of the player's decision are up: the betting buttons, or the exchange button.
    bool DecisionShown() const { return play_.DecisionShown(); }
    // The player's exchange is offered (its button is up): a click on a card marks it.
    bool ExchangeOffered() const { return play_.Exchange().Offered(); }

    // The next deal's shuffle puts these card ids at the front of the pack, in order (seat 0
    // receives the first five, seat 1 the next five and so on, replacements follow from 20).
    void ArrangeNextDeck(std::vector<int> ids);
    // Where every hand is told when it ends, with the sessions' starts and ends; none by default.
    void SetHistory(HistorySink* history) { play_.SetHistory(history); }
    // Where every event of the table is told as the engine makes its move; none by default.
    void SetEvents(TableEventSink* events) { play_.SetEvents(events); }

  private:
    // The tests' way to what the window has none of (tests/core/RulesAccess.h): the rules'
    // state, cards and all, the display model to arrange, and the hand's play.
    friend struct RulesAccess;

    // A chain has ended with nothing to replace it: the player decides next.
    static void ChainOver(void* game);
    Task<> StartUp();
    Task<> RunNow(Command command);
    Task<> ReplaceHand(Command command);
    // A session command, then the first deal shown once it has started or resumed a session.
    Task<> DealtIfStarted(Task<bool> started);

    Platform& platform_;
    GameState state_;
    TableDisplay display_;
    FlowRunner flows_;
    SceneRunner runner_;
    // Made before the keeper and the session scene, which it hands the end of every hand to.
    HandPlay play_;
    SessionKeeper keeper_;
    SessionScene sessionScene_;
    int startingSpeed_ = kPace.normal;  // ms
};

}  // namespace zandrel
