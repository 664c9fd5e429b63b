// The table as the player meets it: every move of the rules engine shown on the display model,
// with its sounds, pauses and messages, through the platform port; the player's clicks and
// commands turned into the engine's moves. Its lines of play run on a FlowRunner; the scene of
// each kind of move is defined in a file of its own (DealScene, BetScene, ExchangeScene,
// ShowdownScene, SessionScene).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Opponents.h"
#include "common/Task.h"
#include "engine/PlayerOffer.h"
#include "engine/PlayerView.h"
#include "history/HandRecord.h"
#include "history/TableEvent.h"
#include "odds/SharpSeats.h"
#include "presenter/CardPictures.h"
#include "presenter/FlowRunner.h"
#include "presenter/GameState.h"
#include "presenter/MessageDesk.h"
#include "presenter/Pace.h"
#include "presenter/Platform.h"
#include "presenter/SessionKeeper.h"
#include "presenter/TableDisplay.h"
#include "session/SessionFile.h"

namespace zandrel {

class RulesEngine;
struct TableState;

// What the player can do: the buttons on the table and the menu commands that touch the game.
enum class Command {
    Deal,  // the New Deal button
    OpenBet,
    Check,
    Call,
    Raise,
    Fold,
    Exchange,  // the exchange button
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

// The pause of each speed command's pace, in milliseconds; 0 for any other command.
constexpr int SpeedPause(Command command) {
    switch (command) {
        case Command::SpeedVeryFast:
            return kPace.veryFast;
        case Command::SpeedFast:
            return kPace.fast;
        case Command::SpeedNormal:
            return kPace.normal;
        case Command::SpeedMedium:
            return kPace.medium;
        case Command::SpeedSlow:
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
    bool Hurrying() const { return hurrying_; }
    // The pace the game starts at (the player's choice from an earlier run): one of the speeds'
    // pauses, 250, 400, 600, 750 or 1000 ms; anything else keeps the usual 600.
    void SetStartingSpeed(int ms);
    // The computer seats the game starts with (the player's choice from an earlier run).
    void SetStartingOpponents(Opponents opponents);
    // The table chosen for the next session, and the one playing now.
    Opponents ChosenOpponents() const { return chosenOpponents_; }
    Opponents SeatedOpponents() const;

    // True once Exit or Terminate has ended the game; nothing more happens.
    bool Quitting() const { return quitting_; }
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
    bool ExchangeOffered() const;
    // The player's name, as the engine tells it in its events and the session file keeps it.
    const std::string& PlayerName() const { return session_.PlayerName(); }

    // The next deal's shuffle puts these card ids at the front of the pack, in order (seat 0
    // receives the first five, seat 1 the next five and so on, replacements follow from 20).
    void ArrangeNextDeck(std::vector<int> ids);

    // Where every hand is told when it ends, with the sessions' starts and ends; none by default.
    void SetHistory(HistorySink* history);
    // Where every event of the table is told as the engine makes its move; none by default.
    void SetEvents(TableEventSink* events) { events_.listener = events; }

    // ---- what tests start directly (with Run) once they have set a situation up ----
    void ShowMoney();
    void ResetHand();
    // The cards dealt, then the hand played on (the deal is the table's move due).
    Task<> StartDeal();
    // The table's own moves, each shown before the next is made, up to the player's next
    // decision (shown) or the end of the hand.
    Task<> PlayOn();
    // The one table move that is due, made and shown.
    Task<> PlayTableMove();
    Task<> FlyCardToSeat(int seat);
    void ShowOpponentHand(int seat);
    // The showdown (the table's move due), its announcements and the pot paid.
    Task<> Showdown();
    Task<> AnnounceWinner(int seat);
    Task<> RevealHands();

  private:
    // The tests' one way to the rules' state, cards and all (tests/core/RulesAccess.h); the
    // window has none.
    friend struct RulesAccess;
    // The rules' state of the session and the hand.
    const TableState& table() const;

    // ---- the game's routines, defined in the file of their scene ----
    // Money displays, pauses and sounds (Game.cpp)
    void ShowCash();
    void ShowCash(int seat);
    // A pause of the chain, awaited: `co_await Pause()` at the pace in force, `co_await
    // Pause(ms)` for one of fixed length.
    using Pausing = FlowRunner::Pausing;
    Pausing Pause();
    Pausing Pause(int ms);
    // The speed chosen takes effect: the pace in force becomes the speed's.
    void TakeUpSpeed();
    void PlaySound(Sound sound);
    Pausing PlayCardSound();
    Pausing PlayDropSound();
    Pausing PlayCoinSound();

    // The deal (DealScene.cpp)
    Task<> ShowDeal();
    Task<> PostAntes();
    Task<> ShowShuffledDeck();
    Task<> ShowDealing();
    void DealHands();

    // The session commands (SessionScene.cpp)
    Task<> Welcome();
    Task<int> AskToStartNewSession();  // 0 "Start New.", 2 "Exit."
    Task<> NewSession();
    Task<> LoadLastSession();
    Task<> ChangeName();
    Task<> DeleteStatistics();
    Task<> Exit(bool askFirst);
    void DisableSessionMenus();
    void EnableSessionMenus();
    // At the end of every hand: the next deal offered, or the session ended.
    Task<> EndOfHandQuestion();

    const CardIds& CardsOf(int seat) const;
    // The words for the player's own cards, under them.
    void DescribePlayerHand();

    // The player's turn and the bets shown (BetScene.cpp)
    void PlayerTurn();
    Task<> PlayerBets(const PlayerOffer& offer, PlayerAction action);
    Task<> PlayerActs(PlayerAction action);

    // A betting move just made, shown from the engine's event of it
    Task<> ShowBet(const TableEvent& bet);
    Task<> ShowPayment(int seat, std::string move);
    Task<> ShowFolded(int seat);
    Task<> ShowChecked(int seat);
    Pausing ShowPot();

    // The draw (ExchangeScene.cpp)
    void OfferExchange();
    Task<> MarkCard(int x, int y);
    Task<> MarkPosition(int position);
    Task<> Exchange();
    // A computer seat's exchange just made, shown card by card.
    Task<> ShowExchange(int seat, std::array<bool, 5> replaced, int count);

    // The sharp seats (SharpScene.cpp): each decision worked out beside the game as soon as its
    // seat's move is due, so that it is ready by the time the move before it has been shown.
    Task<> ChooseOpponents(Opponents opponents);
    // The table chosen takes its seats, as a session starts.
    void SeatOpponents();
    void ShowOpponents();
    void PrepareSharpMove();
    Task<> SharpMoveReady();
    static void SharpMoveDecided(void* game, std::uint64_t serial);
    // The decider the engine asks for the sharp seats' moves: the decision prepared for that
    // view, or one made at once when none was.
    struct PreparedSeats : SeatDecider {
        explicit PreparedSeats(Game& game) : game(game) {}
        PlayerAction Bet(const PlayerView& view) override;
        std::array<bool, 5> Exchange(const PlayerView& view) override;
        SharpSeats::Decision For(const PlayerView& view);
        Game& game;
    };
    struct SharpMove {
        std::uint64_t serial = 0;
        PlayerView view;
        std::uint64_t seed = 0;
        SharpSeats::Decision decision;  // written beside the game, read once `ready`
        bool ready = false;
        std::uint64_t waitId = 0;  // of the chain waiting for it; 0 for none
    };

    // The showdown (ShowdownScene.cpp, Announcements.cpp): the hands as the engine ranked them.
    Task<> SettleShowdown();
    void DescribeShownHand(int seat);
    bool ComputerWinsByDefault() const;

    // The hand under way is given up: every seat takes back what it put in.
    void AbandonHand();

    // Shows a message (with the ring); its answer is the button clicked, 0..2.
    Task<int> ShowMessage(const std::string& text, const std::string& button1,
                          const std::string& button2, const std::string& button3, MessageIcon icon,
                          const std::string& title, int focusedButton = 0);

    static void ChainOver(void* game);
    Task<> RunNow(Command command);
    Task<> ReplaceHand(Command command);
    Task<> StartUp();
    void SetBetCaption(int seat);
    Task<> TellHistoryNotice();
    // The messages of the session file, shown as every other message of the game.
    struct Desk : MessageDesk {
        explicit Desk(Game& game) : game(game) {}
        Task<int> Tell(Message message) override;
        Task<int> TellPlainly(Message message) override;
        bool Quitting() const override { return game.quitting_; }
        Game& game;
    };

    // The engine's events pass through here on their way to a listener; those of the engine's
    // move under way are kept for showing it (BeginMove clears them before a move).
    struct EventRelay : TableEventSink {
        void On(const TableEvent& event) override;
        TableEventSink* listener = nullptr;
        std::vector<TableEvent> move;
    };
    // A move of the engine begins: the last move's events go, and the engine is handed back for
    // the move.
    RulesEngine& BeginMove();
    // The move's betting event, and its exchange (a check, and no card, when it told none).
    const TableEvent& BetOfMove() const;
    const TableEvent& ExchangeOfMove() const;

    Platform& platform_;
    GameState state_;
    TableDisplay display_;
    EventRelay events_;
    std::unique_ptr<RulesEngine> engine_;
    CardPictures cards_;
    Desk desk_{*this};
    SessionKeeper session_;

    FlowRunner flows_;
    std::optional<SessionRecord> pendingLoad_;  // the session that a waiting load will apply
    bool newSessionConfirmed_ = false;          // the player already chose "Start New."
    bool quitting_ = false;
    bool hurrying_ = false;             // the chain under way plays at the Very Fast pace
    int startingSpeed_ = kPace.normal;  // ms
    HistorySink* history_ = nullptr;
    Opponents chosenOpponents_ = Opponents::AsWritten;
    SharpSeats sharp_;
    PreparedSeats preparedSeats_{*this};
    std::shared_ptr<SharpMove> sharpMove_;  // the decision of the sharp seat's move due
    std::uint64_t sharpSerial_ = 0;
    TableEvent handsShown_;  // the showdown's ranks and categories, of the hand under way
};

}  // namespace zandrel
